// The Toaplan driver files run on the probe program: the per-file shape,
// the frame's timing, the ports, the sound CPUs and the state round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "core/eeprom.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ymz280b/ymz280b.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "support/area_spy.h"
#include "support/fixtures.h"
#include "support/scan_helper.h"
#include "support/output_hash.h"
#include "toa_board.h"

namespace {

using toatest::Board;
using toatest::File;

#define SKIP_WITHOUT_FIXTURES() \
  if (!toatest::FixturesBuilt()) GTEST_SKIP() << "the Toaplan test programs were not built"

// Whether want appears in names in order (other names may lie between).
bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& want) {
  std::size_t at = 0;
  for (const std::string& n : names) {
    if (at < want.size() && n == want[at]) ++at;
  }
  return at == want.size();
}

std::vector<std::string> ScanNames(const toatest::FileDef& def, int* pnMin) {
  zvtest::AreaSpy spy;
  def.pScan(EmuScanVolatile | EmuScanRead, pnMin);
  return spy.Names();
}

// ---------------------------------------------------------------------------
// The per-file shape

struct Shape {
  const char* szFile;
  bool bRotated;
  int nMode;
  int nIrq;  // level taken once a frame; 0 none
  bool bSound;
  const char* szRam;
  std::vector<std::string> areas;  // board areas after the RAM and the 68000, in order
  int nMin;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"tekipaki", false, 1, 4, false, "All Ram", {}, ToaStateMinVersion},
      {"dogyuun", true, 2, 4, false, "All Ram", {"nMcuReply", "nCounter"}, ToaStateMinVersion},
      {"truxton2", true, 1, 2, true, "RAM",
       {"OKIM6295[nChip]", "ToaCurrentYM2151Register", "ToaYM2151Registers", "YM2151[0]", "DrvInput",
        "nToaLastScanline"},
       ToaStateMinVersion},
      {"vfive", true, 1, 2, false, "All Ram", {"nMcuReply", "nToaLastScanline"}, ToaStateMinVersion},
      {"kbash", false, 1, 4, false, "All Ram", {"nToaLastScanline"}, ToaStateMinVersion},
      {"batsugun", true, 3, 0, false, "All Ram", {"nMcuReply"}, ToaStateMinVersion},
      {"snowbro2", false, 1, 4, true, "All Ram", {"OKIM6295[nChip]", "ToaYM2151Registers", "YM2151[0]", "DrvInput"},
       ToaStateMinVersion},
      {"mahoudai", true, 1, 4, true, "All Ram",
       {"Kobz", "OKIM6295[nChip]", "ToaYM2151Registers", "YM2151[0]", "DrvInput", "nToaLastScanline"},
       ToaStateMinVersion},
      {"shippumd", true, 1, 4, true, "All Ram",
       {"Kobz", "OKIM6295[nChip]", "ToaYM2151Registers", "YM2151[0]", "DrvInput", "nToaLastScanline"},
       ToaStateMinVersion},
      {"battleg", true, 1, 4, true, "All Ram",
       {"Kobz", "nCurrentBank", "OKIM6295[nChip]", "ToaYM2151Registers", "YM2151[0]", "DrvInput", "nSoundCommand",
        "nToaLastScanline"},
       ToaStateMinVersion},
      {"batrider", true, 1, 2, true, "All Ram",
       {"Kobz", "nCurrentBank", "OKIM6295[nChip]", "OKIM6295[nChip]", "ToaYM2151Registers", "YM2151[0]",
        "nTextROMStatus", "GP9001TileBank", "drvInput", "nRegisterWord", "nToaLastScanline"},
       ToaStateMinVersion},
      {"bbakraid", true, 1, 3, true, "RAM",
       {"Kobz", "nYMZ280BStatus", "GP9001TileBank", "DrvInput", "nSoundData", "Z80BusRQ", "nTextROMStatus",
        "nTimerPoint", "nToaLastScanline", "EEPROM"},
       ToaStateMinVersion},
  };
  return shapes;
}

TEST(ToaFiles, EachFileBuildsItsBoard) {
  SKIP_WITHOUT_FIXTURES();
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.szFile);
    Board b(File(s.szFile));
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(bToaRotated, s.bRotated ? 1 : 0);
    EXPECT_EQ(nGP9001Mode, s.nMode);
    EXPECT_EQ(pToaYM2151Out[0] != nullptr || pYMZ280BSampleRom != nullptr, s.bSound);

    int nMin = -1;
    const std::vector<std::string> names = ScanNames(b.Def(), &nMin);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], s.szRam);
    EXPECT_EQ(names[1], "68000");
    EXPECT_TRUE(InOrder(names, s.areas)) << ::testing::PrintToString(names);
    // The engine's areas, per chip and then the shared half, after the
    // board's own (the EEPROM's excepted).
    std::vector<std::string> engine = {s.areas.empty() ? "68000" : s.areas.back()};
    if (engine[0] == "EEPROM") engine[0] = s.areas[s.areas.size() - 2];
    for (int c = 0; c < (s.nMode == 1 ? 1 : 2); ++c) {
      engine.insert(engine.end(), {"pGP9001SpriteBuffer", "pGP9001VramPort", "nGP9001RegIndex"});
    }
    engine.emplace_back("nGP9001SpriteHalf");
    EXPECT_TRUE(InOrder(names, engine)) << ::testing::PrintToString(names);
    EXPECT_EQ(nMin, s.nMin);

    // Interrupts: the frame's level, once a frame (batrider's comes after
    // the last slice, so the game takes it at the start of the next frame).
    b.Frames(5);
    for (int level = 1; level <= 7; ++level) {
      const uint32_t want = level != s.nIrq ? 0 : std::string(s.szFile) == "batrider" ? 4 : 5;
      EXPECT_EQ(b.Irqs(level), want) << "level " << level;
    }
  }
}

