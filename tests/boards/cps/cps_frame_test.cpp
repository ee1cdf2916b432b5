// The frame loops' timing, seen through a 68000 stand-in that records each
// slice's cycle request, and the sound board stand-in's runs; the raster
// splits; the palette copy; the frame reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_sound.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "support/cps_engine_run.h"
#include "support/cps_sound_standin.h"

namespace {

using zvtest::CpsEngineRun;

// One call of the frame: "run n", "irq n" or "psnd a-b" / "qsnd a-b".
std::vector<std::string> gEvents;
int gOverrun = 0;
int gRasterIrqs = 0;
// Set by a level 4 interrupt and cleared by the next run, so only the slice directly after a
// raster interrupt writes the mark.
bool gInRasterLine = false;

int RecordRun(int n) {
  gEvents.push_back("run " + std::to_string(n));
  if (gInRasterLine) {
    // The raster handler runs in this line: it leaves a mark the split's
    // register copy must hold.
    CpsSetRegWord(0x0C, static_cast<uint16_t>(gRasterIrqs));
    gInRasterLine = false;
  }
  // The frame loop goes by the cycles really run, so the over-run has to be part of the result.
  return n + gOverrun;
}

void RecordIrq(int level) {
  gEvents.push_back("irq " + std::to_string(level));
  if (level == 4) {
    ++gRasterIrqs;
    gInRasterLine = true;
  }
}

class CpsFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test's body from running, but TearDown still runs and puts the
    // pointers back.
    if (!zvtest::CpsEngineRun::HaveProgram()) GTEST_SKIP() << "the 68000 test programs were not built";
    gEvents.clear();
    gOverrun = 0;
    gRasterIrqs = 0;
    gInRasterLine = false;
    // The frame loop reaches the 68000 through these pointers, which lets the recorders take its
    // place. They are global, so TearDown has to restore the real functions.
    pCpsM68kRun = RecordRun;
    pCpsM68kSetIrq = RecordIrq;
    zvtest::CpsSoundStandinReset();
    zvtest::CpsSound().trace = [](const std::string& call, int a, int b) {
      // Only the sound boards' run calls are kept, cut to their first four letters, so that they
      // stand among the 68000's events in the order they came.
      if (call.ends_with("run"))
        gEvents.push_back(call.substr(0, 4) + " " + std::to_string(a) + "-" + std::to_string(b));
    };
  }
  void TearDown() override {
    pCpsM68kRun = M68kRun;
    pCpsM68kSetIrq = M68kSetIrq;
    zvtest::CpsSoundStandinReset();
  }

  // Runs one frame after the start (the stand-ins record from here).
  static std::vector<std::string> OneFrame(CpsEngineRun& run) {
    // Drops what the start recorded, so the list holds this frame alone.
    gEvents.clear();
    run.Frames(1);
    return gEvents;
  }
  // Adds up what was asked for and not what was run, so over-runs do not count.
  static int Requested(const std::vector<std::string>& events) {
    int sum = 0;
    for (const std::string& e : events) {
      if (e.starts_with("run ")) sum += std::stoi(e.substr(4));
    }
    return sum;
  }
  static int Count(const std::vector<std::string>& events, const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
  // Entry 0 belongs to the band at the top of the screen, so the splits are read from entry 1.
  static std::vector<int> Splits() { return std::vector<int>(nCpsSplitLine + 1, nCpsSplitLine + 1 + nCpsSplitCount); }
};

using Events = std::vector<std::string>;

TEST_F(CpsFrame, Cps1RunsFourSlicesToLine236WithAQuarterOfTheSoundAfterEach) {
  CpsEngineRun run("tcps1");
  ASSERT_TRUE(run.Ok());
  EXPECT_EQ(OneFrame(run), (Events{"run 37531", "psnd 0-256", "run 37532", "psnd 256-512", "run 37531", "psnd 512-768",
                                   "run 37532", "psnd 768-1024", "irq 2", "run 16540"}));
  // The second slice now asks for 37532 - 10 = 37522. The last one keeps its 16540, where charging
  // it would give 16530.
  gOverrun = 10;
  EXPECT_EQ(OneFrame(run), (Events{"run 37531", "psnd 0-256", "run 37522", "psnd 256-512", "run 37521", "psnd 512-768",
                                   "run 37522", "psnd 768-1024", "irq 2", "run 16540"}))
      << "a slice's over-run shortens the next; the part after line 236 is not charged";
}

