// Objects: the latch (end marks, skipped entries, offsets, banks, the
// one-latch delay) and the two drawers, seen in the pixels they leave.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_obj.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"
#include "cps_render_rig.h"
#include "support/cps_gfx_encode.h"
#include "support/scan_helper.h"

namespace {

using namespace zvtest;

struct Entry {
  uint16_t w[4];
};

class ObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    colours_.resize(512);
    for (int i = 0; i < 512; ++i) colours_[static_cast<std::size_t>(i)] = 0x100u + static_cast<uint32_t>(i);
    pCpsObjPal = colours_.data();
    reg_.assign(0x100, 0);
    pCpsReg = reg_.data();
    obj708_.assign(0x10000, 0);
    pCpsRam708 = obj708_.data();
    nCpsObjBank = 0;
    frame.Install();
    CpsTileSelectTables();
  }
  void TearDown() override {
    CpsObjFree();
    pCpsObjPal = nullptr;
    pCpsReg = pCpsRam708 = nullptr;
    pEmuDraw = nullptr;
    nCpsBoardGen = 0;
    bCpsQuirkSf2Hack = bCpsQuirkForgottn = bCpsQuirkGhouls = bCpsQuirk3wonders = bCpsQuirkGigawing = 0;
    nEmuSpriteMask = 0xFF;
  }
  void Start(int gen) {
    nCpsBoardGen = gen;
    ASSERT_EQ(CpsObjAlloc(), 0);
  }
  // A solid tile of one stored pen at `code`.
  void Solid(int code, uint8_t pen) {
    std::vector<uint8_t> pens(256, pen);
    CpsGfxPutTile(gfx.region(), static_cast<std::size_t>(code) * 128, 16, pens);
  }
  // The CPS1 list at video RAM 0x10000 (base word 0x9100), ended.
  void Cps1List(const std::vector<Entry>& list) {
    const uint16_t base = 0x9100;
    std::memcpy(reg_.data(), &base, 2);
    uint16_t* p = ram.VideoWords(0x10000);
    for (const Entry& e : list) p = std::copy(e.w, e.w + 4, p);
    const uint16_t end[4] = {0, 0, 0, 0xFF00};
    std::copy(end, end + 4, p);
  }
  // The CPS2 list in the bank the latch reads (bank 1: the first half).
  void Cps2List(const std::vector<Entry>& list, int at = 0) {
    uint16_t* p = reinterpret_cast<uint16_t*>(obj708_.data() + at);
    for (const Entry& e : list) p = std::copy(e.w, e.w + 4, p);
    const uint16_t end[4] = {0, 0x8000, 0, 0};
    std::copy(end, end + 4, p);
  }
  // Latches twice, so that the list is the one drawn.
  void LatchTwice() {
    ASSERT_EQ(CpsObjLatch(), 0);
    ASSERT_EQ(CpsObjLatch(), 0);
  }
  uint32_t Pen(int x, int y) { return frame.Pixel(x, y) - 0x100u; }

  CpsRamRig ram;
  CpsGfxRig gfx{0x210000};
  CpsFrame frame{4, 0};
  std::vector<uint32_t> colours_;
  std::vector<uint8_t> reg_, obj708_;
};

TEST_F(ObjTest, Cps1LatchEndsSkipsAndRejectsABaseOutsideVideoRam) {
  Start(1);
  Cps1List({{{0, 0, 5, 0}}, {{0x50, 0x60, 7, 0x0001}}, {{0, 0, 0, 0xFF00}}, {{1, 1, 1, 1}}});
  EXPECT_EQ(CpsObjLatch(), 0);
  EXPECT_EQ(CpsObjBuffers[0].nCount, 1);  // the zero entry skipped, the list ended
  EXPECT_EQ(CpsObjBuffers[0].pEntries[2], 7);
  EXPECT_EQ(CpsObjBuffers[0].nXOffset, -64);
  EXPECT_EQ(CpsObjBuffers[0].nYOffset, -16);
  EXPECT_EQ(nCpsObjCur, 1);

  Cps1List({});
  EXPECT_EQ(CpsObjLatch(), 0);
  EXPECT_EQ(CpsObjBuffers[1].nCount, 0);  // first entry ends the list

  for (uint16_t base : {uint16_t{0x8FFF}, uint16_t{0x9300}}) {
    std::memcpy(reg_.data(), &base, 2);
    CpsObjBuffers[0].nCount = 9;
    EXPECT_EQ(CpsObjLatch(), 1);
    EXPECT_EQ(CpsObjBuffers[0].nCount, 0);
    EXPECT_EQ(nCpsObjCur, 0);
  }
  // 0x92FF: the list is the last 2 KB of video RAM, cut at 256 entries.
  const uint16_t last = 0x92FF;
  std::memcpy(reg_.data(), &last, 2);
  uint16_t* p = ram.VideoWords(0x2F800);
  for (int i = 0; i < 256 * 4; ++i) p[i] = 0x0101;
  EXPECT_EQ(CpsObjLatch(), 0);
  EXPECT_EQ(CpsObjBuffers[0].nCount, 256);
}

