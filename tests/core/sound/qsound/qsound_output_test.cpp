// Whole-render regression guard: seconds of output over many channel set-ups
// (pitches from crawling to racing, ends, holds, loops longer than the sample,
// bank and region edges, saturation, rewrites while playing), hashed together
// with the channel state the render leaves. A change to the mixer's arithmetic
// or to where a run reads shows up as a different hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/sound/qsound/cps_qsound_seams.h"
#include "core/sound/qsound/qsound.h"
#include "support/output_hash.h"

namespace {

using Hash = zvtest::OutputHash;
using Rng = zvtest::Lcg;

enum class Style {
  kLoops,       // long looping samples, every pitch range
  kEnds,        // short samples that end or hold at their end
  kEdges,       // runs against the region's and the bank's first and last bytes
  kLongLoops,   // loop lengths past the start: positions go below the bank
  kRewrites,    // pitch, volume, pan and keys rewritten every slice
  kSaturate,    // full volumes on full-scale samples
};

struct Case {
  const char* name;
  Style style;
  int32_t rate;
  uint32_t regionSize;
  uint32_t seed;
  int seconds;
  uint64_t expected;
};

int Reg(int k, int r) { return 8 * k + r; }

// Mostly volumes that leave sixteen channels' sum short of clipping, now and
// then one that does not.
uint32_t Volume(Rng& rng) { return rng.Below(16) == 0 ? rng.Below(0x2000) : rng.Below(0x300); }

void SetUpChannel(Rng& rng, int k, Style style, uint32_t regionSize) {
  const uint32_t banks = regionSize >> 16;
  uint32_t bank = rng.Below(banks + 2);  // now and then a bank past the region
  uint32_t start = rng.Below(0x10000), end = start + rng.Below(0x10000 - start), loop = rng.Below(end - start + 2);
  uint32_t pitch = 1 + rng.Below(0x3000);
  switch (style) {
    case Style::kLoops:
      start = rng.Below(0x100);
      end = 0x8000 + rng.Below(0x7FFF);
      loop = 0x1001 + rng.Below(end - start - 0x1001);
      pitch = rng.Below(4) == 0 ? 1 + rng.Below(0x200) : 0x400 + rng.Below(0x4000);
      break;
    case Style::kEnds:
      start = rng.Below(0xF000);
      end = start + rng.Below(0x400);
      loop = rng.Below(3) == 0 ? 0 : rng.Below(0x1001);
      break;
    case Style::kEdges: {
      const int which = static_cast<int>(rng.Below(4));
      if (which == 0) {
        start = 0;
        end = 0x200 + rng.Below(0x200);
        bank = 0;
      } else if (which == 1) {
        start = 0xFE00 + rng.Below(0x100);
        end = 0xFFFF;
        bank = banks ? banks - 1 : 0;
      } else if (which == 2) {
        start = 0xFF00;
        end = 0xFFFF;
        bank = banks + rng.Below(200);
      } else {
        start = rng.Below(0x100);
        end = 0xFFFF;
      }
      loop = rng.Below(2) ? 0x100 + rng.Below(0x400) : 0;
      pitch = 0x800 + rng.Below(0xF000);
      break;
    }
    case Style::kLongLoops:
      start = rng.Below(0x100);
      end = start + 0x100 + rng.Below(0x800);
      loop = end + rng.Below(0x4000);
      pitch = 0x1000 + rng.Below(0x8000);
      break;
    case Style::kRewrites:
      break;
    case Style::kSaturate:
      start = rng.Below(0x1000);
      end = 0xC000 + rng.Below(0x3000);
      loop = 0x2000 + rng.Below(0x2000);
      pitch = 0x100 + rng.Below(0x2000);
      break;
  }
  QSoundWrite(Reg((k + 15) & 15, 0), (rng.Below(256) << 8) | bank);
  QSoundWrite(Reg(k, 1), start);
  QSoundWrite(Reg(k, 5), end);
  QSoundWrite(Reg(k, 4), loop);
  QSoundWrite(Reg(k, 6), style == Style::kSaturate ? 0xF000 + rng.Below(0x1000) : Volume(rng));
  QSoundWrite(128 + k, 256 + rng.Below(50));
  QSoundWrite(Reg(k, 2), pitch);
}

uint64_t RunCase(const Case& c) {
  std::vector<uint8_t> region(c.regionSize);
  Rng rng{c.seed};
  for (uint8_t& b : region) {
    b = static_cast<uint8_t>(rng.Next());
    if (c.style == Style::kSaturate) b = (b & 1) ? 0x7F : 0x80;
  }
  pCpsQsndSamples = region.data();
  nCpsQsndSampleSize = static_cast<int32_t>(region.size());
  nQSoundRate = c.rate;
  QSoundReset();
  for (int k = 0; k < 16; k++) SetUpChannel(rng, k, c.style, c.regionSize);
  Hash hash;
  std::vector<int16_t> out;
  const int total = c.seconds * c.rate;
  for (int done = 0, slice = 0; done < total; slice++) {
    int n = static_cast<int>(1 + rng.Below(2 * c.rate / 60));
    if (n > total - done) n = total - done;
    out.assign(2 * static_cast<std::size_t>(n), 0);
    const bool silent = rng.Below(16) == 0;
    QSoundRender(silent ? nullptr : out.data(), n);
    if (!silent) hash.Bytes(out.data(), out.size() * sizeof(int16_t));
    done += n;
    if (c.style == Style::kRewrites || rng.Below(8) == 0) {
      const int k = static_cast<int>(rng.Below(16));
      switch (rng.Below(6)) {
        case 0:
          QSoundWrite(Reg(k, 2), rng.Below(0x10000));  // 0 keys off
          break;
        case 1:
          QSoundWrite(Reg(k, 6), Volume(rng));
          break;
        case 2:
          QSoundWrite(128 + k, 250 + rng.Below(60));
          break;
        case 3:
          SetUpChannel(rng, k, c.style == Style::kRewrites ? Style::kLoops : c.style, c.regionSize);
          break;
        case 4:
          QSoundWrite(Reg(k, 4), rng.Below(0x10000));
          break;
        default:
          QSoundWrite(Reg(k, 5), rng.Below(0x10000));
          break;
      }
    }
  }
  hash.Bytes(QChan, sizeof(QChan));
  QSoundReset();
  nQSoundRate = 0;
  QSoundExit();
  pCpsQsndSamples = nullptr;
  nCpsQsndSampleSize = 0;
  return hash.h;
}

TEST(QSoundOutput, SessionsHashToTheirKnownValues) {
  const Case cases[] = {
      {"loops at 44100", Style::kLoops, 44100, 0x40000, 1, 3, 0x18DAEBA027C0904Cull},
      {"loops at 24100", Style::kLoops, 24100, 0x40000, 2, 2, 0x3ABE80A5BD029849ull},
      {"ends and holds at 48000", Style::kEnds, 48000, 0x40000, 3, 2, 0x01770EE9B537F600ull},
      {"region edges at 44100", Style::kEdges, 44100, 0x30000, 4, 2, 0x7CDCA29FF398E982ull},
      {"region smaller than a bank", Style::kEdges, 22050, 0x9000, 5, 2, 0xB1403DD124BEC9FAull},
      {"loops longer than the sample", Style::kLongLoops, 44100, 0x20000, 6, 2, 0xA3EA860DF1C62288ull},
      {"rewrites every slice", Style::kRewrites, 44100, 0x40000, 7, 3, 0x0AE553E3B66D2B17ull},
      {"racing pitches at 11025", Style::kEdges, 11025, 0x40000, 8, 2, 0x50C5396AC677E7E9ull},
      {"saturation", Style::kSaturate, 44100, 0x40000, 9, 2, 0xA27775E4B081B43Eull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCase(c), c.expected) << c.name;
  }
}

}  // namespace
