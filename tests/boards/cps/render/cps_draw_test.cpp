// Layer composition: slot order, dropped slots, the CPS1 high-priority pass
// and its exceptions, CPS2 levels and raster splits, the layer masks and the
// map-base bounds of the scroll set-up. The draw hooks are replaced by
// recorders so that the order of drawing is what the tests see.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/render/cps_draw.h"
#include "boards/cps/render/cps_scroll2.h"
#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"
#include "cps_render_rig.h"

namespace {

using namespace zvtest;

std::string trace;
const uint16_t* lastMap = nullptr;

void Note(const std::string& s) {
  if (!trace.empty()) trace += ' ';
  trace += s;
}
std::string Range(const char* head, int a, int b) {
  char s[32];
  std::snprintf(s, sizeof s, "%s%d-%d", head, a, b);
  return s;
}
std::string Lines() { return nCpsBoardGen == 2 ? Range("@", nCpsLineFirst, nCpsLineEnd) : std::string(); }
int Obj(int lo, int hi) {
  Note(nCpsBoardGen == 2 ? Range("O", lo, hi) : std::string("O"));
  return 0;
}
int S1(const uint16_t* map, int, int) {
  lastMap = map;
  Note(std::string("1") + (nCpsTilePass ? "*" : "") + Lines());
  return 0;
}
int S3(const uint16_t*, int, int) {
  Note(std::string("3") + (nCpsTilePass ? "*" : "") + Lines());
  return 0;
}
int S2Prepare() { return 0; }
int S2Draw() {
  Note(std::string("2") + (nCpsTilePass ? "*" : "") + Lines());
  return 0;
}

constexpr uint16_t Slots(int rear, int s2, int s1, int front) {
  return static_cast<uint16_t>((rear << 6) | (s2 << 8) | (s1 << 10) | (front << 12));
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nCpsLayerCtrlReg = 0x66;
    nCpsScrollEnableMask[0] = 2;
    nCpsScrollEnableMask[1] = 4;
    nCpsScrollEnableMask[2] = 8;
    CpsDrawHooks = {Obj, S1, S3, nullptr, S2Prepare, S2Draw};
    for (int s = 0; s < 11; ++s) {
      ram.SetReg(s, 0x02, 0x9000);
      ram.SetReg(s, 0x04, 0x9040);
      ram.SetReg(s, 0x06, 0x9080);
    }
    trace.clear();
  }
  void TearDown() override {
    CpsDrawHooks = {};
    nCpsLayerCtrlReg = 0;
    for (int& m : nCpsScrollEnableMask) m = 0;
    bCpsQuirkMercs = bCpsQuirkSf2jc = bCpsQuirkQad = 0;
    nEmuLayerMask = 0xFF;
    nCpsBoardGen = 0;
    std::memset(nCpsSplitLine, 0, sizeof nCpsSplitLine);
  }
  std::string Cps1(uint16_t word) {
    nCpsBoardGen = 1;
    trace.clear();
    ram.SetReg(0, 0x66, word);
    CpsComposeCps1();
    return trace;
  }
  std::string Cps2(uint16_t word, uint16_t levels, int split = 0) {
    nCpsBoardGen = 2;
    ram.SetReg(split, 0x66, word);
    ram.SetFrg(split, 4, static_cast<uint8_t>(levels >> 8));
    ram.SetFrg(split, 5, static_cast<uint8_t>(levels));
    trace.clear();
    CpsComposeCps2();
    return trace;
  }
  CpsRamRig ram;
};

constexpr uint16_t All = 0x000E;  // the three scroll-enable bits

TEST_F(DrawTest, Cps1SlotOrderAndTheHighPriorityPass) {
  struct Case {
    uint16_t word;
    int quirk;  // 1 mercs, 2 sf2jc, 3 qad
    uint8_t layerMask;
    const char* drawn;
  };
  const Case cases[] = {
      {Slots(3, 2, 0, 1) | All, 0, 0xFF, "3 2 O 2* 1"},
      {Slots(2, 3, 0, 1) | All, 0, 0xFF, "2 3 O 3* 1"},
      {Slots(3, 1, 0, 2) | All, 0, 0xFF, "3 1 O 1* 2"},
      {Slots(2, 2, 2, 2) | All, 0, 0xFF, "2"},
      {Slots(0, 3, 2, 1) | All, 0, 0xFF, "O 3 2 1"},          // objects rear-most: no pass
      {Slots(3, 2, 0, 1) | All, 1, 0xFF, "3 2 O 1"},
      {Slots(3, 2, 0, 1) | All, 2, 0xFF, "3 2 O 1"},
      {Slots(3, 2, 0, 1) | All, 3, 0xFF, "3 2 O 1"},
      {Slots(3, 2, 0, 1) | All, 0, 0xFE, "3 2 2* 1"},         // no objects, the pass still runs
      {Slots(1, 2, 0, 2) | All, 0, 0xFF, "1 O 2"},            // slot behind dropped
      {Slots(3, 2, 0, 1) | 0x000A, 0, 0xFF, "3 O 1"},         // slot behind disabled
      {Slots(3, 2, 0, 1) | All, 0, 0xF9, "3 O"},              // front-end mask: scroll1, scroll2 off
  };
  for (const Case& c : cases) {
    bCpsQuirkMercs = c.quirk == 1;
    bCpsQuirkSf2jc = c.quirk == 2;
    bCpsQuirkQad = c.quirk == 3;
    nEmuLayerMask = c.layerMask;
    EXPECT_EQ(Cps1(c.word), c.drawn) << std::hex << c.word << " quirk " << c.quirk;
    EXPECT_EQ(nCpsTilePass, 0);
    EXPECT_EQ(pCpsScroll2Map, nullptr);
  }
}