TEST_F(ObjTest, Cps2LatchEndMarksRelativeXOffsetsAndBanks) {
  Start(2);
  pCpsFrgLatch[0][9] = 0x40;
  pCpsFrgLatch[0][11] = 0x10;
  Cps2List({{{0x0010, 0x20, 1, 0x0080}}, {{0x0010, 0x20, 2, 0}}, {{0, 0x0100, 0, 0xFF00}}, {{5, 5, 5, 5}}});
  EXPECT_EQ(CpsObjLatch(), 0);
  const CpsObjBuffer& b = CpsObjBuffers[0];
  ASSERT_EQ(b.nCount, 2);
  EXPECT_EQ(b.pEntries[0], 0x0050);  // relative: byte 9 added in the copy only
  EXPECT_EQ(b.pEntries[4], 0x0010);
  EXPECT_EQ(reinterpret_cast<uint16_t*>(obj708_.data())[0], 0x0010);
  EXPECT_EQ(b.nXOffset, -0x40);
  EXPECT_EQ(b.nYOffset, -0x10);

  // Bit 15 of word 1 ends the list; with the gigawing quirk the bank the
  // 68000 sees (the second half) is latched.
  Cps2List({{{1, 1, 1, 1}}, {{2, 0x8002, 2, 2}}, {{3, 3, 3, 3}}}, 0x8000);
  bCpsQuirkGigawing = 1;
  EXPECT_EQ(CpsObjLatch(), 0);
  EXPECT_EQ(CpsObjBuffers[1].nCount, 1);
}

TEST_F(ObjTest, ObjectsAppearOneLatchLater) {
  Start(1);
  Solid(0x10, 1);
  Cps1List({{{100 + 64, 50 + 16, 0x10, 0}}});
  EXPECT_EQ(CpsObjLatch(), 0);
  CpsObjDrawCps1(0, 7);
  EXPECT_EQ(frame.Pixel(100, 50), 0u);
  EXPECT_EQ(CpsObjLatch(), 0);
  CpsObjDrawCps1(0, 7);
  EXPECT_EQ(Pen(100, 50), 1u);
}

TEST_F(ObjTest, Cps1FlipsOrderAndCodeQuirks) {
  Start(1);
  Solid(0x10, 1);
  Solid(0x11, 2);
  Solid(0x4010, 3);
  Solid(0x20, 4);
  // Width 2 x-flipped: code 0x10 right, 0x11 left; the first entry is in
  // front of the second where they overlap; palette 1 adds 16.
  Cps1List({{{100 + 64, 50 + 16, 0x10, 0x0120}}, {{108 + 64, 60 + 16, 0x20, 0x0001}}});
  LatchTwice();
  CpsObjDrawCps1(0, 7);
  EXPECT_EQ(Pen(100, 50), 2u);
  EXPECT_EQ(Pen(116, 50), 1u);
  EXPECT_EQ(Pen(110, 62), 2u);
  EXPECT_EQ(Pen(120, 70), 16u + 4u);

  // forgottn: 0xD400 never drawn, 0x0010 drawn as 0x4010.
  bCpsQuirkForgottn = 1;
  Cps1List({{{200 + 64, 100 + 16, 0xD400, 0}}, {{240 + 64, 100 + 16, 0x0010, 0}}});
  LatchTwice();
  CpsObjDrawCps1(0, 7);
  EXPECT_EQ(frame.Pixel(200, 100), 0u);
  EXPECT_EQ(Pen(240, 100), 3u);
}

TEST_F(ObjTest, Cps2ColumnsWrapInsideTheirRowOfCodes) {
  Start(2);
  pCpsFrgLatch[0][9] = 0x40;
  pCpsFrgLatch[0][11] = 0x10;
  Solid(0x123F, 1);
  Solid(0x1230, 2);
  Solid(0x1240, 3);
  Cps2List({{{100 + 64, 50 + 16, 0x123F, 0x0100}}});
  LatchTwice();
  CpsObjResetBands();
  CpsObjDrawCps2(0, 7);
  EXPECT_EQ(Pen(100, 50), 1u);
  EXPECT_EQ(Pen(116, 50), 2u);
}

