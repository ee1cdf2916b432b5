// The graphics ROM loaders against the kit's encoders, and on ROMs that are
// short, odd, longer than their region or missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_gfx_load.h"
#include "core/emu.h"
#include "support/cps_gfx_encode.h"
#include "support/output_hash.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace {

using zvtest::CpsRom;

// A set whose ROM table each test writes: graphics ROMs of any length.
std::vector<uint32_t> gRomLens;

int RomInfo(EmuRomInfo* out, unsigned i) {
  if (i >= gRomLens.size()) return 1;
  if (out) {
    out->nLen = gRomLens[i];
    out->nCrc = 0;
    out->nType = EmuRomGraphics;
  }
  return 0;
}

const EmuDriver kGfx{"tgfx", "Graphics test", "", "Capcom", "CPS1", "1990", nullptr, nullptr, EmuFlagWorking, 2, 0,
                     nullptr, RomInfo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, 384, 224, 4, 3};

class CpsGfxLoad : public ::testing::Test {
 protected:
  zvtest::DriverListScope scope{{&kGfx}};
  zvtest::RomImages roms;
  void SetUp() override { zvtest::SelectDriver("tgfx"); }
  void TearDown() override {
    CpsEngineFree();
    nCpsBoardGen = nCpsGfxSize = nCpsProgramSize = 0;
    gRomLens.clear();
  }
  // A block whose graphics region is gfx bytes, followed by a program region
  // that no loader may touch.
  static void Block(int gfx) {
    nCpsBoardGen = 1;
    nCpsGfxSize = gfx;
    nCpsProgramSize = 0x1000;
    ASSERT_EQ(CpsEngineAlloc(), 0);
  }
  void Serve(int first, const std::vector<CpsRom>& images) {
    for (std::size_t k = 0; k < images.size(); ++k) {
      const unsigned i = static_cast<unsigned>(first) + static_cast<unsigned>(k);
      if (gRomLens.size() <= i) gRomLens.resize(i + 1, 0);
      gRomLens[i] = static_cast<uint32_t>(images[k].size());
      roms.Set(static_cast<int>(i), images[k]);
    }
  }
  static std::vector<uint8_t> Region() { return {pCpsGfx, pCpsGfx + CpsGfxRegionSize()}; }
  static bool ProgramUntouched() {
    for (int i = 0; i < nCpsProgramSize; ++i) {
      if (pCpsProgram[i]) return false;
    }
    return true;
  }
};

std::vector<uint8_t> RandomRegion(std::size_t size, uint32_t seed) {
  zvtest::Lcg lcg{seed};
  std::vector<uint8_t> r(size);
  for (auto& b : r) b = static_cast<uint8_t>(lcg.Next());
  return r;
}

struct RoundTrip {
  const char* name;
  int gfx;        // region size
  int image;      // bytes of region the encoder describes
  int first;      // first ROM index
  std::function<std::vector<CpsRom>(std::span<const uint8_t>)> encode;
  int (*load)(uint8_t*, int);
};

TEST_F(CpsGfxLoad, EveryLoaderUndoesItsEncoderOnRandomTiles) {
  const RoundTrip cases[] = {
      {"Wide4", 0x40000, 0x40000, 3, zvtest::CpsGfxEncodeWide4, CpsGfxLoadWide4},
      {"Narrow8", 0x20000, 0x20000, 1, zvtest::CpsGfxEncodeNarrow8, CpsGfxLoadNarrow8},
      {"Split2", 0x800000, 0x400000, 0, zvtest::CpsGfxEncodeSplit2, CpsGfxLoadSplit2},
      {"Quarters", 0x400000, 0x400000, 2, zvtest::CpsGfxEncodeQuarters, CpsGfxLoadQuarters},
      {"Cps2", 0x400000, 0x400000, 5, zvtest::CpsGfxEncodeCps2, CpsGfxLoadCps2},
  };
  uint32_t seed = 1;
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    Block(c.gfx);
    const std::vector<uint8_t> want = RandomRegion(static_cast<std::size_t>(c.image), seed++);
    Serve(c.first, c.encode(want));
    EXPECT_EQ(c.load(pCpsGfx, c.first), 0);
    const std::vector<uint8_t> got = Region();
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
    if (std::string(c.name) == "Split2") {
      // The ROMs' second MB once more, in the left words of the next 4 MB only.
      for (std::size_t row = 0; row < 0x80000; row += 997) {
        for (int x = 0; x < 16; ++x) {
          const int again = zvtest::CpsGfxPen(got, 0x80000 + row, x);
          ASSERT_EQ(again, x < 8 ? zvtest::CpsGfxPen(want, row, x + 8) : 0) << "row " << row << " x " << x;
        }
      }
    }
    EXPECT_TRUE(ProgramUntouched());
    TearDown();
  }
}

