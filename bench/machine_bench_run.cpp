/*
 * Runs a driver on ROM images held in memory and times its frames. ServeRoms stores the images,
 * and RunMachine installs a load hook that copies them out by index while the driver starts.
 * RunMachine empties the store when it ends, so a driver that loads ROMs needs ServeRoms before
 * each run. The emulator's globals point at local buffers during a run and are cleared or restored
 * before it returns.
 */
#include "machine_bench_run.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace zvbench {

namespace {

std::vector<std::vector<uint8_t>> Roms;

// Returns 0 on success and 1 on failure. No size is passed for dest, so it must have room for the
// whole image.
int LoadRom(uint8_t* dest, int* pnWrote, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Roms.size() || Roms[static_cast<std::size_t>(index)].empty()) {
    return 1;
  }
  const std::vector<uint8_t>& image = Roms[static_cast<std::size_t>(index)];
  std::memcpy(dest, image.data(), image.size());
  *pnWrote = static_cast<int>(image.size());
  return 0;
}

uint32_t Colour(int r, int g, int b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// Steps the generator in place and returns its top byte, since the low bits of such a generator
// repeat after short cycles.
uint32_t Next(uint32_t& x) {
  x = x * 1664525u + 1013904223u;
  return x >> 24;
}

}  // namespace

std::vector<uint8_t> Fixture(const char* name) {
  std::ifstream f(std::string(ZV_FIXTURE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void ServeRoms(std::vector<std::vector<uint8_t>> images) { Roms = std::move(images); }

std::vector<uint8_t> SparseBytes(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  // A bit survives the AND one time in four, so four bits are all clear with a chance of 81/256,
  // about 0.32.
  for (auto& b : v) b = static_cast<uint8_t>(Next(seed) & Next(seed));
  return v;
}

std::vector<uint8_t> NoiseBytes(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(Next(seed));
  return v;
}

void RunMachine(benchmark::State& state, const EmuDriver& driver) {
  const EmuDriver* const* savedList = pEmuDriverList;
  const uint32_t savedLen = nEmuDriverListLen;
  const EmuDriver* const list[] = {&driver};
  pEmuDriverList = list;
  nEmuDriverListLen = 1;
  EmuLibInit();
  nEmuActiveDriver = 0;
  int w = driver.nWidth, h = driver.nHeight;
  // Swapped before the buffer and pitch are worked out: a vertical 320x240 driver gets a 240x320
  // picture with a pitch of 960 bytes.
  if (driver.nFlags & EmuFlagVertical) std::swap(w, h);
  std::vector<uint32_t> picture(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // One frame of stereo sound: 44,100 / 60 = 735 sample pairs.
  std::vector<int16_t> sound(735 * 2);
  pEmuDraw = reinterpret_cast<uint8_t*>(picture.data());
  nEmuPitch = w * 4;
  nVidBytesPerPixel = 4;
  pEmuColourHook = Colour;
  nEmuSoundRate = 44100;
  nEmuSoundLen = 735;
  pEmuSoundOut = sound.data();
  int (*const savedHook)(uint8_t*, int*, int) = pEmuRomLoadHook;
  pEmuRomLoadHook = LoadRom;
  if (EmuDrvInit() != 0) {
    state.SkipWithError("the machine did not start");
  } else {
    EmuDrvFrame();  // past the program's set-up
    for (auto _ : state) {
      for (int f = 0; f < kMachineFrames; ++f) {
        EmuDrvFrame();
        ++nFrameCounter;
      }
      benchmark::DoNotOptimize(picture.data());
      benchmark::DoNotOptimize(sound.data());
    }
    state.counters["fps"] = benchmark::Counter(
        static_cast<double>(kMachineFrames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    EmuDrvExit();
  }
  pEmuRomLoadHook = savedHook;
  Roms.clear();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
  pEmuColourHook = EmuDefaultColourHook;
  // The library closes with the one-driver list still in place; the saved list returns afterwards,
  // before the local one goes out of scope.
  EmuLibExit();
  pEmuDriverList = savedList;
  nEmuDriverListLen = savedLen;
}

}  // namespace zvbench