TEST_F(DrawTest, Cps2LevelsAgainstTheLayers) {
  // Only scroll2, level 3: objects 0-3 before it, 4-7 after.
  EXPECT_EQ(Cps2(Slots(2, 2, 2, 2) | All, 0x0300), "O0-3 2@0-224 O4-7");
  // Scroll1 in front of scroll2 at 0x0750: scroll2 lowered to 5.
  EXPECT_EQ(Cps2(Slots(3, 0, 2, 1) | All, 0x0750), "O0-0 3@0-224 O1-5 2@0-224 1@0-224 O6-7");
  // Levels never rise from front to rear; objects levels are all drawn.
  EXPECT_EQ(Cps2(Slots(1, 2, 3, 0) | All, 0x1270), "O0-0 O1-1 1@0-224 2@0-224 3@0-224 O2-7");
  nEmuLayerMask = 0xFE;
  EXPECT_EQ(Cps2(Slots(3, 0, 2, 1) | All, 0x0750), "3@0-224 2@0-224 1@0-224");
}

TEST_F(DrawTest, Cps2DrawsEveryRecordedSplitWithItsOwnLines) {
  for (int s = 0; s < 11; ++s) {
    ram.SetReg(s, 0x66, Slots(0, 0, 0, 1) | All);
    ram.SetFrg(s, 4, 0);
    ram.SetFrg(s, 5, 0x10);
  }
  nCpsBoardGen = 2;
  for (int i = 1; i <= 10; ++i) nCpsSplitLine[i] = 20 * i;
  CpsComposeCps2();
  EXPECT_EQ(trace,
            "O0-0 O1-1 1@0-20 1@20-40 1@40-60 1@60-80 1@80-100 1@100-120 1@120-140 1@140-160 1@160-180 1@180-200 "
            "1@200-224 O2-7");
  // A split list ends at its first zero entry.
  nCpsSplitLine[3] = 0;
  trace.clear();
  CpsComposeCps2();
  EXPECT_EQ(trace, "O0-0 O1-1 1@0-20 1@20-40 1@40-224 O2-7");
  // Lines from a damaged state stay inside the picture.
  nCpsSplitLine[1] = 500;
  nCpsSplitLine[2] = -7;
  trace.clear();
  CpsComposeCps2();
  EXPECT_EQ(trace, "O0-0 O1-1 1@0-224 1@224-224 1@0-224 O2-7");
}

TEST_F(DrawTest, MapBasesInsideVideoRamOnly) {
  nCpsBoardGen = 1;
  struct Case {
    uint16_t base;
    int result;
  };
  for (const Case c : {Case{0x8FFF, 1}, Case{0x9000, 0}, Case{0x92FF, 0}, Case{0x9300, 1}}) {
    for (int reg : {0x02, 0x04, 0x06}) ram.SetReg(0, reg, c.base);
    lastMap = nullptr;
    EXPECT_EQ(CpsScroll1Setup(0), c.result) << std::hex << c.base;
    EXPECT_EQ(CpsScroll3Setup(0), c.result);
    EXPECT_EQ(CpsScroll2Setup(0), c.result);
    EXPECT_EQ(pCpsScroll2Map != nullptr, c.result == 0);
    if (c.base == 0x92FF) {
      EXPECT_EQ(reinterpret_cast<const uint8_t*>(lastMap), pCpsVideoRam + 0x2C000);
    }
  }
  ram.SetReg(0, 0x04, 0x9040);
  ram.SetReg(0, 0x22, 1);
  for (const Case c : {Case{0x8FFF, 1}, Case{0x92FF, 0}, Case{0x9300, 1}}) {
    ram.SetReg(0, 0x08, c.base);
    CpsScroll2Setup(0);
    EXPECT_EQ(pCpsRowScroll != nullptr, c.result == 0) << std::hex << c.base;
  }
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(pCpsRowScroll), nullptr);
}

}  // namespace
