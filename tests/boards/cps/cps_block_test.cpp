// The engine's configuration around CpsEngineAlloc and CpsEngineFree, the ROM
// block's layout, and loading one ROM into a buffer of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace {

// A set by name only, for the rules that go by the short name, and the ROMs
// CpsRomLoadAlloc is tried on: 0 loads, 1 has no length, 2 is not loaded.
constexpr EmuRomInfo kRoms[] = {
    {"a.bin", 6, 0, EmuRomGraphics},
    {"empty.bin", 0, 0, EmuRomGraphics},
    {"unused.bin", 4, 0, 0},
};

// The index is unsigned, so an index of -1 arrives as a huge number and ends at the same check as
// one past the list.
int RomInfo(EmuRomInfo* out, unsigned i) {
  if (i >= std::size(kRoms)) return 1;
  if (out) {
    out->nLen = kRoms[i].nLen;
    out->nCrc = kRoms[i].nCrc;
    out->nType = kRoms[i].nType;
  }
  return 0;
}

// The drivers made here differ in their short name alone and share the ROM list, so a difference
// between them can come only from a rule that goes by that name.
constexpr EmuDriver Named(const char* shortName) {
  return EmuDriver{shortName, "Block test", "", "Capcom", "CPS2", "1990", nullptr, nullptr, EmuFlagWorking, 2, 0,
                   nullptr, RomInfo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, 384, 224, 4, 3};
}
const EmuDriver kBlock = Named("tblock");
const EmuDriver kDimahoo = Named("dimahoo");
const EmuDriver kGmahou = Named("gmahou");
// Begins with "dimahoo" without being equal to it, which tells an exact comparison of the name
// from one of its first letters.
const EmuDriver kDimahooClone = Named("dimahoo2");

class CpsBlock : public ::testing::Test {
 protected:
  zvtest::DriverListScope scope{{&kBlock, &kDimahoo, &kGmahou, &kDimahooClone}};
  void SetUp() override { zvtest::SelectDriver("tblock"); }
  // CpsEngineFree leaves the generation and the region sizes to the driver, so they are cleared
  // here or the next test would inherit them.
  void TearDown() override {
    CpsEngineFree();
    nCpsBoardGen = bCpsQsndBoard = bCpsQuirkSlammast = 0;
    nCpsGfxSize = nCpsProgramSize = nCpsOpcodeSize = nCpsSoundProgramSize = 0;
    nCpsQsndSampleSize = nCpsOkiSampleSize = 0;
  }
  // Sets what CpsEngineAlloc lays the block out from, so it has to come before that call. The
  // QSound and slammast flags are not among its values and are set separately.
  static void Sizes(int gen, int gfx, int prog, int opc, int snd, int qs, int oki) {
    nCpsBoardGen = gen;
    nCpsGfxSize = gfx;
    nCpsProgramSize = prog;
    nCpsOpcodeSize = opc;
    nCpsSoundProgramSize = snd;
    nCpsQsndSampleSize = qs;
    nCpsOkiSampleSize = oki;
  }
};

struct Layout {
  const char* what;
  int gen, qsnd, slam, gfx, prog, opc, snd, qs, oki;
  // expected offsets from the block's start
  long program, opcodes, image68k, sound, qsamples, okisamples;
  // The size the sample chip is given, which can be larger than the ROM size in oki: the first
  // case has no opcodes but a full 0x40000 sample window.
  uint32_t okiRegion;
};

