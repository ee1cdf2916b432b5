// The software-effects passes on a 384 x 224 image into a 768 x 448 surface.
// Counter fps: frames per second. "moving" alternates two pictures one pixel
// apart, so the 2xSaI family recomputes every step; "still" repeats one, so
// it only runs its change test.
#include "interface/media/vid_scale.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kW = 384, kH = 224;

// Flat shapes with round and slanted edges, as game pictures have them.
uint32_t Shape(int x, int y) {
  // Compares squared distances, so the test stays in integers and a point exactly on the radius
  // counts as inside.
  auto in = [&](int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
  // A ring: inside radius 60 but outside radius 30. The first test that matches wins, so the
  // shapes lie in the order of these lines.
  if (in(100, 112, 60) && !in(100, 112, 30)) return 0xE104;
  if (in(270, 80, 44)) return 0xFEC5;
  if ((x - 2 * y + 400) % 37 < 4) return 0xFFFF;
  if (((x / 6) + (y / 6)) % 2 == 0 && y > 150) return 0x651F;
  return 0x10C8;
}

// Owns the two source pictures, the previous-picture buffer and the output surface. Jobs hold bare
// pointers into them, so a job is valid only while its Frames lives.
struct Frames {
  int bpp;
  VidScaleBuffer pictures[2], prev;
  std::vector<uint8_t> surface;
  explicit Frames(int bpp_) : bpp(bpp_) {
    for (int f = 0; f < 2; f++) {
      pictures[f].Allocate(kW * bpp, kH);
      for (int y = 0; y < kH; y++) {
        for (int x = 0; x < kW; x++) {
          // Picture 1 samples one pixel further right, so its contents appear shifted one pixel to
          // the left of picture 0.
          uint32_t v = Shape(x + f, y);
          // Moves the 565 fields to the top of their 8-bit channels and leaves the low bits zero:
          // 0xE104 becomes 0xE02020.
          if (bpp == 4) v = ((v & 0xF800) << 8) | ((v & 0x07E0) << 5) | ((v & 0x001F) << 3);
          // Copies the first bpp bytes of v, which are its low bytes on a little-endian host.
          std::memcpy(pictures[f].Data() + (y * kW + x) * bpp, &v, bpp);
        }
      }
    }
    prev.Allocate(kW * bpp, kH);
    // Twice the width times twice the height, hence the 4: 688,128 bytes at 2 bytes a pixel.
    surface.assign(static_cast<size_t>(4) * kW * kH * bpp, 0);
  }
  VidScaleJob Job(int f) {
    VidScaleJob j;
    j.src = pictures[f].Data();
    j.srcPitch = kW * bpp;
    j.width = kW;
    j.height = kH;
    j.dst = surface.data();
    j.dstPitch = 2 * kW * bpp;
    j.dstWidth = 2 * kW;
    j.dstHeight = 2 * kH;
    j.bpp = bpp;
    // Both jobs share this one buffer, so the change test sees the picture of the preceding run,
    // whichever job that was.
    j.prev = prev.Data();
    return j;
  }
};

void Pass(benchmark::State& state, int pass, int bpp, bool moving) {
  // Set up before any pass runs and outside the timing; 565 matches the 2-byte pixels that the
  // 2xSaI family is given here.
  VidScaleSaIInit(565);
  Frames frames(bpp);
  // For a still run both entries describe picture 0, so the loop does the same toggling in either
  // case.
  const VidScaleJob jobs[2] = {frames.Job(0), frames.Job(moving ? 1 : 0)};
  int f = 0;
  for (auto _ : state) {
    VidScaleRun(pass, jobs[f]);
    f ^= 1;
    benchmark::DoNotOptimize(frames.surface.data());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The names give bits a pixel, while Pass takes bytes a pixel.
void BM_Stretch16(benchmark::State& s) { Pass(s, VidPassStretch, 2, true); }
void BM_Stretch24(benchmark::State& s) { Pass(s, VidPassStretch, 3, true); }
void BM_Stretch32(benchmark::State& s) { Pass(s, VidPassStretch, 4, true); }
void BM_Scale2x16(benchmark::State& s) { Pass(s, VidPassScale2x, 2, true); }
void BM_Scale2x32(benchmark::State& s) { Pass(s, VidPassScale2x, 4, true); }
void BM_SuperEagleMoving(benchmark::State& s) { Pass(s, VidPassSuperEagle, 2, true); }
void BM_2xSaIMoving(benchmark::State& s) { Pass(s, VidPass2xSaI, 2, true); }
void BM_Super2xSaIMoving(benchmark::State& s) { Pass(s, VidPassSuper2xSaI, 2, true); }
void BM_SuperEagleStill(benchmark::State& s) { Pass(s, VidPassSuperEagle, 2, false); }
void BM_2xSaIStill(benchmark::State& s) { Pass(s, VidPass2xSaI, 2, false); }
void BM_Super2xSaIStill(benchmark::State& s) { Pass(s, VidPassSuper2xSaI, 2, false); }

}  // namespace

BENCHMARK(BM_Stretch16);
BENCHMARK(BM_Stretch24);
BENCHMARK(BM_Stretch32);
BENCHMARK(BM_Scale2x16);
BENCHMARK(BM_Scale2x32);
BENCHMARK(BM_SuperEagleMoving);
BENCHMARK(BM_2xSaIMoving);
BENCHMARK(BM_Super2xSaIMoving);
BENCHMARK(BM_SuperEagleStill);
BENCHMARK(BM_2xSaIStill);
BENCHMARK(BM_Super2xSaIStill);