TEST_F(CpsFrame, ChangerQsoundCps1AndTheShortFrame) {
  {
    CpsEngineRun run("tcps1", [] { nCpsBoardGen = 3; });
    ASSERT_TRUE(run.Ok());
    EXPECT_EQ(OneFrame(run), (Events{"run 37531", "psnd 0-256", "run 37532", "psnd 256-512", "run 37531",
                                     "psnd 512-768", "run 37532", "psnd 768-1024", "irq 2", "run 16540"}));
    // The slices follow the cycle count in use at the frame: 4 * 26272 + 11578 = 116666.
    nCpsCyclesPerFrame = 116666;
    EXPECT_EQ(OneFrame(run), (Events{"run 26272", "psnd 0-256", "run 26272", "psnd 256-512", "run 26272",
                                     "psnd 512-768", "run 26272", "psnd 768-1024", "irq 2", "run 11578"}));
  }
  CpsEngineRun run("tslam");
  ASSERT_TRUE(run.Ok());
  const Events e = OneFrame(run);
  EXPECT_EQ(Count(e, "qsnd 0-256") + Count(e, "qsnd 256-512") + Count(e, "qsnd 512-768") + Count(e, "qsnd 768-1024"),
            4);
  // Four runs with four sound quarters, the interrupt and the last run make ten, so nothing else
  // was called.
  EXPECT_EQ(e.size(), 10u);
}

TEST_F(CpsFrame, Cps2WithoutRasterInterrupts) {
  CpsEngineRun run("tcps2");
  ASSERT_TRUE(run.Ok());
  EXPECT_EQ(OneFrame(run), (Events{"run 9007", "run 35280", "qsnd 0-256", "run 44287", "qsnd 256-512", "run 44287",
                                   "qsnd 512-768", "run 54797", "irq 2", "run 9008", "qsnd 768-1024"}));
  EXPECT_EQ(nCpsSplitCount, 0);
}

TEST_F(CpsFrame, Cps2RepeatingCounterSplitsTheScreenUntilTheDrawPoint) {
  CpsEngineRun run("tcps2");
  ASSERT_TRUE(run.Ok());
  CpsSetRegWord(0x4E, 0x200);
  CpsSetRegWord(0x50, 0x8040);
  CpsSetRegWord(0x52, 0x0106);
  EXPECT_EQ(OneFrame(run),
            (Events{"run 9007", "run 35280", "qsnd 0-256",   "run 3754",  "irq 4", "run 750",  "run 23270",    "irq 4",
                    "run 750",  "run 15763", "qsnd 256-512", "run 7508",  "irq 4", "run 750",  "run 23270",    "irq 4",
                    "run 750",  "run 12009", "qsnd 512-768", "run 54797", "irq 2", "run 9008", "qsnd 768-1024"}));
  EXPECT_EQ(Splits(), (std::vector<int>{52, 84, 116, 148}));
  for (int k = 1; k <= 4; ++k) {
    uint16_t w;
    std::memcpy(&w, pCpsRegLatch[k] + 0x0C, 2);
    EXPECT_EQ(w, k) << "split " << k << " copies the registers after its interrupt's line";
  }
}

TEST_F(CpsFrame, Cps2RasterCases) {
  struct Case {
    const char* what;
    uint16_t ctrl, w1, w2;
    std::vector<int> splits;
    int rasterIrqs;
  };
  const Case kCases[] = {
      {"one-shot counter", 0, 0x0064, 0x0106, {88}, 1},
      {"a counter at line 0 fires before line 12 without a split", 0, 0x0064, 0x0000, {88}, 2},
      {"both counters on one line", 0, 0x0050, 0x0050, {68}, 1},
      {"only repeating counters run with bit 9", 0x200, 0x0050, 0x8070, {100, 132, 164}, 3},
      {"eleven events: ten splits", 0, 0x800D, 0x801D, {1, 17, 33, 49, 65, 81, 97, 113, 129, 145}, 10},
      {"a split at line 12 replaces split 0", 0, 0x000C, 0x8020, {20, 52, 84, 116, 148}, 6},
  };
  for (const Case& c : kCases) {
    CpsEngineRun run("tcps2");
    ASSERT_TRUE(run.Ok());
    // OneFrame clears the event list but not this count, which also supplies the marks.
    gRasterIrqs = 0;
    CpsSetRegWord(0x4E, c.ctrl);
    CpsSetRegWord(0x50, c.w1);
    CpsSetRegWord(0x52, c.w2);
    const Events e = OneFrame(run);
    EXPECT_EQ(Splits(), c.splits) << c.what;
    EXPECT_EQ(Count(e, "irq 4"), c.rasterIrqs) << c.what;
    EXPECT_EQ(Requested(e), 196666) << c.what << ": the raster lines come out of the frame's cycles";
  }
}