TEST_F(CpsBlock, RegionsFollowInOrderAndEmptyOnesShareTheNextAddress) {
  // In the CPS1 case the program follows 0x1000 bytes of graphics and ends at 0x1800. The opcodes
  // and the 68000 image are empty, so they and the sound program all sit at 0x1800, and both
  // sample regions at 0x1900. With the slammast flag the image at 0x1800 takes 2 * 0x100 bytes,
  // which moves the sound program to 0x1A00.
  const Layout cases[] = {
      {"CPS1", 1, 0, 0, 0x1000, 0x800, 0, 0x100, 0, 0x40000, 0x1000, 0x1800, 0x1800, 0x1800, 0x1900, 0x1900,
       0x40000},
      {"QSound CPS1 with the 68000 sound image", 1, 1, 1, 0x1000, 0x800, 0, 0x100, 0x400, 0, 0x1000, 0x1800, 0x1800,
       0x1A00, 0x1B00, 0x1F00, 0},
      {"CPS2", 2, 0, 0, 0x2000, 0x1000, 0x400, 0x200, 0x800, 0, 0x2000, 0x3000, 0x3400, 0x3400, 0x3600, 0x3E00, 0},
      {"all empty", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.what);
    Sizes(c.gen, c.gfx, c.prog, c.opc, c.snd, c.qs, c.oki);
    bCpsQsndBoard = c.qsnd;
    bCpsQuirkSlammast = c.slam;
    ASSERT_EQ(CpsEngineAlloc(), 0);
    ASSERT_NE(pCpsGfx, nullptr);
    EXPECT_EQ(pCpsProgram - pCpsGfx, c.program);
    EXPECT_EQ(pCpsOpcodes - pCpsGfx, c.opcodes);
    EXPECT_EQ(pCpsSoundImage68k - pCpsGfx, c.image68k);
    EXPECT_EQ(pCpsSoundProgram - pCpsGfx, c.sound);
    EXPECT_EQ(pCpsQsndSamples - pCpsGfx, c.qsamples);
    EXPECT_EQ(pCpsOkiSamples - pCpsGfx, c.okisamples);
    EXPECT_EQ(nOKIM6295SampleRomSize, c.okiRegion);
    EXPECT_EQ(pCpsStars, nullptr);
    EXPECT_EQ(CpsGfxRegionSize(), c.gfx);
    // Zeroed, but for the sound CPU's stub where the sound region has room for it.
    const long total = c.okisamples + static_cast<long>(c.okiRegion);
    for (long i = 0; i < total; ++i) {
      const long s = i - c.sound;
      // s is the offset into the sound region. Its first six bytes must hold the stub, provided
      // the region has six bytes; the rest of the block must be 0.
      const uint8_t want = c.snd >= 6 && s >= 0 && s < 6 ? CpsSoundStub[s] : 0;
      if (pCpsGfx[i] != want) {
        ADD_FAILURE() << "byte " << i << " of the block is " << int{pCpsGfx[i]};
        // One wrong byte is enough to report, as a misplaced region would otherwise fail thousands
        // of times.
        break;
      }
    }
    CpsEngineFree();
    // Sizes does not touch these two flags, so without this the QSound case would change the
    // layout of the ones after it.
    bCpsQsndBoard = bCpsQuirkSlammast = 0;
  }
}

// Generations 1 and 3 without QSound get a region of at least 0x40000 bytes: sample ROMs of 0 or
// 0x20000 bytes are rounded up to it, and 0x80000 is kept. QSound boards and generation 2 get
// none.
TEST_F(CpsBlock, TheOkiRegionCoversTheChipsWindowOnBoardsWithTheChip) {
  struct Case {
    int gen, qsnd, oki;
    uint32_t region;
  } cases[] = {
      {1, 0, 0, 0x40000},       // a CPS1 set without sample ROMs
      {1, 0, 0x20000, 0x40000}, {3, 0, 0x40000, 0x40000}, {1, 0, 0x80000, 0x80000},
      {1, 1, 0, 0},             // QSound CPS1: no OKIM6295
      {2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "generation " << c.gen << " qsound " << c.qsnd << " oki " << c.oki);
    Sizes(c.gen, 0x100, 0x100, 0, 0x100, 0, c.oki);
    bCpsQsndBoard = c.qsnd;
    ASSERT_EQ(CpsEngineAlloc(), 0);
    EXPECT_EQ(nOKIM6295SampleRomSize, c.region);
    if (c.region) {
      // The whole window is the block's own (the sanitizer build checks the reach).
      pCpsOkiSamples[c.region - 1] = 0x5A;
      EXPECT_EQ(pCpsOkiSamples[0], 0);
    }
    EXPECT_EQ(nCpsOkiSampleSize, c.oki) << "the driver's size is left as it set it";
    CpsEngineFree();
    EXPECT_EQ(nOKIM6295SampleRomSize, 0u);
    bCpsQsndBoard = 0;
  }
}