TEST_F(CpsGfxLoad, TilesDescribedAsPensComeBackAsTheSamePens) {
  Block(0x4000);
  std::vector<uint8_t> image(0x4000);
  zvtest::Lcg lcg{7};
  std::vector<std::pair<std::size_t, int>> tiles = {{0x000, 16}, {0x800, 32}, {0x1000, 8}, {0x1004, 8}};
  std::vector<std::vector<uint8_t>> pens;
  for (auto [address, size] : tiles) {
    std::vector<uint8_t> p(static_cast<std::size_t>(size * size));
    for (auto& v : p) v = static_cast<uint8_t>(lcg.Below(16));
    zvtest::CpsGfxPutTile(image, address, size, p);
    pens.push_back(p);
  }
  Serve(0, zvtest::CpsGfxEncodeWide4(image));
  CpsGfxLoadWide4(pCpsGfx, 0);
  const std::vector<uint8_t> got = Region();
  for (std::size_t t = 0; t < tiles.size(); ++t) {
    EXPECT_EQ(zvtest::CpsGfxGetTile(got, tiles[t].first, tiles[t].second), pens[t]) << "tile " << t;
  }
}

TEST_F(CpsGfxLoad, PlaneBitsAreStoredInverted) {
  Block(0x100);
  // ROM n holds planes 0-1 of the left words; n+1..n+3 are all 0xFF.
  struct Case {
    uint8_t b0, b1;   // first two bytes of ROM n
    uint32_t left;    // left word of row 0
  } cases[] = {{0xFF, 0xFF, 0x00000000}, {0x00, 0x00, 0x33333333}, {0x7F, 0xFF, 0x10000000},
               {0xFF, 0x7F, 0x20000000}, {0xFE, 0xFF, 0x00000001}};
  for (const Case& c : cases) {
    std::fill(pCpsGfx, pCpsGfx + 0x100, 0);
    CpsRom first(0x10, 0xFF);
    first[0] = c.b0;
    first[1] = c.b1;
    Serve(0, {first, CpsRom(0x10, 0xFF), CpsRom(0x10, 0xFF), CpsRom(0x10, 0xFF)});
    CpsGfxLoadWide4(pCpsGfx, 0);
    uint32_t left, right;
    std::memcpy(&left, pCpsGfx, 4);
    std::memcpy(&right, pCpsGfx + 4, 4);
    EXPECT_EQ(left, c.left) << std::hex << int{c.b0} << " " << int{c.b1};
    EXPECT_EQ(right, 0u);
  }
  // ROM n+1 all 0x00: planes 2 and 3 in every pixel of the left words.
  std::fill(pCpsGfx, pCpsGfx + 0x100, 0);
  Serve(0, {CpsRom(0x10, 0xFF), CpsRom(0x10, 0x00), CpsRom(0x10, 0xFF), CpsRom(0x10, 0xFF)});
  CpsGfxLoadWide4(pCpsGfx, 0);
  for (std::size_t row = 0; row < 8; ++row) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(zvtest::CpsGfxPen(Region(), row, x), x < 8 ? 12 : 0);
  }
}