TEST(ToaFiles, BatriderRaisesLevelFourOnRequest) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("batrider"));
  ASSERT_TRUE(b.Started());
  b.WriteWord(0x500024, 0);
  EXPECT_EQ(b.Irqs(4), 1u);
}

TEST(ToaFiles, InputLists) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    unsigned nCount;
    unsigned nIndex;
    const char* szName;
    const char* szInfo;
  };
  const Case cases[] = {
      {"tekipaki", 23, 0, "P1 Coin", "p1 coin"},     {"tekipaki", 23, 17, "P2 Button 3", "p2 fire 3"},
      {"batrider", 23, 19, "Diagnostic", "diag"},    {"mahoudai", 23, 20, "Dip A", "dip"},
      {"shippumd", 23, 22, "Dip C", "dip"},          {"battleg", 23, 21, "Dip 2", "dip"},
      {"snowbro2", 35, 16, "P3 Start", "p3 start"},  {"snowbro2", 35, 29, "P4 Button 2", "p4 fire 2"},
      {"snowbro2", 35, 31, "Service", "service"},    {"snowbro2", 35, 34, "Dip 3", "dip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szFile) + " " + std::to_string(c.nIndex));
    const toatest::FileDef& def = File(c.szFile);
    EmuInputInfo ii{};
    EXPECT_EQ(def.pInput(&ii, c.nCount), 1);
    EXPECT_EQ(def.pInput(nullptr, c.nCount - 1), 0);
    ASSERT_EQ(def.pInput(&ii, c.nIndex), 0);
    EXPECT_STREQ(ii.szName, c.szName);
    EXPECT_STREQ(ii.szInfo, c.szInfo);
    EXPECT_EQ(ii.nType, std::string(c.szInfo) == "dip" ? EmuInputDip : EmuInputDigital);
  }
}

// ---------------------------------------------------------------------------
// Inputs through the ports

TEST(ToaInputs, ComposedBytesReachThePorts) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    std::vector<unsigned> pressed;  // input list indices
    uint32_t nAddress;
    bool bWord;
    uint32_t nWant;
  };
  const Case cases[] = {
      // Up with Down, and Left with Right, cancel; the buttons stay.
      {"tekipaki", {2, 3, 6}, 0x180051, false, 0x10},
      {"tekipaki", {4, 5, 7}, 0x180050, true, 0x20},
      {"tekipaki", {11, 14, 17}, 0x180061, false, 0x49},
      // The system byte is never filtered.
      {"dogyuun", {0, 1, 9, 10, 19}, 0x200019, false, 0x79},
      {"kbash", {2}, 0x208011, false, 0x01},
      {"truxton2", {12}, 0x700009, false, 0x02},
      {"snowbro2", {16, 17, 18}, 0x700015, false, 0x40},
      {"snowbro2", {23, 26}, 0x70001A, true, 0x00},
      {"mahoudai", {6}, 0x21C020, true, 0x10},
      // battleg answers byte reads only.
      {"battleg", {6}, 0x21C021, false, 0x10},
      {"battleg", {6}, 0x21C020, true, 0x00},
      {"batrider", {6}, 0x500001, false, 0x10},
      {"bbakraid", {16}, 0x500000, false, 0x20},
      {"bbakraid", {16}, 0x500000, true, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szFile) + " " + std::to_string(c.nAddress));
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    for (unsigned i : c.pressed) b.SetInput(i, 1);
    b.Frame();
    EXPECT_EQ(c.bWord ? b.ReadWord(c.nAddress) : b.ReadByte(c.nAddress), c.nWant);
  }
}

TEST(ToaInputs, DipSwitchPorts) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    unsigned nDip;  // list index of DIP 1
    uint8_t nValue[3];
    uint32_t nAddress;
    bool bWord;
    uint32_t nWant;
  };
  const Case cases[] = {
      {"tekipaki", 20, {0x11, 0x22, 0xF2}, 0x180031, false, 0x12},
      {"tekipaki", 20, {0x11, 0x22, 0xF2}, 0x180010, true, 0x22},
      {"dogyuun", 20, {0x11, 0x22, 0x33}, 0x21F009, false, 0x33},
      {"snowbro2", 32, {0x11, 0x22, 0x33}, 0x700000, false, 0x33},
      {"snowbro2", 32, {0x11, 0x22, 0x33}, 0x700000, true, 0x00},
      {"batrider", 20, {0x11, 0x22, 0x33}, 0x500002, false, 0x33},
      {"batrider", 20, {0x11, 0x22, 0x33}, 0x500005, false, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szFile) + " " + std::to_string(c.nAddress));
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    for (unsigned k = 0; k < 3; ++k) b.SetInput(c.nDip + k, c.nValue[k]);
    EXPECT_EQ(c.bWord ? b.ReadWord(c.nAddress) : b.ReadByte(c.nAddress), c.nWant);
  }
}

TEST(ToaInputs, HoldingResetResetsEveryFrame) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("kbash"));
  ASSERT_TRUE(b.Started());
  b.Frames(2);
  ASSERT_EQ(b.Irqs(4), 2u);
  b.SetInput(18, 1);
  b.SetInput(2, 1);
  // The probe takes its mailbox address once, at its start: a frame with
  // "Reset" held starts it again, and so does every further such frame.
  for (int f = 0; f < 2; ++f) {
    M68kOpen(0);
    M68kLive.nA[0] = 0x103000;
    M68kClose();
    b.Frame();
    M68kOpen(0);
    EXPECT_EQ(M68kLive.nA[0], 0x100000u) << "frame " << f;
    M68kClose();
  }
  // The inputs are composed after the reset.
  b.SetInput(18, 0);
  EXPECT_EQ(b.ReadByte(0x208011), 0x01u);
}

// ---------------------------------------------------------------------------
// Timing views

