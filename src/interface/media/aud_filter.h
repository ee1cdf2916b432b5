// The optional bass boost of the sound output: per channel two second-order
// low-pass sections run in parallel on the same input and their outputs are
// added, a wide one near the top of the band at unity gain and a narrow one at
// 1500 Hz with a gain of 1.475.
#pragma once

#include <cstdint>
#include <memory>

class AudFilter {
 public:
  AudFilter(double cutoffA, double rate, double qualityA, double gainA, double cutoffB, double qualityB,
            double gainB);

  // Computes both sections' coefficients and clears every history.
  void Configure(double cutoffA, double rate, double qualityA, double gainA, double cutoffB, double qualityB,
                 double gainB);
  // Filters count samples in place, taking every second value from p on (one
  // channel of interleaved stereo). Nothing happens for count <= 0.
  void Process(int16_t* p, int count);

  // Coefficients in Q15 (32768 = 1.0) and histories, in this order.
  int32_t nA1A = 0, nA2A = 0, nB0A = 0, nB1A = 0, nB2A = 0;
  int32_t nX1 = 0, nX2 = 0;  // the inputs, shared by both sections
  int32_t nY1A = 0, nY2A = 0;
  int32_t nA1B = 0, nA2B = 0, nB0B = 0, nB1B = 0, nB2B = 0;
  int32_t nY1B = 0, nY2B = 0;
};

// The left and right filters, present while the audio output is open.
extern std::unique_ptr<AudFilter> pAudFilterLeft;
extern std::unique_ptr<AudFilter> pAudFilterRight;

// Makes both filters with the built-in values; 0.
int AudFilterInit();
// Frees both filters; 0 (also when there are none).
int AudFilterExit();
// Filters count interleaved stereo samples in place, left on the even values,
// right on the odd ones; 1 without work when the filters do not exist.
int AudFilterApply(int16_t* p, int count);
