// The WAV sound log: every emulated frame's samples, from the moment the
// user starts it until he stops it, as a 16-bit stereo PCM RIFF file.
#pragma once

#include <cstdint>
#include <cstdio>

// The open log, or NULL.
extern std::FILE* pWavFile;

// Stops a running log, asks for a file and starts a new log there. 0, or 1
// when cancelled or the file cannot be created (shown).
int WavStart();
// Writes the two size fields and closes the log; returns 0.
int WavStop();
// The 44-byte header with blank size fields; 1 when f is NULL, else 0.
int WavWriteHeader(std::FILE* f, int rate);

// A log is open.
bool WavLogOpen();
// Appends one frame's samples (bytes of interleaved 16-bit stereo). A log
// started at another output rate than this frame's is stopped instead.
// Returns 0.
int WavLogWrite(const int16_t* samples, int bytes);