// Reads through the board's handlers at frame position pos, as an access of
// an instruction at the start of a slice.
uint32_t ReadAt(int32_t nPos, uint32_t a, bool bWord) {
  M68kOpen(0);
  nToaCycleCount[0] = nPos;
  nToaCycleSlice = 0;
  nM68kRunDone = 0;
  nM68kRunAsked = nM68000CyclesLeft = 0;
  const uint32_t v = bWord ? M68kReadWord(a) : M68kReadByte(a);
  M68kClose();
  return v;
}

TEST(ToaTiming, StatusBitWindow) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    uint32_t nAddress;
    bool bWord;
  };
  const Case cases[] = {{"tekipaki", 0x14000D, false}, {"tekipaki", 0x14000C, true}, {"truxton2", 0x20000C, true},
                        {"batsugun", 0x30000D, false}, {"mahoudai", 0x30000D, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(ReadAt(0, c.nAddress, c.bWord), 1u);
    EXPECT_EQ(ReadAt(22'373, c.nAddress, c.bWord), 1u);
    EXPECT_EQ(ReadAt(22'374, c.nAddress, c.bWord), 0u);
    EXPECT_EQ(ReadAt(250'181, c.nAddress, c.bWord), 0u);
    EXPECT_EQ(ReadAt(250'182, c.nAddress, c.bWord), 1u);
  }
  // Boards and ports that do not answer it.
  const Case silent[] = {{"batsugun", 0x30000C, true}, {"truxton2", 0x20000D, false}, {"battleg", 0x30000D, false},
                         {"batrider", 0x40000D, false}, {"dogyuun", 0x50000D, false}};
  for (const Case& c : silent) {
    SCOPED_TRACE(std::string("silent ") + c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(ReadAt(0, c.nAddress, c.bWord), 0u);
  }
}

TEST(ToaTiming, StatusBitSeenByTheProgram) {
  SKIP_WITHOUT_FIXTURES();
  // The probe's reads land early in a frame (inside the blank) and, after a
  // STOP woken at the vertical blank, after the blank point.
  Board b(File("kbash"));
  ASSERT_TRUE(b.Started());
  b.Frame();
  EXPECT_EQ(b.ReadByte(0x30000D), 1u);
}

TEST(ToaTiming, ScanlineWord) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    uint32_t nAddress;
  };
  const Case cases[] = {{"truxton2", 0x600000}, {"vfive", 0x700000},    {"kbash", 0x700000},
                        {"mahoudai", 0x21C03C}, {"battleg", 0x21C03C},  {"batrider", 0x500006},
                        {"bbakraid", 0x500006}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(ReadAt(5 * 1017 + 3, c.nAddress, true), 0x7E05u);
    EXPECT_EQ(ReadAt(5 * 1017 + 900, c.nAddress, true), 0xFE05u);
    EXPECT_EQ(ReadAt(262 * 1017, c.nAddress, true), 0x7F06u);
  }
}

std::vector<int32_t> IrqPositions;

int RecordIrq(int) {
  IrqPositions.push_back(nToaCycleCount[0] + M68kCyclesSoFar());
  return -1;
}

TEST(ToaTiming, FrameInterruptComesAtTheBlankPoint) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    int32_t nFrom;  // the interrupt is taken within a few cycles after
  };
  // A 4-slice board raises it at 250,382 in its fourth slice; battleg's
  // 16th slice is cut there; bbakraid's point is 264,631; batrider raises
  // its level 2 after the last slice, taken as the next frame starts.
  const Case cases[] = {{"tekipaki", 250'382}, {"vfive", 250'382}, {"battleg", 250'382},
                        {"bbakraid", 264'631}, {"batrider", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    b.Frame();
    M68kOpen(0);
    M68kLiveCallbacks.pIrqAck = RecordIrq;
    M68kClose();
    IrqPositions.clear();
    b.Frames(3);
    ASSERT_EQ(IrqPositions.size(), 3u);
    for (int32_t nPos : IrqPositions) {
      EXPECT_GE(nPos, c.nFrom);
      EXPECT_LT(nPos, c.nFrom + 64);
    }
  }
}

TEST(ToaTiming, StopSpendsTheFrameUntilTheInterrupt) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("tekipaki"));
  ASSERT_TRUE(b.Started());
  b.Frame();
  const uint32_t nDone = b.Done();
  const uint32_t nIrqs = b.Irqs(4);
  b.Stop();
  b.Frame();
  // The STOP ends at the vertical-blank interrupt, the probe finishes the
  // command, and the frame's count reached its target.
  EXPECT_EQ(b.Irqs(4), nIrqs + 1);
  EXPECT_EQ(b.Done(), nDone + 1);
  EXPECT_GE(nToaCycleCount[0], ToaMainCycles);

  // batsugun has no interrupt: a STOP there counts every slice as run.
  Board g(File("batsugun"));
  ASSERT_TRUE(g.Started());
  g.Frame();
  g.Stop();
  g.Frame();
  EXPECT_EQ(nToaCycleCount[0], ToaMainCycles);
  M68kOpen(0);
  EXPECT_EQ(M68kLive.nPendingIrq, 0x80u);
  M68kClose();
}

// ---------------------------------------------------------------------------
// Sound

TEST(ToaSound, EveryFrameFillsTheWholeBuffer) {
  SKIP_WITHOUT_FIXTURES();
  // 735 is not a multiple of the slices: the remainder comes after them. The
  // boards without sound write silence rather than leave stale samples.
  for (const toatest::FileDef& def : toatest::Files()) {
    SCOPED_TRACE(def.szName);
    Board b(def, 735);
    ASSERT_TRUE(b.Started());
    std::fill(b.Sound().begin(), b.Sound().end(), int16_t{0x1234});
    b.Frame();
    EXPECT_EQ(std::count(b.Sound().begin(), b.Sound().end(), int16_t{0x1234}), 0);
  }
}

TEST(ToaSound, ALongerFrameUnderARunningGameRendersInsideItsBuffer) {
  SKIP_WITHOUT_FIXTURES();
  // A higher sample rate chosen from the menu keeps the game and makes its
  // frames eight times as long: a quarter-frame slice is then twice the
  // buffer the glue made at the start.
  for (const char* name : {"truxton2", "snowbro2", "mahoudai", "shippumd", "batrider"}) {
    SCOPED_TRACE(name);
    Board b(File(name), 735);
    ASSERT_TRUE(b.Started());
    b.Frames(2);
    nEmuSoundRate = 8 * 44100;
    nEmuSoundLen = 8 * 735;
    b.Sound().assign(2 * 8 * 735, int16_t{0x1234});
    b.Frames(2);
    EXPECT_EQ(std::count(b.Sound().begin(), b.Sound().end(), int16_t{0x1234}), 0);
    ASSERT_NE(pToaYM2151Out[0], nullptr);
    EXPECT_GE(pToaYM2151Out[1] - pToaYM2151Out[0], 8 * 735 / 4);
    // Back to the first length, the grown buffer serves.
    nEmuSoundRate = 44100;
    nEmuSoundLen = 735;
    b.Sound().assign(2 * 735, int16_t{0x1234});
    b.Frame();
    EXPECT_EQ(std::count(b.Sound().begin(), b.Sound().end(), int16_t{0x1234}), 0);
  }
}

TEST(ToaSound, ChipsRunWithoutOutput) {
  SKIP_WITHOUT_FIXTURES();
  // The same frames with and without an output buffer leave the same state.
  for (const char* name : {"truxton2", "snowbro2", "battleg", "batrider", "bbakraid"}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> states[2];
    for (int pass = 0; pass < 2; ++pass) {
      Board b(File(name));
      ASSERT_TRUE(b.Started());
      // A YM2151 timer (or the YMZ280B's key) runs through the frames.
      if (std::string(name) == "truxton2") {
        b.WriteByte(0x700015, 0x10);
        b.WriteByte(0x700017, 0x80);
        b.WriteByte(0x700015, 0x14);
        b.WriteByte(0x700017, 0x15);
      }
      for (int i = 0; i < 10; ++i) b.Frame(false, pass == 0);
      states[pass] = b.SaveState();
    }
    EXPECT_EQ(states[0], states[1]);
  }
}

TEST(ToaSound, SampleRomSizesArePublished) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    uint32_t nOki;
    uint32_t nYmz;
  };
  const Case cases[] = {{"truxton2", 0x80000, 0},  {"snowbro2", 0x80000, 0}, {"mahoudai", 0x40000, 0},
                        {"shippumd", 0x80000, 0},  {"battleg", 0x100000, 0}, {"batrider", 0x200000, 0},
                        {"bbakraid", 0, 0xC00000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    if (c.nOki) {
      EXPECT_EQ(nOKIM6295SampleRomSize, c.nOki);
    } else {
      EXPECT_EQ(nYMZ280BSampleRomSize, c.nYmz);
    }
  }
}

// ---------------------------------------------------------------------------
// Ports

struct Access {
  char op;  // 'b' / 'w' read byte / word, 'B' / 'W' write byte / word
  uint32_t nAddress;
  uint32_t nValue;  // written, or expected
};

void RunAccesses(Board& b, const std::vector<Access>& list) {
  for (const Access& x : list) {
    SCOPED_TRACE(std::string(1, x.op) + " " + std::to_string(x.nAddress));
    switch (x.op) {
      case 'b':
        EXPECT_EQ(b.ReadByte(x.nAddress), x.nValue);
        break;
      case 'w':
        EXPECT_EQ(b.ReadWord(x.nAddress), x.nValue);
        break;
      case 'B':
        b.WriteByte(x.nAddress, x.nValue);
        break;
      default:
        b.WriteWord(x.nAddress, x.nValue);
        break;
    }
  }
}

TEST(ToaPorts, BoardPorts) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    std::vector<Access> list;
  };
  const Case cases[] = {
      // The microcontroller's reply alternates from 0xAA.
      {"dogyuun", {{'b', 0x21F001, 0xAA}, {'b', 0x21F001, 0xFF}, {'w', 0x21F000, 0xAA}}},
      {"vfive", {{'w', 0x21F000, 0xAA}, {'b', 0x21F001, 0xFF}}},
      {"batsugun", {{'b', 0x21F001, 0xAA}, {'w', 0x21F000, 0x00}, {'b', 0x21F001, 0xFF}}},
      // The counter word.
      {"dogyuun", {{'w', 0x700000, 0xFE}, {'w', 0x700000, 0xFFFD}, {'w', 0x700000, 0xFC}}},
      // The sound microcontroller's buffer: both bytes of a word share one byte.
      {"dogyuun", {{'B', 0x21E001, 0x5A}, {'b', 0x21E001, 0x5A}, {'B', 0x21E003, 0x66}, {'b', 0x21E003, 0x00},
                   {'b', 0x21E000, 0x66}, {'B', 0x21F001, 0x77}, {'b', 0x21E000, 0x66}}},
      {"vfive", {{'W', 0x21E004, 0x1234}, {'b', 0x21E003, 0x34}}},
      // Text graphics written by the 68000.
      {"truxton2", {{'W', 0x500002, 0x1234}, {'w', 0x500002, 0x0034}, {'b', 0x500003, 0x34}, {'B', 0x510000, 0x99}}},
      {"kbash", {{'b', 0x200001, 0xFF}, {'w', 0x200000, 0xFF}}},
      // The Z80 RAM window.
      {"mahoudai", {{'B', 0x218003, 0x5A}, {'w', 0x218002, 0x005A}, {'b', 0x218002, 0x5A}}},
      // Chip 1 answers only at its own port.
      {"dogyuun", {{'W', 0x500000, 0x0010}, {'W', 0x500004, 0xBEEF}, {'W', 0x500000, 0x0010}, {'w', 0x500004, 0xBEEF},
                   {'w', 0x300004, 0x0000}}},
      // Layout B: data at +8, address at +0xC.
      {"batrider", {{'W', 0x40000C, 0x0123}, {'W', 0x400008, 0x4321}, {'W', 0x40000C, 0x0123}, {'w', 0x400008, 0x4321},
                    {'W', 0x500060, 0xABCD}, {'w', 0x50000C, 0xABCD}}},
      // The Z80 program through the 68000's window.
      {"batrider", {{'b', 0x300000, 0xC3}, {'b', 0x300001, 0xC3}, {'b', 0x378001, 0x0F}, {'w', 0x378000, 0x0F}}},
      {"bbakraid", {{'b', 0x300001, 0xC3}, {'w', 0x300000, 0xC3}, {'b', 0x338000, 0x07}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    RunAccesses(b, c.list);
  }
}

TEST(ToaPorts, TruxtonTextGraphicsLandInTheCells) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("truxton2"));
  ASSERT_TRUE(b.Started());
  b.WriteByte(0x500011, 0x42);
  b.WriteWord(0x500010, 0x1234);
  EXPECT_EQ(pToaTextGfx[8], 0x34);
  EXPECT_EQ(pToaTextGfx[8 + 0x8000], 0x00);
}

TEST(ToaPorts, TileBankRegisters) {
  SKIP_WITHOUT_FIXTURES();
  for (const char* name : {"batrider", "bbakraid"}) {
    SCOPED_TRACE(name);
    Board b(File(name));
    ASSERT_TRUE(b.Started());
    b.WriteWord(0x5000C6, 0x13);
    EXPECT_EQ(nGP9001BankBase[3], 0x18000);
    b.WriteWord(0x5000CE, 0x0F);
    EXPECT_EQ(nGP9001BankBase[7], 0xF * 0x8000);
  }
}

TEST(ToaPorts, SampleBanks) {
  SKIP_WITHOUT_FIXTURES();
  {
    Board b(File("snowbro2"));
    ASSERT_TRUE(b.Started());
    uint8_t* pBase = pOKIM6295SampleRom;
    b.WriteWord(0x700030, 1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(OKIM6295SampleData[0][i], pBase + 0x40000 + i * 0x10000);
      EXPECT_EQ(OKIM6295SampleInfo[0][i], pBase + 0x40000 + i * 0x100);
    }
  }
  {
    Board b(File("shippumd"));
    ASSERT_TRUE(b.Started());
    uint8_t* pBase = pOKIM6295SampleRom;
    b.WriteByte(0x21C01D, 0x10);
    EXPECT_EQ(OKIM6295SampleData[0][3], pBase + 0x40000 + 0x30000);
    EXPECT_EQ(OKIM6295SampleInfo[0][3], pBase + 0x40000 + 0x300);
    b.WriteWord(0x21C01C, 0x00);
    EXPECT_EQ(OKIM6295SampleData[0][0], pBase);
    EXPECT_EQ(OKIM6295SampleInfo[0][1], pBase + 0x100);
  }
  {
    Board b(File("battleg"));
    ASSERT_TRUE(b.Started());
    uint8_t* pBase = pOKIM6295SampleRom;
    Z80ForwardWrite(0xE006, 0x31);
    Z80ForwardWrite(0xE008, 0x0F);
    EXPECT_EQ(OKIM6295SampleData[0][0], pBase + 0x10000);
    EXPECT_EQ(OKIM6295SampleData[0][1], pBase + 0x30000);
    EXPECT_EQ(OKIM6295SampleInfo[0][1], pBase + 0x30000 + 0x100);
    EXPECT_EQ(OKIM6295SampleData[0][2], pBase + 0xF0000);
    EXPECT_EQ(OKIM6295SampleInfo[0][3], pBase + 0x300);
  }
  {
    Board b(File("batrider"));
    ASSERT_TRUE(b.Started());
    uint8_t* pBase = pOKIM6295SampleRom;
    Z80ForwardOut(0xC6, 0x21);
    EXPECT_EQ(OKIM6295SampleData[1][2], pBase + 0x110000);
    EXPECT_EQ(OKIM6295SampleInfo[1][3], pBase + 0x120000 + 0x300);
  }
}

// ---------------------------------------------------------------------------
// The sound CPUs

uint8_t Z80Ram(uint16_t a) { return pToaZ80Ram[a - 0xC000]; }

TEST(ToaZ80, BattlegCommandRunsTheZ80AtOnce) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("battleg"));
  ASSERT_TRUE(b.Started());
  b.Frame();
  // The command's interrupt and 512 cycles come inside the 68000's write, so
  // the echo is there for the read that follows in the same frame.
  b.WriteByte(0x600001, 0x42);
  EXPECT_EQ(Z80Ram(0xC010), 0x42);
  EXPECT_EQ(Z80Ram(0xC001), 1);
  EXPECT_EQ(b.ReadByte(0x218021), 0x42u);
  b.WriteWord(0x600000, 0x43);
  EXPECT_EQ(Z80Ram(0xC001), 1) << "a word write sends no command";
}

