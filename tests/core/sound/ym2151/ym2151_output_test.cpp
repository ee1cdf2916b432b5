// YM2151 output checksums: varied register programs rendered for a few
// seconds in uneven slices, each hashed over every output sample, the status,
// the interrupt edges and the state area at the end. The expected sums were
// taken from the chip's straightforward sample-by-sample renderer; any change
// to the sample loop must leave every one of them as it is.
#include "core/sound/ym2151/ym2151.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/emu.h"
#include "support/scan_helper.h"

namespace {

// FNV-1a over 64-bit words, and a small LCG for slice lengths and values.
struct Hash {
  uint64_t h = 1469598103934665603ull;
  void Add(uint64_t v) {
    for (int i = 0; i < 8; i++) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
};

Hash gHash;
uint32_t gRandom = 1;
uint32_t Random() {
  gRandom = gRandom * 1103515245u + 12345u;
  return gRandom >> 8;
}

int gIrqCount = 0;
bool gIrqWrites = false;
void Irq(int state) {
  gHash.Add(0x1000 + state);
  gIrqCount++;
  // A handler that writes to the chip while it renders.
  if (gIrqWrites) {
    YM2151Write(0, 0x30 + (gIrqCount & 7), (gIrqCount * 37) & 0xFC);
    if (gIrqCount % 3 == 0) YM2151Write(0, 0x14, 0x95);
  }
}

void W(unsigned r, unsigned d, int chip = 0) { ASSERT_EQ(YM2151Write(chip, r, d), 0); }

void Render(int n, int chip = 0) {
  std::vector<int16_t> l(n + 1), r(n + 1);
  int16_t* bufs[2] = {l.data(), r.data()};
  ASSERT_EQ(YM2151Render(chip, bufs, n), 0);
  for (int i = 0; i < n; i++) {
    gHash.Add(static_cast<uint16_t>(l[i]) | static_cast<uint32_t>(static_cast<uint16_t>(r[i])) << 16);
  }
  gHash.Add(static_cast<uint32_t>(YM2151ReadStatus(chip)));
}

// Slices of 0 to 899 samples, a quarter of them 0 to 4.
void RenderVaried(int total, int chip = 0) {
  while (total > 0) {
    int n = static_cast<int>(Random() % 4 == 0 ? Random() % 5 : Random() % 900);
    if (n > total) n = total;
    Render(n, chip);
    total -= n;
  }
}

zvtest::ScanFn ScanOf(int chip) {
  return [chip](int nAction, int*) { YM2151Scan(chip, nAction); };
}

void HashState(int chip = 0) {
  for (uint8_t b : zvtest::Save(ScanOf(chip), EmuScanVolatile)) gHash.Add(b);
}

// Eight voices of seeded random operator settings; channel c uses connection
// and feedback (c + seed) & 7.
void Voices(uint32_t seed, int chip = 0) {
  gRandom = seed;
  for (int c = 0; c < 8; c++) {
    const unsigned cf = (c + seed) & 7;
    W(0x20 + c, (Random() & 0xC0 ? 0xC0 : 0x40) | (cf << 3) | cf, chip);
    W(0x28 + c, 0x20 + Random() % 0x5F, chip);
    W(0x30 + c, Random() & 0xFC, chip);
    for (int k = 0; k < 4; k++) {
      const int s = c + 8 * k;
      W(0x40 + s, Random() & 0x7F, chip);
      W(0x60 + s, (k == 3 || Random() % 3 == 0) ? Random() % 30 : 10 + Random() % 60, chip);
      W(0x80 + s, (Random() & 0xC0) | (14 + Random() % 18), chip);
      W(0xA0 + s, (Random() & 0x80) | (Random() % 20), chip);
      W(0xC0 + s, (Random() & 0xC0) | (Random() % 16), chip);
      W(0xE0 + s, Random() & 0xFF, chip);
    }
  }
}

void KeyAll(int chip = 0) {
  for (int c = 0; c < 8; c++) W(0x08, 0x78 | c, chip);
}

// Every connection and feedback, key on, partial key off and on again, the
// highest key code with DT2.
void Envelopes(uint32_t seed) {
  Voices(seed);
  KeyAll();
  RenderVaried(30000);
  for (int c = 0; c < 8; c += 2) W(0x08, c);
  RenderVaried(20000);
  for (int c = 0; c < 8; c++) W(0x08, ((Random() & 0xF) << 3) | c);
  RenderVaried(30000);
  W(0x2B, 0x7E);
  W(0x33, 0xFC);
  W(0xC0 + 27, 0xC0);
  RenderVaried(5000);
}

// LFO waveform with AM and PM on every channel at every sensitivity; the
// test bit holds the LFO for a while.
void Lfo(unsigned wave, unsigned depth) {
  Voices(10 + wave * 3 + depth);
  W(0x1B, wave | (depth << 6));
  W(0x18, depth == 0 ? 0xFF : depth == 1 ? 0xC4 : 0x30 + wave);
  W(0x19, depth == 2 ? 0x7F : 40 + wave);
  W(0x19, 0x80 | (depth == 1 ? 0x7F : 30 + depth));
  for (int c = 0; c < 8; c++) W(0x38 + c, (c << 4) | ((c + depth) & 3));
  KeyAll();
  RenderVaried(20000);
  W(0x01, 0x02);
  RenderVaried(2000);
  W(0x01, 0x00);
  W(0x19, 0xFF);
  RenderVaried(15000);
}

// Noise on channel 7 in connection conn at several frequencies, off and on.
void Noise(unsigned conn) {
  Voices(40 + conn);
  W(0x27, 0xC0 | conn | ((conn & 3) << 3));
  W(0x0F, 0x80 | (conn * 4 + 3));
  W(0x08, 0x7F);
  RenderVaried(12000);
  W(0x0F, 0x80 | 31);
  RenderVaried(6000);
  W(0x0F, 0x05);
  RenderVaried(3000);
  W(0x08, 0x07);
  W(0x0F, 0x80);
  RenderVaried(8000);
}

// Both timers with interrupts and CSM; mode 3's handler writes registers.
void Timers(unsigned mode) {
  static constexpr unsigned kControl[4] = {0x0F, 0x85, 0x81, 0x8F};
  ASSERT_EQ(YM2151SetIrqHandler(0, Irq), 0);
  gIrqWrites = mode == 3;
  gIrqCount = 0;
  Voices(60 + mode);
  W(0x10, mode == 2 ? 0xFF : 0xC0 + mode * 8);
  W(0x11, mode);
  W(0x12, 0xE0 + mode);
  W(0x14, kControl[mode]);
  if (mode == 1) {
    for (int c = 0; c < 8; c += 3) W(0x08, 0x48 | c);
  }
  for (int t = 0; t < 40000;) {
    const int n = static_cast<int>(Random() % 700);
    Render(n);
    t += n;
    if (YM2151ReadStatus(0) && Random() % 2) W(0x14, (Random() % 2 ? 0x3F : 0x1F) | kControl[mode % 3]);
  }
  gIrqWrites = false;
}

// Random writes to every register between short renders, with state round
// trips and (seed 101) a reset on the way.
void Fuzz(uint32_t seed) {
  ASSERT_EQ(YM2151SetIrqHandler(0, Irq), 0);
  gRandom = seed;
  for (int step = 0; step < 3000; step++) {
    unsigned r = Random() & 0xFF;
    if (r < 0x20 && Random() % 4) r = Random() % 2 ? 0x08 : 0x14;
    unsigned d = Random() & 0xFF;
    if (r == 0x14 && Random() % 4) d &= 0x3F;
    if (r == 0x01 && Random() % 2) d = 0;
    W(r, d);
    if (Random() % 8 == 0) Render(static_cast<int>(Random() % 200));
    if (step % 997 == 0) {
      const std::vector<uint8_t> state = zvtest::Save(ScanOf(0), EmuScanVolatile);
      ASSERT_TRUE(zvtest::Load(ScanOf(0), EmuScanVolatile, state));
    }
    if (step == 2000 && seed == 101) {
      ASSERT_EQ(YM2151Reset(0), 0);
    }
  }
}

struct Case {
  const char* name;
  unsigned nChips;
  int nClock;
  unsigned nRate;
  std::function<void()> program;
  uint64_t sum;
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

class Ym2151OutputTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { YM2151Exit(); }
};

TEST_P(Ym2151OutputTest, RendersTheSamplesItAlwaysHas) {
  const Case& k = GetParam();
  ASSERT_EQ(YM2151Init(k.nChips, k.nClock, k.nRate), 0);
  gHash = Hash{};
  k.program();
  for (unsigned c = 0; c < k.nChips; c++) HashState(static_cast<int>(c));
  EXPECT_EQ(gHash.h, k.sum) << std::hex << "got 0x" << gHash.h;
}

constexpr int kClock = 3579545;

// Two chips at a low rate, rendered alternately, the second with a
// triangle LFO.
void TwoChips() {
  Voices(77, 0);
  Voices(78, 1);
  KeyAll(0);
  KeyAll(1);
  W(0x1B, 2, 1);
  W(0x18, 0xD0, 1);
  W(0x19, 0xFF, 1);
  W(0x19, 0x50, 1);
  for (int c = 0; c < 8; c++) W(0x38 + c, 0x73, 1);
  for (int i = 0; i < 60; i++) {
    Render(367, 0);
    Render(367, 1);
  }
}

const Case kCases[] = {
    {"Envelopes1", 1, kClock, 44100, [] { Envelopes(1); }, 0xc83d12f4c7937c91ull},
    {"Envelopes2", 1, kClock, 44100, [] { Envelopes(2); }, 0xfb32dcca45a27dcdull},
    {"Envelopes3", 1, kClock, 44100, [] { Envelopes(3); }, 0xc9ac79b977f3dd7cull},
    {"Envelopes4", 1, kClock, 44100, [] { Envelopes(4); }, 0xdfb43c671687141cull},
    {"LfoSaw", 1, kClock, 44100, [] { Lfo(0, 1); }, 0x8277fe812182734bull},
    {"LfoSquare", 1, kClock, 44100, [] { Lfo(1, 2); }, 0xdfaaa580a2bd6a50ull},
    {"LfoTriangle", 1, kClock, 44100, [] { Lfo(2, 0); }, 0x8a1206ef73c14c61ull},
    {"LfoNoise", 1, kClock, 44100, [] { Lfo(3, 1); }, 0x280058b0e7ccc970ull},
    {"LfoNoiseFast", 1, kClock, 44100, [] { Lfo(3, 0); }, 0xeb94b0882a8d4512ull},
    {"Noise0", 1, kClock, 44100, [] { Noise(0); }, 0xa1246e6039ab7a32ull},
    {"Noise3", 1, kClock, 44100, [] { Noise(3); }, 0x5e6bb87f64c5cacbull},
    {"Noise5", 1, kClock, 44100, [] { Noise(5); }, 0x3cfb772aebf3c34dull},
    {"Noise7", 1, kClock, 44100, [] { Noise(7); }, 0xc94002d3844638bbull},
    {"TimersIrq", 1, kClock, 44100, [] { Timers(0); }, 0x499850299927095aull},
    {"TimersCsm", 1, kClock, 44100, [] { Timers(1); }, 0xce04870ef1f43647ull},
    {"TimersCsmFast", 1, kClock, 44100, [] { Timers(2); }, 0x4f043daeafbd9297ull},
    {"TimersHandlerWrites", 1, kClock, 44100, [] { Timers(3); }, 0x2f02308d634330c7ull},
    {"Fuzz100", 1, kClock, 44100, [] { Fuzz(100); }, 0x518f2e31a15e4406ull},
    {"Fuzz101At4MHz", 1, 4000000, 44100, [] { Fuzz(101); }, 0x2b7f2648db4569ceull},
    {"Fuzz102At55930", 1, kClock, 55930, [] { Fuzz(102); }, 0xfe9376d6ff84b961ull},
    {"Fuzz103", 1, 4000000, 44100, [] { Fuzz(103); }, 0x1a0cd719dffdb1daull},
    {"TwoChipsAt22050", 2, kClock, 22050, TwoChips, 0x9fe802043a93c2d5ull},
};

INSTANTIATE_TEST_SUITE_P(Programs, Ym2151OutputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