TEST_F(ObjTest, Cps2LaterEntryStaysInFrontAcrossBands) {
  Start(2);
  pCpsFrgLatch[0][9] = 0x40;
  pCpsFrgLatch[0][11] = 0x10;
  Solid(0x10, 1);
  Solid(0x11, 2);
  // Entry 1 level 5, entry 2 level 0, overlapping by 8 pixels.
  Cps2List({{{0xA000 + 100 + 64, 50 + 16, 0x10, 0}}, {{108 + 64, 50 + 16, 0x11, 0}}});
  LatchTwice();
  CpsObjResetBands();
  CpsObjDrawCps2(0, 0);
  EXPECT_NE(nCpsObjPrioHigh, 0);  // entry 2 went through the priority buffer
  CpsObjDrawCps2(1, 5);
  EXPECT_EQ(Pen(102, 52), 1u);
  EXPECT_EQ(Pen(110, 52), 2u);

  // Level 5 masked: never drawn, and nothing waits for it.
  frame = CpsFrame{4, 0};
  frame.Install();
  nEmuSpriteMask = static_cast<uint8_t>(~0x20);
  CpsObjResetBands();
  CpsObjDrawCps2(0, 0);
  EXPECT_EQ(nCpsObjPrioHigh, 0);
  CpsObjDrawCps2(1, 7);
  EXPECT_EQ(frame.Pixel(102, 52), 0u);
  EXPECT_EQ(Pen(110, 52), 2u);
}

// Entries reaching past the screen or the graphics region: clipped or not
// drawn, nothing written outside the visible area, for every depth.
TEST_F(ObjTest, EntriesOutsideTheScreenOrGraphicsNeverDrawOutside) {
  const std::vector<Entry> list = {
      {{0x1C0, 0x100, 0x0100, 0x1000}},   // wholly above and left
      {{0x3F0, 0x3F0, 0x0010, 0xFF1F}},   // 16 x 16 tiles from (-80, -32), CPS2 (-80, -16)
      {{447, 200, 0x0010, 0xFF00 - 1}},   // right and bottom edges
      {{0x100, 0x80, 0xFFFF, 0xFF7F}},    // codes past the graphics region, flipped
      {{0x80, 0x6000 | 0x80, 0xFFF0, 0xF0F0}},  // code bits 16-17
  };
  for (int gen : {1, 2}) {
    for (int bpp : {2, 3, 4}) {
      CpsObjFree();
      Start(gen);
      for (int c = 0x10; c < 0x110; ++c) Solid(c, 1);
      CpsFrame guarded{bpp, 0x5A};
      guarded.Install();
      CpsTileSelectTables();
      if (gen == 1) Cps1List(list); else Cps2List(list);
      LatchTwice();
      CpsObjResetBands();
      if (gen == 1) CpsObjDrawCps1(0, 7); else CpsObjDrawCps2(0, 7);
      const auto& bytes = guarded.bytes();
      const int pitch = guarded.pitch();
      const int g = CpsFrame::Guard;
      int outside = 0;
      for (int y = 0; y < CpsH + 2 * g; ++y)
        for (int x = 0; x < (CpsW + 2 * g) * bpp; ++x) {
          const bool inside = y >= g && y < g + CpsH && x >= g * bpp && x < (g + CpsW) * bpp;
          if (!inside && bytes[static_cast<std::size_t>(y * pitch + x)] != 0x5A) ++outside;
        }
      EXPECT_EQ(outside, 0) << "generation " << gen << ", " << bpp << " bytes a pixel";
      EXPECT_NE(guarded.Pixel(0, 0), 0x5A5A5A5Au & ((1ull << (8 * bpp)) - 1));  // the big block was drawn
    }
  }
  frame.Install();
}

// The latched lists are part of the state, so the frame after a load draws
// what the saved machine would have drawn; loaded counts stay in range.
TEST_F(ObjTest, LatchedListsGoWithTheState) {
  Start(1);
  Solid(0x10, 1);
  Cps1List({{{100 + 64, 50 + 16, 0x10, 0}}, {{200 + 64, 50 + 16, 0x10, 0}}});
  ASSERT_EQ(CpsObjLatch(), 0);
  const zvtest::ScanFn scan = [](int action, int*) { CpsObjScan(action); };
  const std::vector<uint8_t> state = zvtest::Save(scan, EmuScanVolatile);
  CpsObjFree();
  Start(1);
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, state));
  EXPECT_EQ(nCpsObjCur, 1);
  Cps1List({});
  ASSERT_EQ(CpsObjLatch(), 0);  // the next frame's latch, then its draw
  CpsObjDrawCps1(0, 7);
  EXPECT_EQ(Pen(100, 50), 1u);
  EXPECT_EQ(Pen(200, 50), 1u);

  std::vector<uint8_t> hostile = state;
  for (std::size_t i = 2 * 256 * 8; i < hostile.size(); ++i) hostile[i] = 0x7F;
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, hostile));
  EXPECT_EQ(nCpsObjCur, 1);
  EXPECT_EQ(CpsObjBuffers[0].nCount, 256);
  EXPECT_EQ(CpsObjBuffers[1].nCount, 256);
  EXPECT_EQ(CpsObjBuffers[1].nXOffset, 1024);
  CpsObjDrawCps1(0, 7);  // offsets far outside: nothing drawn, nothing broken
}

}  // namespace