TEST(ToaZ80, BattlegScheduleAfterThreeCommands) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("battleg"));
  ASSERT_TRUE(b.Started());
  b.Frame();
  M68kOpen(0);
  nToaCycleCount[1] = 0;
  for (int i = 0; i < 3; ++i) M68kWriteByte(0x600001, 0x10 + i);
  M68kClose();
  EXPECT_EQ(nToaCycleCount[1], 1536);
  // The next scheduled run is 1,536 cycles short of its slice.
  ToaZ80RunTo(1, 16);
  EXPECT_EQ(nToaCycleSlice, 66'666 / 16 - 1536);
}

TEST(ToaZ80, Z80RunsItsShareOfEachSlice) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("mahoudai"));
  ASSERT_TRUE(b.Started());
  b.Frame();
  EXPECT_GE(nToaCycleCount[1], ToaZ80Cycles);
  EXPECT_LT(nToaCycleCount[1], ToaZ80Cycles + 32);
  // No interrupt reaches this Z80: the 68000 talks to it through its RAM.
  EXPECT_EQ(Z80Ram(0xC001), 0);
}

TEST(ToaZ80, BatriderNmiAndLatches) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("batrider"));
  ASSERT_TRUE(b.Started());
  b.Frame();
  b.WriteWord(0x500020, 0x54);
  EXPECT_EQ(Z80Ram(0xC000), 0) << "0x54 is only stored";
  M68kOpen(0);
  nToaCycleCount[1] = 0;
  M68kWriteWord(0x500020, 0x55);
  EXPECT_EQ(nToaCycleCount[1], 6144);
  M68kWriteWord(0x500022, 0x01);
  EXPECT_EQ(nToaCycleCount[1], 2 * 6144);
  M68kClose();
  EXPECT_EQ(Z80Ram(0xC000), 2);
  // The NMI handler echoes latch byte 0 to latch byte 4 (read at 0x500008).
  b.WriteWord(0x500020, 0x55);
  EXPECT_EQ(b.ReadWord(0x500008), 0x55u);
}