TEST_F(CpsBlock, FreeingTheBlockTakesTheRegionFromTheSampleChip) {
  Sizes(1, 0x100, 0x100, 0, 0x100, 0, 0x40000);
  ASSERT_EQ(CpsEngineAlloc(), 0);
  // Pointed into the block by hand, as the chip would be during a game. If the free left it, the
  // chip would go on reading memory that has been given back.
  pOKIM6295SampleRom = pCpsOkiSamples;
  CpsEngineFree();
  EXPECT_EQ(pOKIM6295SampleRom, nullptr);
  EXPECT_EQ(nOKIM6295SampleRomSize, 0u);
}

TEST_F(CpsBlock, AddressMaskIsTheSmallestCoveringPowerOfTwoLessOne) {
  // 0x402000 needs 0x800000 to cover it, so its mask is 0x7FFFFF, while 0x400000 is a power of two
  // itself and gives 0x3FFFFF. Sizes 0 and 1 both give 0, and 3 is covered by 4, which gives 3.
  const std::pair<int, int> cases[] = {{0x1800000, 0x1FFFFFF}, {0x402000, 0x7FFFFF}, {0x400000, 0x3FFFFF},
                                       {0, 0},                 {1, 0},               {3, 3}};
  for (auto [size, mask] : cases) {
    Sizes(1, size, 0, 0, 0, 0, 0);
    ASSERT_EQ(CpsEngineAlloc(), 0);
    EXPECT_EQ(nCpsGfxAddrMask, mask) << std::hex << size;
    CpsEngineFree();
  }
}

TEST_F(CpsBlock, CyclesPerFrameGoByGenerationAndTheExactShortName) {
  struct Case {
    const char* name;
    int gen;
    int cycles;
  } cases[] = {{"tblock", 1, 166666},  {"tblock", 3, 166666},  {"tblock", 2, 196666},
               {"dimahoo", 2, 214166}, {"gmahou", 2, 214166}, {"dimahoo2", 2, 196666}};
  for (const Case& c : cases) {
    ASSERT_TRUE(zvtest::SelectDriver(c.name));
    Sizes(c.gen, 0x100, 0, 0, 0, 0, 0);
    ASSERT_EQ(CpsEngineAlloc(), 0);
    EXPECT_EQ(nCpsCyclesPerFrame, c.cycles) << c.name << " generation " << c.gen;
    CpsEngineFree();
  }
  // Without a selected driver there is no short name to compare.
  nEmuActiveDriver = EmuNoDriver;
  // The count then goes by the generation alone.
  Sizes(2, 0x100, 0, 0, 0, 0, 0);
  ASSERT_EQ(CpsEngineAlloc(), 0);
  EXPECT_EQ(nCpsCyclesPerFrame, 196666);
}

// Everything Alloc writes a default into, and what it must leave alone.
void Scribble() {
  // 0x11 marks what the allocation must overwrite and is none of its defaults. 0x22, 0x2222 and
  // the forgottn flag mark what it must leave as it is.
  nCpsLayerCtrlReg = 0x11;
  for (int& m : nCpsScrollEnableMask) m = 0x11;
  for (int& m : nCpsStarEnableMask) m = 0x11;
  for (int& m : nCpsMulReg) m = 0x11;
  nCpsIdReg = nCpsIdHigh = nCpsIdLow = 0x11;
  nCpsScroll1GfxBase = nCpsScroll2GfxBase = nCpsScroll3GfxBase = 0x11;
  bCpsFastSoundIrq = 1;
  nCpsResetInput = nCpsDipA = nCpsDipB = nCpsDipC = 0x11;
  for (int& m : nCpsPenMaskReg) m = 0x22;
  nCpsScroll2CodeMin = nCpsScroll3CodeMin = 0x22;
  nCpsScroll2CodeMax = nCpsScroll3CodeMax = 0x2222;
  bCpsQuirkForgottn = 1;
}

