// Whole-render regression guard: seconds of output over many channel set-ups
// (rates and frequencies from a crawl to many nibbles per output sample, plain
// ends with their interrupts, loops, key-offs with and without the loop flag,
// the chip's enable bit, addresses past the ROM, both interpolations and all
// output modes), hashed together with the channel state the render leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/emu.h"
#include "core/sound/ymz280b/ymz280b.h"
#include "support/output_hash.h"

namespace {

using Hash = zvtest::OutputHash;
using Rng = zvtest::Lcg;

int gIrqChanges = 0;
void Irq(int) { gIrqChanges++; }

enum class Style {
  kLoops,     // long looping samples
  kEnds,      // short samples that end, raising the interrupt
  kRewrites,  // key-offs, restarts, pitch, level and pan changes every slice
  kPastRom,   // samples running off the end of the ROM
  kRestored,  // rewrites, and channel state set as a restored state may hold it
};

struct Case {
  const char* name;
  Style style;
  int32_t rate;
  int32_t interpolation;
  int32_t outputMode;
  uint32_t romSize;
  uint32_t seed;
  int seconds;
  uint64_t expected;
};

void W(int reg, unsigned value) {
  nYMZ280BRegister = reg;
  YMZ280BWrite(value);
}

void SetAddress(int j, int a, uint32_t byteAddress) {
  W(0x20 + 4 * j + a, byteAddress >> 16);
  W(0x40 + 4 * j + a, (byteAddress >> 8) & 0xFF);
  W(0x60 + 4 * j + a, byteAddress & 0xFF);
}

void SetUpChannel(Rng& rng, int j, Style style, uint32_t romSize) {
  uint32_t start = rng.Below(romSize), length = 1 + rng.Below(0x8000);
  bool loop = rng.Below(2) != 0;
  switch (style) {
    case Style::kLoops:
      length = 0x1000 + rng.Below(0x10000);
      loop = true;
      break;
    case Style::kEnds:
      length = 1 + rng.Below(0x400);
      loop = false;
      break;
    case Style::kRewrites:
    case Style::kRestored:
      break;
    case Style::kPastRom:
      start = romSize - rng.Below(0x800);
      length = 0x1000 + rng.Below(0x1000);
      break;
  }
  const uint32_t end = start + length;
  const uint32_t loopStart = start + rng.Below(length);
  const uint32_t loopEnd = rng.Below(8) == 0 ? loopStart : loopStart + rng.Below(end - loopStart + 1);
  SetAddress(j, 0, start);
  SetAddress(j, 1, loopStart);
  SetAddress(j, 2, loopEnd);
  SetAddress(j, 3, end);
  W(0x02 + 4 * j, rng.Below(160));
  W(0x03 + 4 * j, rng.Below(16));
  const uint32_t frequency = rng.Below(4) == 0 ? rng.Below(512) : rng.Below(256);
  W(0x00 + 4 * j, frequency & 0xFF);
  // Key on with loop flag, one of the sample formats and the frequency's top bit.
  W(0x01 + 4 * j, 0x80 | (loop ? 0x10 : 0) | (rng.Below(4) << 5) | (frequency >> 8));
}

uint64_t RunCase(const Case& c) {
  std::vector<uint8_t> rom(c.romSize);
  Rng rng{c.seed};
  for (uint8_t& b : rom) b = static_cast<uint8_t>(rng.Next());
  nEmuSoundRate = c.rate;
  nInterpolation = c.interpolation;
  pYMZ280BSampleRom = rom.data();
  nYMZ280BSampleRomSize = c.romSize;
  gIrqChanges = 0;
  EXPECT_EQ(YMZ280BInit(Irq, c.outputMode), 0);
  W(0xFE, 0xFF);
  W(0xFF, 0x90);  // enabled, interrupts on
  for (int j = 0; j < 8; j++) SetUpChannel(rng, j, c.style, c.romSize);
  Hash hash;
  std::vector<int16_t> out;
  const int total = c.seconds * c.rate;
  for (int done = 0; done < total;) {
    int n = static_cast<int>(1 + rng.Below(2 * c.rate / 60));
    if (n > total - done) n = total - done;
    out.assign(2 * static_cast<std::size_t>(n), 0);
    const bool silent = rng.Below(16) == 0;
    YMZ280BRender(silent ? nullptr : out.data(), n);
    if (!silent) hash.Bytes(out.data(), out.size() * sizeof(int16_t));
    done += n;
    hash.Value(YMZ280BReadStatus());
    for (int j = 0; j < 8; j++) {
      if (!YMZ280BChannelInfo[j].bPlaying && rng.Below(4) == 0) SetUpChannel(rng, j, c.style, c.romSize);
    }
    if (c.style == Style::kRestored && rng.Below(3) == 0) {
      // Values inside the ranges a state load lets through, but not ones the
      // chip reaches by itself: positions far past one nibble, a history
      // about to compact, step sizes below the decoder's floor.
      YMZ280BChannel& r = YMZ280BChannelInfo[rng.Below(8)];
      r.nPosition = static_cast<int32_t>(rng.Below(0x40000));
      r.nHistoryIndex = static_cast<int32_t>(4 + rng.Below(253));
      r.nStepSize = static_cast<int32_t>(rng.Below(2) ? rng.Below(127) : rng.Below(24577));
      r.nLoopStepSize = static_cast<int32_t>(rng.Below(127));
    }
    if (c.style == Style::kRewrites || c.style == Style::kRestored || rng.Below(8) == 0) {
      const int j = static_cast<int>(rng.Below(8));
      switch (rng.Below(8)) {
        case 0:
          W(0x01 + 4 * j, rng.Below(2) << 4);  // key off, with or without the loop flag
          break;
        case 1:
          W(0x00 + 4 * j, rng.Below(256));
          W(0x01 + 4 * j, 0x80 | (YMZ280BChannelInfo[j].bLoop << 4));  // new pitch while keyed
          break;
        case 2:
          W(0x02 + 4 * j, rng.Below(256));
          break;
        case 3:
          W(0x03 + 4 * j, rng.Below(16));
          break;
        case 4:
          W(0xFF, rng.Below(2) ? 0x90 : 0x10);  // chip enable off and on again
          break;
        case 5:
          SetUpChannel(rng, j, c.style == Style::kRewrites ? Style::kLoops : c.style, c.romSize);
          break;
        case 6:
          SetAddress(j, static_cast<int>(rng.Below(4)), rng.Below(c.romSize + 0x1000));
          break;
        default:
          if (c.style != Style::kLoops && c.style != Style::kEnds && c.style != Style::kPastRom) {
            nInterpolation = 4 - nInterpolation;  // 1 and 3 swap mid-sound
          }
          break;
      }
    }
  }
  hash.Bytes(YMZ280BChannelInfo, sizeof(YMZ280BChannelInfo));
  hash.Value(gIrqChanges);
  YMZ280BExit();
  pYMZ280BSampleRom = nullptr;
  nYMZ280BSampleRomSize = 0;
  nInterpolation = 1;
  return hash.h;
}

TEST(YMZ280BOutput, SessionsHashToTheirKnownValues) {
  const Case cases[] = {
      {"loops, linear", Style::kLoops, 44100, 1, 3, 0x100000, 1, 3, 0x1CF8A074C297F37Dull},
      {"loops, 4-point", Style::kLoops, 44100, 3, 3, 0x100000, 1, 3, 0x51E06C541A057A82ull},
      {"ends, linear at 48000", Style::kEnds, 48000, 1, 3, 0x80000, 2, 2, 0x0216AE76A4541A6Aull},
      {"ends, 4-point at 48000", Style::kEnds, 48000, 3, 3, 0x80000, 2, 2, 0xBACF388FC653C451ull},
      {"rewrites, linear, left only", Style::kRewrites, 44100, 1, 1, 0x100000, 3, 3, 0x20172A3BEA4EF084ull},
      {"rewrites, 4-point, right only", Style::kRewrites, 22050, 3, 2, 0x100000, 4, 3, 0x5CD3C15902D02445ull},
      {"past the ROM, linear", Style::kPastRom, 44100, 1, 3, 0x40000, 5, 2, 0x2E5606A2F720A7E7ull},
      {"past the ROM, 4-point", Style::kPastRom, 44100, 3, 3, 0x40000, 5, 2, 0xDD0ACE824F85695Bull},
      {"many nibbles a sample, linear", Style::kRewrites, 8000, 1, 3, 0x100000, 6, 4, 0xF565504BED8FCDA6ull},
      {"many nibbles a sample, 4-point", Style::kRewrites, 4000, 3, 3, 0x100000, 7, 4, 0xC9BA1BB114AC0CF3ull},
      {"restored state, linear", Style::kRestored, 44100, 1, 3, 0x100000, 8, 3, 0xC177D323ABED67DDull},
      {"restored state, 4-point", Style::kRestored, 22050, 3, 3, 0x100000, 9, 3, 0x602031506E81C7B9ull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCase(c), c.expected) << c.name;
  }
}

}  // namespace