TEST(ToaZ80, BbakraidPeriodicInterrupt) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("bbakraid"));
  ASSERT_TRUE(b.Started());
  int nTotal = 0;
  for (int f = 0; f < 10; ++f) {
    const int nBefore = Z80Ram(0xC001);
    b.Frame();
    const int n = (Z80Ram(0xC001) - nBefore) & 0xFF;
    EXPECT_TRUE(n == 7 || n == 8) << "frame " << f << ": " << n;
    nTotal += n;
  }
  // One every 8,988 counted cycles since the reset.
  EXPECT_NEAR(nTotal, 10 * ToaZ80Cycles / 8988, 1);

  // The NMI port: a 512-cycle burst, echoing the sound latch.
  b.WriteWord(0x500014, 0x1277);
  b.WriteWord(0x50001A, 0);
  EXPECT_EQ(b.ReadByte(0x500011), 0x77u);
  EXPECT_EQ(b.ReadWord(0x500010), 0x77u);
}

TEST(ToaZ80, BankWindowFollowsALoadedState) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    void (*pSelect)(uint8_t);
  };
  const Case cases[] = {{"battleg", [](uint8_t v) { Z80ForwardWrite(0xE00A, v); }},
                        {"batrider", [](uint8_t v) { Z80ForwardOut(0x88, v); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    Board b(File(c.szFile));
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(KobzReadByte(0x8000), 2) << "bank 2 after init";
    c.pSelect(5);
    EXPECT_EQ(KobzReadByte(0x8000), 5);
    const std::vector<uint8_t> state = b.SaveState();
    c.pSelect(3);
    EXPECT_EQ(KobzReadByte(0x8000), 3);
    ASSERT_TRUE(b.LoadState(state));
    EXPECT_EQ(KobzReadByte(0x8000), 5);
  }
}

// ---------------------------------------------------------------------------
// The text window of batrider and bbakraid

TEST(ToaTextWindow, SwitchAndStateLoad) {
  SKIP_WITHOUT_FIXTURES();
  {
    Board b(File("bbakraid"));
    ASSERT_TRUE(b.Started());
    // Until the game first asks, the window shows the text graphics RAM.
    b.WriteWord(0x200000, 0x1111);
    EXPECT_EQ(pToaTextGfx[0] | pToaTextGfx[1] << 8, 0x1111);
    for (uint32_t v : {0x0000u, 0xFFFFu}) {
      b.WriteWord(0x500080, v);
      b.WriteWord(0x200000, 0x2222);
      EXPECT_EQ(pToaTextRam[0], 0x2222);
      pToaTextRam[0] = 0;
    }
    b.WriteWord(0x202000, 0x7FFF);
    EXPECT_EQ(pToaPaletteRam[0], 0x7FFF);
    const std::vector<uint8_t> state = b.SaveState();
    ASSERT_TRUE(b.LoadState(state));
    b.WriteWord(0x200002, 0x3333);
    EXPECT_EQ(pToaTextRam[1], 0x3333) << "the text RAMs stay mapped after a load";
  }
  {
    Board b(File("batrider"));
    ASSERT_TRUE(b.Started());
    b.WriteWord(0x500080, 0);
    const std::vector<uint8_t> textRams = b.SaveState();
    b.WriteWord(0x500080, 1);
    b.WriteWord(0x200000, 0x4444);
    EXPECT_EQ(pToaTextGfx[0] | pToaTextGfx[1] << 8, 0x4444);
    ASSERT_TRUE(b.LoadState(textRams));
    b.WriteWord(0x200000, 0x5555);
    EXPECT_EQ(pToaTextRam[0], 0x5555);
  }
}

// ---------------------------------------------------------------------------
// bbakraid's EEPROM

// Reads byte a of the EEPROM through the board's port, bit by bit.
uint8_t EepromByte(uint32_t a) {
  M68kOpen(0);
  const auto Clock = [](int di) {
    M68kWriteWord(0x50001E, 0x01 | (di ? 4 : 0));
    M68kWriteWord(0x50001E, 0x09 | (di ? 4 : 0));
  };
  M68kWriteWord(0x50001E, 0x00);
  for (int bit : {1, 1, 0}) Clock(bit);
  for (int k = 8; k >= 0; --k) Clock((a >> k) & 1);
  uint8_t v = 0;
  for (int k = 0; k < 8; ++k) {
    Clock(0);
    v = static_cast<uint8_t>(v << 1 | ((M68kReadByte(0x500019) >> 4) & 1));
  }
  M68kWriteWord(0x50001E, 0x00);
  M68kClose();
  return v;
}

TEST(ToaEeprom, BbakraidStartsWithItsImage) {
  SKIP_WITHOUT_FIXTURES();
  std::vector<uint8_t> image(66, 0);
  image[0] = image[64] = 0xC2;
  image[1] = image[65] = 0x49;
  const uint8_t settings[12] = {0x33, 0xCF, 0x00, 0x04, 0x00, 0x00, 0x27, 0x14, 0x00, 0x05, 0x06, 0xFF};
  std::copy(std::begin(settings), std::end(settings), image.begin() + 42);
  {
    Board b(File("bbakraid"));
    ASSERT_TRUE(b.Started());
    for (uint32_t i = 0; i < 66; ++i) EXPECT_EQ(EepromByte(0x1BE + i), image[i]) << i;
    EXPECT_EQ(EepromByte(0x1BD), 0x00);
  }
  std::vector<uint8_t> saved;
  {
    Board b(File("bbakraid"), 735, "bbakrada");
    ASSERT_TRUE(b.Started());
    EXPECT_EQ(EepromByte(0x1BE), 0x00);
    EXPECT_EQ(EepromByte(0x1FF), 0x00);
    // The battery-backed pass carries the contents, whatever the set.
    const uint8_t mine[2] = {0x5A, 0xA5};
    ASSERT_EQ(EEPROMFill(mine, 0x1FE, 2), 0);
    saved = zvtest::Save([](int a, int* m) { ToaBbakraidScan(a, m); }, EmuScanNonVolatile);
  }
  {
    Board c(File("bbakraid"));
    ASSERT_TRUE(c.Started());
    ASSERT_TRUE(zvtest::Load([](int a, int* m) { ToaBbakraidScan(a, m); }, EmuScanNonVolatile, saved));
    EXPECT_EQ(EepromByte(0x1FE), 0x5A);
    EXPECT_EQ(EepromByte(0x1BE), 0x00) << "the image gave way to the loaded contents";
  }
}

// ---------------------------------------------------------------------------
// Save states

uint64_t RunAndHash(Board& b, int nFrames) {
  zvtest::OutputHash h;
  for (int i = 0; i < nFrames; ++i) {
    b.Frame();
    h.Bytes(b.Picture().data(), b.Picture().size());
    h.Bytes(b.Sound().data(), b.Sound().size() * sizeof(int16_t));
  }
  const std::vector<uint8_t> state = b.SaveState();
  h.Bytes(state.data(), state.size());
  return h.h;
}

// Keys a steady tone on YM2151 channel 0 through the board's own ports.
void KeyTone(const std::string& file) {
  std::function<void(uint32_t, uint32_t)> pWrite;
  if (file == "truxton2" || file == "snowbro2") {
    const uint32_t nSelect = file == "truxton2" ? 0x700015 : 0x500001;
    pWrite = [nSelect](uint32_t r, uint32_t v) {
      M68kOpen(0);
      M68kWriteByte(nSelect, r);
      M68kWriteByte(nSelect + 2, v);
      M68kClose();
    };
  } else if (file == "mahoudai" || file == "shippumd" || file == "battleg") {
    pWrite = [](uint32_t r, uint32_t v) {
      Z80ForwardWrite(0xE000, static_cast<int>(r));
      Z80ForwardWrite(0xE001, static_cast<int>(v));
    };
  } else if (file == "batrider") {
    pWrite = [](uint32_t r, uint32_t v) {
      Z80ForwardOut(0x80, static_cast<int>(r));
      Z80ForwardOut(0x81, static_cast<int>(v));
    };
  } else {
    return;
  }
  pWrite(0x20, 0xC7);
  pWrite(0x28, 0x4A);
  for (uint32_t op = 0; op < 4; ++op) {
    pWrite(0x40 + 8 * op, 0x01);
    pWrite(0x60 + 8 * op, 0x10);
    pWrite(0x80 + 8 * op, 0x1F);
    pWrite(0xE0 + 8 * op, 0x0F);
  }
  pWrite(0x08, 0x78);
}

TEST(ToaState, EveryBoardResumesExactly) {
  SKIP_WITHOUT_FIXTURES();
  for (const toatest::FileDef& def : toatest::Files()) {
    SCOPED_TRACE(def.szName);
    Board b(def);
    ASSERT_TRUE(b.Started());
    b.Frames(5);
    // Something under way: a tone, counters, the sound CPU's interrupts.
    KeyTone(def.szName);
    b.ReadByte(def.nMailbox + 0x10);
    const std::vector<uint8_t> state = b.SaveState();
    const uint64_t first = RunAndHash(b, 60);
    ASSERT_TRUE(b.LoadState(state));
    EXPECT_EQ(RunAndHash(b, 60), first);
  }
}

// The hash of each of n drawn frames.
std::vector<uint64_t> FrameHashes(Board& b, int n) {
  std::vector<uint64_t> hashes;
  for (int i = 0; i < n; ++i) {
    b.Frame();
    zvtest::OutputHash h;
    h.Bytes(b.Picture().data(), b.Picture().size());
    hashes.push_back(h.h);
  }
  return hashes;
}

TEST(ToaState, SpritesAndPortsResumeExactly) {
  SKIP_WITHOUT_FIXTURES();
  const std::vector<uint8_t> program = zvtest::ReadFixture("toa_sprites.bin");
  ASSERT_FALSE(program.empty());
  struct Case {
    const char* szFile;
    uint32_t nPort[2];  // each chip's port base, 0 for none
    bool bLayoutB;      // the boards with tile-bank registers
  };
  const Case cases[] = {
      {"tekipaki", {0x140000, 0}, false}, {"dogyuun", {0x300000, 0x500000}, false},
      {"truxton2", {0x200000, 0}, false}, {"vfive", {0x300000, 0}, false},
      {"kbash", {0x300000, 0}, false},    {"batsugun", {0x300000, 0x500000}, false},
      {"snowbro2", {0x300000, 0}, false}, {"mahoudai", {0x300000, 0}, false},
      {"shippumd", {0x300000, 0}, false}, {"battleg", {0x300000, 0}, false},
      {"batrider", {0x400000, 0}, true},  {"bbakraid", {0x400000, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szFile);
    const toatest::FileDef& def = File(c.szFile);
    const auto adjust = [&](zvtest::RomImages& images) {
      std::vector<uint8_t> bin = program;
      for (int chip = 0; chip < 2; ++chip) {
        const uint32_t base = c.nPort[chip];
        // Address, data, register index, register data.
        const uint32_t ports[4] = {c.bLayoutB ? 0xCu : 0x0u, c.bLayoutB ? 0x8u : 0x4u, c.bLayoutB ? 0x4u : 0x8u,
                                   c.bLayoutB ? 0x0u : 0xCu};
        for (int k = 0; k < 4; ++k) {
          const uint32_t v = base ? base + ports[k] : 0;
          const std::size_t at = 0x410 + 16 * static_cast<std::size_t>(chip) + 4 * static_cast<std::size_t>(k);
          for (int i = 0; i < 4; ++i) bin[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
        }
      }
      toatest::ProgramImages(def, images, bin);
      // Graphics (and whatever else shares their size) of many pens.
      for (std::size_t i = static_cast<std::size_t>(def.nProgramRoms); i < def.romLens.size(); ++i) {
        if (static_cast<int>(i) == def.nZ80Rom || def.romLens[i] != 0x1000) continue;
        std::vector<uint8_t> gfx(def.romLens[i]);
        for (std::size_t k = 0; k < gfx.size(); ++k) gfx[k] = static_cast<uint8_t>((k * 37 + i * 11) % 251 + 1);
        images.Set(static_cast<int>(i), gfx);
      }
    };
    std::vector<uint8_t> state;
    std::vector<uint64_t> first;
    {
      Board b(def, 735, nullptr, adjust);
      ASSERT_TRUE(b.Started());
      for (int32_t i = 0; i < nToaPaletteSize; ++i) {
        pToaPaletteRam[i] = static_cast<uint16_t>((i * 0x1357 + 0x0421) & 0x7FFF);
      }
      b.Frames(7);
      state = b.SaveState();
      first = FrameHashes(b, 60);
      // The game is drawing: its frames differ.
      EXPECT_NE(first.front(), first.back());
      ASSERT_TRUE(b.LoadState(state));
      EXPECT_EQ(FrameHashes(b, 60), first);
    }
    // Into a game just started, which has drawn nothing yet.
    Board b(def, 735, nullptr, adjust);
    ASSERT_TRUE(b.Started());
    ASSERT_TRUE(b.LoadState(state));
    EXPECT_EQ(FrameHashes(b, 60), first);
  }
}

// Loads out-of-range values into the engine's port and half areas.
int HostileEngineArea(EmuArea* pa) {
  const std::string name = pa->szName;
  const uint32_t v = name == "pGP9001VramPort" ? 0xFFFFFFFFu : name == "nGP9001RegIndex" ? 0x12345u : 7u;
  if (name != "pGP9001SpriteBuffer") std::memcpy(pa->pData, &v, sizeof v);
  return 0;
}

TEST(ToaState, LoadedPortAndHalfAreMasked) {
  SKIP_WITHOUT_FIXTURES();
  Board b(File("dogyuun"));
  ASSERT_TRUE(b.Started());
  b.Frames(2);
  int (*saved)(EmuArea*) = pEmuAreaHook;
  pEmuAreaHook = HostileEngineArea;
  GP9001Scan(EmuScanVolatile | EmuScanWrite);
  pEmuAreaHook = saved;
  EXPECT_EQ(nGP9001SpriteHalf, 1);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(GP9001PortOffset(c), 0x1FFFu);
    EXPECT_EQ(pGP9001VramPort[c], pGP9001Vram[c] + 0x1FFF);
    EXPECT_EQ(nGP9001RegIndex[c], 0x45u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(pGP9001SpriteDraw[c]), pGP9001SpriteBuffer[c]);
  }
  // The game's next writes stay inside chip 0's video RAM and registers.
  b.WriteWord(0x300004, 0xBEEF);
  b.WriteWord(0x30000C, 0x1234);
  EXPECT_EQ(pGP9001Vram[0][0x1FFF], 0xBEEF);
  EXPECT_EQ(GP9001PortOffset(0), 0u);
  EXPECT_EQ(pGP9001RegFile[0][0x45], 0x1234);
}

TEST(ToaState, InitFailsOnAMissingProgram) {
  SKIP_WITHOUT_FIXTURES();
  struct Case {
    const char* szFile;
    int nMissing;
  };
  // The boards that check their program ROMs (batrider its Z80 program too).
  const Case cases[] = {{"shippumd", 1}, {"battleg", 0}, {"batrider", 3}, {"batrider", 8}, {"bbakraid", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szFile) + " " + std::to_string(c.nMissing));
    Board b(File(c.szFile), 735, nullptr, [&c](zvtest::RomImages& images) { images.Remove(c.nMissing); });
    EXPECT_EQ(b.InitResult(), 1);
  }
  // The others go on with the region left zero.
  Board b(File("kbash"), 735, nullptr, [](zvtest::RomImages& images) { images.Remove(0); });
  EXPECT_EQ(b.InitResult(), 0);
}

}  // namespace