TEST_F(CpsGfxLoad, AnOddLengthRomsLastByteIsNeverMerged) {
  Block(0x100);
  // Pairs: 3 bytes are one step. Single planes: 3 bytes are two steps.
  Serve(0, {CpsRom(3, 0x00)});
  EXPECT_EQ(CpsGfxMergePlanes(pCpsGfx, 0, true, 0), 0);
  EXPECT_EQ(CpsGfxMergePlanes(pCpsGfx + 4, 0, false, 0), 0);
  const std::vector<uint8_t> got = Region();
  EXPECT_EQ(zvtest::CpsGfxPen(got, 0, 0), 3);
  EXPECT_EQ(zvtest::CpsGfxPen(got, 1, 0), 0);
  EXPECT_EQ(zvtest::CpsGfxPen(got, 0, 8), 1);
  EXPECT_EQ(zvtest::CpsGfxPen(got, 1, 8), 1);
  EXPECT_EQ(zvtest::CpsGfxPen(got, 2, 8), 0);
}

TEST_F(CpsGfxLoad, Cps2ConvertsWhole512KbBlocksOnly) {
  Block(0x400000);
  // 768 KB of 0x00 bytes: the first block sets every plane pair it covers,
  // the 256 KB tail gives nothing.
  Serve(0, {CpsRom(0xC0000, 0x00)});
  EXPECT_EQ(CpsGfxMergeCps2(pCpsGfx, 0, 0), 0);
  const std::vector<uint8_t> got = Region();
  for (std::size_t row : {std::size_t{0}, std::size_t{0x1FFFF}, std::size_t{0x20000}, std::size_t{0x3FFFF}}) {
    EXPECT_EQ(zvtest::CpsGfxPen(got, row, 0), 3) << row;
  }
  EXPECT_EQ(zvtest::CpsGfxPen(got, 0x40000, 0), 0);
  EXPECT_TRUE(std::all_of(got.begin() + 0x200000, got.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(CpsGfxLoad, StarsAreTheEvenBytesOfTheFirstAndThirdRom) {
  Block(0x4000);
  std::vector<uint8_t> stars = RandomRegion(8192, 3);
  std::vector<CpsRom> images(3, CpsRom(0x4000, 0xEE));
  zvtest::CpsStarEncode(images[0], images[2], stars);
  Serve(0, images);
  EXPECT_EQ(CpsStarLoad(pCpsGfx + 0x1000, 0), 0);
  EXPECT_TRUE(std::equal(stars.begin(), stars.end(), pCpsGfx + 0x1000));
  EXPECT_TRUE(std::all_of(pCpsGfx, pCpsGfx + 0x1000, [](uint8_t b) { return b == 0; }));
}

TEST_F(CpsGfxLoad, ShortOrMissingStarRomsLeaveTheRestAsItWas) {
  Block(0x4000);
  std::fill(pCpsGfx, pCpsGfx + 0x4000, 0x77);
  CpsRom shortRom(0x101);  // bytes 0, 2, ... 0x100: 129 star bytes
  for (std::size_t i = 0; i < shortRom.size(); ++i) shortRom[i] = static_cast<uint8_t>(i);
  Serve(0, {shortRom, CpsRom(0x2000), CpsRom(0x2000)});
  roms.Remove(2);  // the third ROM is missing
  EXPECT_EQ(CpsStarLoad(pCpsGfx, 0), 0);
  for (int k = 0; k < 4096; ++k) {
    ASSERT_EQ(pCpsGfx[k], k <= 0x80 ? static_cast<uint8_t>(2 * k) : 0x77) << k;
    ASSERT_EQ(pCpsGfx[4096 + k], 0x77) << k;
  }
}

TEST_F(CpsGfxLoad, ConversionStaysInsideTheRegionAndTheRoms) {
  // Each call would reach past the 64 KB region or past its ROMs; the
  // sanitizer build checks every byte it touches.
  struct Case {
    const char* what;
    std::vector<uint32_t> lens;
    int (*load)(uint8_t*, int);
    int destOffset;
  } cases[] = {
      {"Wide4 ROMs larger than the region", {0x10000, 0x10000, 0x10000, 0x10000}, CpsGfxLoadWide4, 0},
      {"Wide4 at the region's last row", {0x100, 0x100, 0x100, 0x100}, CpsGfxLoadWide4, 0xFFF8},
      {"Narrow8 ROMs larger than the region", std::vector<uint32_t>(8, 0x4000), CpsGfxLoadNarrow8, 0x8000},
      {"Split2 ROMs shorter than 1 MB", {0x1000, 0x1000}, CpsGfxLoadSplit2, 0},
      {"Split2 ROMs reaching past the region", {0x180000, 0x180000}, CpsGfxLoadSplit2, 0},
      {"Quarters of short ROMs", {0x1001, 0x90000}, CpsGfxLoadQuarters, 0},
      {"Cps2 blocks past the region", {0x100000, 0x100000, 0x100000, 0x100000}, CpsGfxLoadCps2, 0},
      {"stars past the region", {0x2000, 0x2000, 0x2000}, CpsStarLoad, 0xF000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Block(0x10000);
    std::vector<CpsRom> images;
    for (uint32_t len : c.lens) images.emplace_back(len, 0x00);
    Serve(0, images);
    EXPECT_EQ(c.load(pCpsGfx + c.destOffset, 0), 0);
    EXPECT_TRUE(ProgramUntouched());
    TearDown();
  }
}

TEST_F(CpsGfxLoad, AMissingRomChangesNothingAndTheLoaderGoesOn) {
  Block(0x1000);
  Serve(0, {CpsRom(0x100, 0x00), CpsRom(0x100, 0x00), CpsRom(0x100, 0x00), CpsRom(0x100, 0x00)});
  roms.Remove(1);
  EXPECT_EQ(CpsGfxMergePlanes(pCpsGfx, 1, true, 2), 1);
  EXPECT_EQ(CpsGfxMergeUpper(pCpsGfx, 1, true, 2), 1);
  EXPECT_EQ(CpsGfxMergeCps2(pCpsGfx, 1, 2), 1);
  // The quarter merge loads both ROMs before it writes: the second missing
  // leaves the first unmerged too.
  EXPECT_EQ(CpsGfxMergeQuarter(pCpsGfx, 0, true, 0), 1);
  EXPECT_TRUE(std::all_of(pCpsGfx, pCpsGfx + 0x1000, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(CpsGfxLoadWide4(pCpsGfx, 0), 0);
  // Planes 2-3 of the left words stay 0 (as if the ROM held only 0xFF).
  const std::vector<uint8_t> got = Region();
  EXPECT_EQ(zvtest::CpsGfxPen(got, 0, 0), 3);
  EXPECT_EQ(zvtest::CpsGfxPen(got, 0, 8), 15);
  // A ROM past the driver's table, and a destination outside the region.
  EXPECT_EQ(CpsGfxMergePlanes(pCpsGfx, 9, true, 0), 1);
  uint8_t outside[8] = {};
  EXPECT_EQ(CpsGfxMergePlanes(outside, 0, true, 0), 0);
  EXPECT_TRUE(std::all_of(std::begin(outside), std::end(outside), [](uint8_t b) { return b == 0; }));
}

TEST_F(CpsGfxLoad, WithoutABlockNothingIsWritten) {
  Serve(0, {CpsRom(0x100, 0x00), CpsRom(0x100, 0x00), CpsRom(0x100, 0x00), CpsRom(0x100, 0x00)});
  uint8_t buffer[0x400] = {};
  EXPECT_EQ(CpsGfxLoadWide4(buffer, 0), 0);
  EXPECT_EQ(CpsStarLoad(buffer, 0), 0);
  EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](uint8_t b) { return b == 0; }));
}

}  // namespace
