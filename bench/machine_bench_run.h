// Running a whole machine in a benchmark: the driver made the only one in
// the list, a frame buffer at 4 bytes a pixel and sound at 44,100 Hz, one
// frame run past the program's set-up, then kFrames frames an iteration;
// the "fps" counter is frames per second of host time (60 is real time).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/emu.h"

namespace zvbench {

inline constexpr int kMachineFrames = 600;

// An assembled test program from the fixture folder; empty when absent.
std::vector<uint8_t> Fixture(const char* name);

// ROM images by load index for the driver's ROM loads; a load of an index
// past the list, or of an empty image, fails.
void ServeRoms(std::vector<std::vector<uint8_t>> images);

// Runs driver in state's loop; skips with an error when it does not start.
void RunMachine(benchmark::State& state, const EmuDriver& driver);

// Pseudo-random graphics with about a third of the pixels transparent:
// every byte the AND of two random bytes (four 1-bit planes of a pixel all
// clear, or a 4-bit pen 0, a third of the time).
std::vector<uint8_t> SparseBytes(std::size_t n, uint32_t seed);
// Pseudo-random bytes.
std::vector<uint8_t> NoiseBytes(std::size_t n, uint32_t seed);

}  // namespace zvbench