TEST_F(CpsFrame, ASplitAtLine12TakesTheFirstBandsCopy) {
  CpsEngineRun run("tcps2");
  ASSERT_TRUE(run.Ok());
  CpsSetRegWord(0x4E, 0);
  CpsSetRegWord(0x50, 0x000C);
  CpsSetRegWord(0x52, 0x8020);
  OneFrame(run);
  ASSERT_EQ(nCpsSplitCount, 5);
  for (int k = 0; k <= 5; ++k) {
    uint16_t w;
    std::memcpy(&w, pCpsRegLatch[k] + 0x0C, 2);
    EXPECT_EQ(w, k + 1) << "band " << k;
  }
}

TEST_F(CpsFrame, DimahooTiming) {
  CpsEngineRun run("tcps2", [] { nCpsCyclesPerFrame = 214166; });
  ASSERT_TRUE(run.Ok());
  // The same lines as the other generation 2 sets with a longer line, about 817 cycles: 12 of them
  // make the first 9809, and the six runs add up to 214166.
  EXPECT_EQ(OneFrame(run), (Events{"run 9809", "run 38419", "qsnd 0-256", "run 48228", "qsnd 256-512", "run 48228",
                                   "qsnd 512-768", "run 59672", "irq 2", "run 9810", "qsnd 768-1024"}));
}

TEST_F(CpsFrame, PaletteCopyOnlyFromInsideVideoRam) {
  struct Case {
    const char* set;
    uint16_t base;
    bool palette;
    bool stars;
  };
  // The base counts in units of 256 bytes with its low three bits ignored. 0x92F0 is address
  // 0x92F000, whose 0x1000 byte palette is still copied while the star palettes behind it are not.
  // 0x92E8 has room for both, and 0x92F8 is refused whole.
  const Case kCases[] = {
      {"tcps1", 0x9000, true, true},   {"tcps1", 0x9100, true, true},   {"tcps1", 0x92E8, true, true},
      {"tcps1", 0x92F0, true, false},  {"tcps1", 0x92F8, false, false}, {"tcps1", 0x8FF8, false, false},
      {"tcps1", 0xFFF8, false, false}, {"tcps1", 0x0000, false, false}, {"tghouls", 0x9100, true, false},
      {"tcps2", 0x9000, true, false},  {"tcps2", 0x92F0, true, false},  {"tcps2", 0x92F8, false, false},
      {"tcps2", 0xFFFF, false, false},
  };
  for (const Case& c : kCases) {
    CpsEngineRun run(c.set);
    ASSERT_TRUE(run.Ok());
    // The second term makes bytes 256 apart differ, as i * 7 alone repeats there, so a copy from
    // the wrong page would show.
    for (int i = 0; i < CpsVideoRamSize; ++i) pCpsVideoRam[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    CpsSetRegWord(0x0A, c.base);
    OneFrame(run);
    const uint32_t p = static_cast<uint32_t>(c.base & 0xFFF8) << 8;
    const uint8_t* src = pCpsVideoRam + (p - 0x900000);
    const uint8_t zero[0x1000] = {};
    EXPECT_EQ(std::memcmp(pCpsPalSource, c.palette ? src : zero, 0x1000), 0) << c.set << " " << std::hex << c.base;
    for (int d : {0x1000, 0x1400}) {
      EXPECT_EQ(std::memcmp(pCpsPalSource + d, c.stars ? src + d : zero, 0x100), 0)
          << c.set << " " << std::hex << c.base << " star palette " << d;
    }
    // The gap between the two star palettes must stay untouched, which rules out one long copy.
    EXPECT_EQ(std::memcmp(pCpsPalSource + 0x1100, zero, 0x300), 0);
  }
}

TEST_F(CpsFrame, TheResetInputRestartsTheBoardEveryFrame) {
  // The boot code has to run here, so the recorders make way for the real 68000 before the engine
  // starts.
  pCpsM68kRun = M68kRun;
  pCpsM68kSetIrq = M68kSetIrq;
  for (const char* set : {"tcps1", "tcps2"}) {
    CpsEngineRun run(set);
    ASSERT_TRUE(run.Ok());
    run.Frames(2);
    // The boot code writes 0xBEEF to this word, so clearing it shows whether a later frame boots
    // again.
    std::memset(pCpsVideoRam, 0, 2);
    run.Frames(1);
    EXPECT_EQ(pCpsVideoRam[0] | pCpsVideoRam[1], 0) << set << ": the boot code ran only once";
    nCpsResetInput = 1;
    for (int i = 0; i < 2; ++i) {
      std::memset(pCpsVideoRam, 0, 2);
      if (nCpsBoardGen == 2) {
        // This value and the object bank written below differ from what a reset leaves, so the
        // checks after the frame show that the board was reset too.
        CpsSetRegWord(0x50, 0x1234);
        M68kOpen(0);
        pM68kMap->pWriteByte(0x8000E1, 1);
        M68kClose();
      }
      run.Frames(1);
      EXPECT_EQ(pCpsVideoRam[0] | pCpsVideoRam[1] << 8, 0xBEEF) << set << ": booted again";
      if (nCpsBoardGen == 2) {
        EXPECT_EQ(nCpsObjBank, 0);
        EXPECT_EQ(CpsRegWord(0x50), 262);
      }
    }
    // Cleared before the next set, whose frames without a reset would otherwise fail.
    nCpsResetInput = 0;
  }
}

}  // namespace