TEST_F(CpsBlock, AllocWritesTheLayoutDefaultsAndLeavesThePerGameValues) {
  for (int gen : {1, 2}) {
    SCOPED_TRACE(gen);
    Scribble();
    Sizes(gen, 0x100, 0x100, 0, 0x100, 0, 0);
    ASSERT_EQ(CpsEngineAlloc(), 0);
    EXPECT_EQ(nCpsLayerCtrlReg, 0x66);
    EXPECT_EQ(std::vector<int>(nCpsScrollEnableMask, nCpsScrollEnableMask + 3), (std::vector<int>{2, 4, 8}));
    EXPECT_EQ(std::vector<int>(nCpsStarEnableMask, nCpsStarEnableMask + 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(std::vector<int>(nCpsMulReg, nCpsMulReg + 4), (std::vector<int>{0x40, 0x42, 0x44, 0x46}));
    EXPECT_EQ(nCpsIdReg, 0x60);
    EXPECT_EQ(nCpsIdHigh, 0);
    EXPECT_EQ(nCpsIdLow, 4);
    // The one default here that depends on the generation: the three scroll layers' graphics start
    // at 0x800000 on generation 2 and at 0 on generation 1.
    const int base = gen == 2 ? 0x800000 : 0;
    EXPECT_EQ(nCpsScroll1GfxBase, base);
    EXPECT_EQ(nCpsScroll2GfxBase, base);
    EXPECT_EQ(nCpsScroll3GfxBase, base);
    EXPECT_EQ(bCpsFastSoundIrq, 0) << "a fast sound IRQ set before Alloc is lost";
    EXPECT_EQ(nCpsResetInput + nCpsDipA + nCpsDipB + nCpsDipC, 0);
    EXPECT_EQ(std::vector<int>(nCpsPenMaskReg, nCpsPenMaskReg + 4), (std::vector<int>{0x22, 0x22, 0x22, 0x22}));
    // Both minimums still hold 0x22, which makes 0x44 together; the maximums add up to 0x4444 in
    // the same way.
    EXPECT_EQ(nCpsScroll2CodeMin + nCpsScroll3CodeMin, 0x44);
    EXPECT_EQ(nCpsScroll2CodeMax + nCpsScroll3CodeMax, 0x4444);
    EXPECT_EQ(bCpsQuirkForgottn, 1);
    CpsEngineFree();
  }
  // The allocation leaves these alone and TearDown does not assign them, so the marks would reach
  // later tests if they were not put back here.
  for (int& m : nCpsPenMaskReg) m = 0;
  nCpsScroll2CodeMin = nCpsScroll3CodeMin = 0;
  nCpsScroll2CodeMax = nCpsScroll3CodeMax = 0xFFFF;
  bCpsQuirkForgottn = 0;
}

TEST_F(CpsBlock, TheSlammastImageMovesTheSoundProgramOnByTwiceItsSize) {
  Sizes(1, 0x100, 0x100, 0, 0x400, 0x100, 0);
  bCpsQsndBoard = 1;
  ASSERT_EQ(CpsEngineAlloc(), 0);
  const long without = pCpsSoundProgram - pCpsGfx;
  CpsEngineFree();
  bCpsQuirkSlammast = 1;
  ASSERT_EQ(CpsEngineAlloc(), 0);
  // The graphics and the program take 0x200 bytes, so the sound program moves from 0x200 to 0x200
  // + 0x800 = 0xA00, and the image takes the address it had.
  EXPECT_EQ(pCpsSoundProgram - pCpsGfx, without + 2 * 0x400);
  EXPECT_EQ(pCpsSoundImage68k - pCpsGfx, without);
  // The stub moves with the sound program and is not left at the start of the image.
  EXPECT_EQ(std::memcmp(pCpsSoundProgram, CpsSoundStub, 6), 0);
}

TEST_F(CpsBlock, TheSoundStubNeedsSixBytes) {
  // Six bytes is the exact fit and five is one short. With 0 the sound pointer is also the start
  // of the QSound samples, so the check below looks at the next region's first byte.
  for (int size : {6, 5, 0}) {
    Sizes(2, 0, 0, 0, size, 0x10, 0);
    ASSERT_EQ(CpsEngineAlloc(), 0);
    // With no room the stub lands nowhere, not even in the region after.
    EXPECT_EQ(pCpsSoundProgram[0], size >= 6 ? 0x3E : 0) << size;
    if (size >= 6) {
      EXPECT_EQ(std::memcmp(pCpsSoundProgram, CpsSoundStub, 6), 0);
    }
    CpsEngineFree();
  }
}

TEST_F(CpsBlock, PlaneTableSpreadsTheInvertedByteOneBitPerPixel) {
  // Even with every region empty the allocation succeeds and builds the plane table, which does
  // not depend on the graphics.
  Sizes(1, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(CpsEngineAlloc(), 0);
  EXPECT_EQ(bCpsPlaneTableBuilt, 1);
  EXPECT_EQ(CpsPlaneTable[0x00], 0x11111111u);
  EXPECT_EQ(CpsPlaneTable[0xFF], 0u);
  // 0x0F inverted is 0xF0. Each of its bits becomes one hex digit, the top bit the highest, which
  // gives 0x11110000. In the same way 0x7F inverts to 0x80 and leaves only the top digit set.
  EXPECT_EQ(CpsPlaneTable[0x0F], 0x11110000u);
  EXPECT_EQ(CpsPlaneTable[0x7F], 0x10000000u);
}

// The values Free clears, set to something it must change, and the ones it
// leaves, set to something it must keep.
struct Snapshot {
  std::vector<int64_t> v;
  static Snapshot Take() {
    Snapshot s;
    // Everything is widened to int64_t so that integers and pointers fit one vector, and a single
    // comparison covers them all.
    for (int64_t x : {int64_t{nCpsLayerCtrlReg}, int64_t{nCpsScrollEnableMask[0]}, int64_t{nCpsStarEnableMask[1]},
                      int64_t{nCpsScroll1GfxBase}, int64_t{nCpsScroll3GfxBase}, int64_t{nCpsGfxAddrMask},
                      int64_t{bCpsFastSoundIrq}, int64_t{nCpsCyclesPerFrame}, int64_t{nCpsGfxSize},
                      int64_t{nCpsBoardGen}, int64_t{nCpsPenMaskReg[0]}, int64_t{nCpsMulReg[0]},
                      int64_t{nCpsIdLow}, int64_t{nCpsScroll2CodeMax}, int64_t{nOKIM6295SampleRomSize},
                      reinterpret_cast<int64_t>(pCpsGfx), reinterpret_cast<int64_t>(pCpsProgram),
                      reinterpret_cast<int64_t>(pCpsStars), reinterpret_cast<int64_t>(pCpsQsndSamples)}) {
      s.v.push_back(x);
    }
    return s;
  }
};

TEST_F(CpsBlock, FreeClearsTheBlocksValuesAndLeavesTheDriversOwn) {
  // 0x402000 bytes of graphics leave 0x2000 bytes behind the offset 0x400000 where the stars
  // pointer is put below.
  Sizes(2, 0x402000, 0x100, 0, 0x100, 0x100, 0);
  ASSERT_EQ(CpsEngineAlloc(), 0);
  // The allocation leaves the stars pointer null, so it is set by hand to give the free something
  // to clear.
  pCpsStars = pCpsGfx + 0x400000;
  nCpsPenMaskReg[0] = 0x68;
  bCpsFastSoundIrq = 1;
  EXPECT_EQ(CpsEngineFree(), 0);
  EXPECT_EQ(pCpsGfx, nullptr);
  EXPECT_EQ(pCpsProgram, nullptr);
  EXPECT_EQ(pCpsOpcodes, nullptr);
  EXPECT_EQ(pCpsSoundImage68k, nullptr);
  EXPECT_EQ(pCpsSoundProgram, nullptr);
  EXPECT_EQ(pCpsQsndSamples, nullptr);
  EXPECT_EQ(pCpsOkiSamples, nullptr);
  EXPECT_EQ(pCpsStars, nullptr);
  EXPECT_EQ(CpsGfxRegionSize(), 0);
  EXPECT_EQ(nCpsCyclesPerFrame + nCpsGfxAddrMask + nCpsLayerCtrlReg + bCpsFastSoundIrq, 0);
  EXPECT_EQ(nCpsScrollEnableMask[0] + nCpsScrollEnableMask[1] + nCpsScrollEnableMask[2], 0);
  EXPECT_EQ(nCpsScroll1GfxBase + nCpsScroll2GfxBase + nCpsScroll3GfxBase, 0);
  // Left to the driver's exit.
  EXPECT_EQ(nCpsGfxSize, 0x402000);
  EXPECT_EQ(nCpsBoardGen, 2);
  EXPECT_EQ(nCpsPenMaskReg[0], 0x68);
  // The multiplier registers and the ID value are defaults the allocation wrote, and yet they
  // outlive the block.
  EXPECT_EQ(nCpsMulReg[3], 0x46);
  EXPECT_EQ(nCpsIdLow, 4);
  nCpsPenMaskReg[0] = 0;

  // Without a block, once more or at first: nothing to free and nothing changes.
  nCpsLayerCtrlReg = 0x66;
  nCpsScrollEnableMask[0] = 2;
  nCpsCyclesPerFrame = 166666;
  nCpsGfxAddrMask = 0x3FFFFF;
  // Taken with the layer register, a scroll mask, the cycle count and the address mask all
  // non-zero, so a free that cleared them without looking for a block would change the snapshot.
  const Snapshot before = Snapshot::Take();
  EXPECT_EQ(CpsEngineFree(), 0);
  EXPECT_EQ(CpsEngineFree(), 0);
  EXPECT_EQ(Snapshot::Take().v, before.v);
}

TEST_F(CpsBlock, AFailedAllocHasReplacedTheCycleCountAndWritesNoDefaults) {
  Sizes(1, 0x100, 0, 0, 0, 0, 0);
  ASSERT_EQ(CpsEngineAlloc(), 0);
  ASSERT_EQ(nCpsCyclesPerFrame, 166666);
  CpsEngineFree();
  nCpsLayerCtrlReg = 0x11;
  Sizes(2, -1, 0, 0, 0, 0, 0);  // a size no block can have
  EXPECT_EQ(CpsEngineAlloc(), 1);
  // The free above set the count to 0, so this value can only have been written by the allocation
  // that failed.
  EXPECT_EQ(nCpsCyclesPerFrame, 196666);
  EXPECT_EQ(pCpsGfx, nullptr);
  EXPECT_EQ(nCpsLayerCtrlReg, 0x11);
  EXPECT_EQ(CpsEngineFree(), 0);
  // With no block the free changes nothing, so the mark and the cycle count have to be cleared by
  // hand.
  nCpsLayerCtrlReg = 0;
  nCpsCyclesPerFrame = 0;
}

TEST_F(CpsBlock, RomLoadAllocGivesAFilledBufferOrNothing) {
  zvtest::RomImages roms;
  roms.Set(0, {1, 2, 3, 4, 5, 6});
  std::unique_ptr<uint8_t[]> buf;
  // -1 is no length a load could give, so it shows whether a failed call wrote to its outputs.
  int len = -1;
  ASSERT_EQ(CpsRomLoadAlloc(&buf, &len, 0), 0);
  ASSERT_EQ(len, 6);
  EXPECT_EQ(std::vector<uint8_t>(buf.get(), buf.get() + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

  struct Case {
    const char* what;
    // The driver's list ends at index 2, so 3 is the first index past it.
    int index;
  } failures[] = {{"no length", 1}, {"not loaded", 2}, {"past the end", 3}, {"past the end", -1}};
  for (const Case& c : failures) {
    std::unique_ptr<uint8_t[]> out;
    int n = -1;
    EXPECT_EQ(CpsRomLoadAlloc(&out, &n, c.index), 1) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
    EXPECT_EQ(n, -1) << c.what;
  }

  // A short read and a missing file fail the same way.
  roms.Set(0, {1, 2, 3});
  // The set gives ROM 0 a length of 6, but the file now has 3 bytes. One pair of outputs serves
  // both failing calls, and neither may leave a buffer or a length behind.
  std::unique_ptr<uint8_t[]> out;
  int n = -1;
  EXPECT_EQ(CpsRomLoadAlloc(&out, &n, 0), 1);
  roms.Remove(0);
  EXPECT_EQ(CpsRomLoadAlloc(&out, &n, 0), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(n, -1);
}

}  // namespace