namespace {

// Sets picked by name: the first 1 KB of the gigawing sets' palette is
// copied at the start of the frame, the rest at line 250.
TEST_F(CpsFrame, GigawingCopiesTheFirstKilobyteOfThePaletteAtTheFrameStart) {
  for (const char* name : {"gigawing", "gwingj", "tcps2"}) {
    CpsEngineRun run("tcps2", {}, name);
    ASSERT_TRUE(run.Ok()) << name;
    const bool gigawing = name[0] == 'g';
    EXPECT_EQ(bCpsQuirkGigawing, gigawing ? 1 : 0);
    EXPECT_EQ(bCpsQuirkGigawingPal, gigawing ? 1 : 0);
    CpsSetRegWord(0x0A, 0x9000);
    // The video RAM holds 0x11 when the frame starts and 0x22 after its first slice, so each
    // palette byte tells when it was copied.
    std::memset(pCpsVideoRam, 0x11, 0x1000);
    // The game rewrites its palette during the frame.
    pCpsM68kRun = [](int n) {
      std::memset(pCpsVideoRam, 0x22, 0x1000);
      return n;
    };
    run.Frames(1);
    EXPECT_EQ(pCpsPalSource[0], gigawing ? 0x11 : 0x22) << name;
    EXPECT_EQ(pCpsPalSource[0x3FF], gigawing ? 0x11 : 0x22) << name;
    EXPECT_EQ(pCpsPalSource[0x400], 0x22) << name;
    EXPECT_EQ(pCpsPalSource[0xFFF], 0x22) << name;
  }
}

TEST_F(CpsFrame, TheIoMirrorAndTheSecondSoundCommandOfTheBootlegs) {
  struct Case {
    const char* name;
    bool mirror;
    bool command006;
  };
  for (const Case c : {Case{"cawingb", true, true}, Case{"wofh", true, false}, Case{"tcps1", false, false}}) {
    CpsEngineRun run("tcps1", {}, c.name);
    ASSERT_TRUE(run.Ok()) << c.name;
    CpsInputBits[1][2] = 1;
    CpsInputMake();
    // The input bits read inverted: bit 2 pressed turns 0xFF into 0xFB.
    EXPECT_EQ(CpsBusReadByte(0x880201), c.mirror ? 0xFB : 0x00) << c.name;
    CpsBusWriteByte(0x880189, 0x31);
    EXPECT_EQ(PsndFade, c.mirror ? 0x31 : 0x00) << c.name;
    // The second command address goes by the set and not by the mirror: wofh has the mirror but
    // ignores this write.
    CpsIoWrite(0x006, 0x5C);
    EXPECT_EQ(PsndCode, c.command006 ? 0x5C : 0x00) << c.name;
  }
}

}  // namespace
