// Golden frames: a 68000 program (tests/fixtures/toaplan/gp9001_scene.s)
// writes a scene through the GP9001 port, the palette and the text layer's
// map; the test starts the engine on it and compares each redraw with its PNG,
// normal and turned (with the text layer).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "cpu/m68000/m68k.h"
#include "support/fixtures.h"
#include "support/png_golden.h"
#include "toa_rig.h"

namespace {

using namespace toatest;

struct Glyph {
  char c;
  const char* rows[7];
};
constexpr Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
};

const Glyph& GlyphOf(char c) {
  for (const Glyph& g : kFont) {
    if (g.c == c) return g;
  }
  return kFont[0];
}

// Pens of a w x h image, row-major, into packed cells first, first + 1, ...
// (row by row of cells, as tiles and sprites read them).
void PutImage(std::vector<uint8_t>& gfx, int first, int w, int h, const std::vector<uint8_t>& pens) {
  for (int cr = 0; cr < h / 8; ++cr) {
    for (int ck = 0; ck < w / 8; ++ck) {
      uint8_t cell[64];
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) cell[y * 8 + x] = pens[static_cast<std::size_t>((cr * 8 + y) * w + ck * 8 + x)];
      }
      PutCell(gfx.data() + 32 * static_cast<std::size_t>(first + cr * (w / 8) + ck), cell);
    }
  }
}

// A glyph drawn into a pen image at (ox, oy), scaled, with a shadow.
void DrawGlyph(std::vector<uint8_t>& pens, int w, const Glyph& g, int ox, int oy, int scale, uint8_t fill,
               uint8_t shadow) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 5; ++x) {
        if (g.rows[y][x] != '#') continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            const int px = ox + x * scale + sx + (pass ? 0 : 1), py = oy + y * scale + sy + (pass ? 0 : 1);
            pens[static_cast<std::size_t>(py * w + px)] = pass ? fill : shadow;
          }
        }
      }
    }
  }
}

std::vector<uint8_t> MakeGfx() {
  std::vector<uint8_t> gfx(0x200 * 32, 0);
  // Tile 1: opaque, border pen 1, inside pen 2, a diagonal in pen 3 and a corner mark.
  std::vector<uint8_t> t(256);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t p = 2;
      if (x == y) p = 3;
      if (x < 4 && y < 4) p = 4;
      if (x == 0 || y == 0 || x == 15 || y == 15) p = 1;
      t[static_cast<std::size_t>(y * 16 + x)] = p;
    }
  }
  PutImage(gfx, 4, 16, 16, t);
  // Tiles 2-5: the glyphs T, O, A, P, twice as large, transparent around them.
  const char tiles[] = "TOAP";
  for (int k = 0; k < 4; ++k) {
    std::vector<uint8_t> g(256, 0);
    DrawGlyph(g, 16, GlyphOf(tiles[k]), 2, 1, 2, 6, 13);
    PutImage(gfx, 8 + 4 * k, 16, 16, g);
  }
  // Tile 6: a ring with a dot at its top left.
  std::vector<uint8_t> r(256, 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int d = (2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15);
      if (d >= 120 && d <= 196) r[static_cast<std::size_t>(y * 16 + x)] = 5;
    }
  }
  r[3 * 16 + 3] = r[3 * 16 + 4] = r[4 * 16 + 3] = 7;
  PutImage(gfx, 24, 16, 16, r);
  // Sprite cells 0x100-0x103: a large R, which shows every flip.
  std::vector<uint8_t> s(256, 0);
  DrawGlyph(s, 16, GlyphOf('R'), 2, 1, 2, 7, 1);
  PutImage(gfx, 0x100, 16, 16, s);
  // Cells 0x110-0x113: a bar of every pen, with holes.
  std::vector<uint8_t> b(32 * 8, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 32; ++x) b[static_cast<std::size_t>(y * 32 + x)] = (x + y) % 7 == 0 ? 0 : static_cast<uint8_t>(1 + x / 2 % 15);
  }
  PutImage(gfx, 0x110, 32, 8, b);
  return gfx;
}

// Text cells in their own format (high nibble left): the glyph in pen 1 with a shadow in pen 8.
std::vector<uint8_t> MakeTextGfx() {
  std::vector<uint8_t> gfx(32 * 1024, 0);
  for (const Glyph& g : kFont) {
    std::vector<uint8_t> pens(64, 0);
    DrawGlyph(pens, 8, g, 1, 0, 1, 1, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; x += 2) {
        gfx[static_cast<std::size_t>(32 * g.c + 4 * y + x / 2)] =
            static_cast<uint8_t>(pens[static_cast<std::size_t>(y * 8 + x)] << 4 | pens[static_cast<std::size_t>(y * 8 + x + 1)]);
      }
    }
  }
  return gfx;
}

uint32_t Hook32(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

void PortWriteWord(uint32_t a, uint32_t v) {
  switch (a & 0xE) {
    case 0x0: GP9001PortSetAddress(0, v); break;
    case 0x4:
    case 0x6: GP9001PortWrite(0, v); break;
    case 0x8: GP9001PortSetRegIndex(0, v); break;
    case 0xC: GP9001PortWriteReg(0, v); break;
    default: break;
  }
}

uint32_t PortReadWord(uint32_t a) {
  if ((a & 0xE) == 0x4) return GP9001PortRead(0);
  if ((a & 0xE) == 0x6) return GP9001PortReadNext(0);
  return 0;
}

class ToaGolden : public ::testing::Test {
 protected:
  void TearDown() override {
    ToaTextStop();
    GP9001Stop();
    pEmuColourHook = EmuDefaultColourHook;
    pToaPaletteOut = nullptr;
    pToaPaletteRam = nullptr;
    pToaTextGfx = nullptr;
    pToaTextRam = pToaTextScrollRam = nullptr;
    pGP9001Gfx[0] = nullptr;
    pGP9001Vram[0] = pGP9001RegFile[0] = nullptr;
    nGP9001GfxSize[0] = 0;
    bToaRotated = 0;
  }

  // Runs the scene program and starts the engine; false when it was not built.
  bool Run(bool turned) {
    std::vector<uint8_t> program = zvtest::ReadFixture("gp9001_scene.swap");
    if (program.empty()) return false;
    program.resize(0x800);
    std::vector<uint8_t> work(0x10000, 0);
    EXPECT_EQ(M68kInit(1), 0);
    M68kOpen(0);
    M68kMap(program.data(), 0, 0x7FF, M68kMapRom);
    M68kMap(palRam.data(), 0x400000, 0x400FFF, M68kMapRead | M68kMapWrite);
    M68kMap(textRam.data(), 0x500000, 0x500FFF, M68kMapRead | M68kMapWrite);
    M68kMap(scrollRam.data(), 0x502000, 0x5023FF, M68kMapRead | M68kMapWrite);
    M68kMap(work.data(), 0xFF0000, 0xFFFFFF, M68kMapRam);
    pM68kMap->pWriteWord = PortWriteWord;
    pM68kMap->pReadWord = PortReadWord;
    M68kReset();
    M68kRun(400000);
    M68kClose();
    M68kExit();

    pGP9001Gfx[0] = gfx.data();
    nGP9001GfxSize[0] = static_cast<int32_t>(gfx.size());
    bToaRotated = turned;
    EXPECT_EQ(GP9001Start(1), 0);
    pToaPaletteRam = palRam.data();
    pToaPaletteOut = palOut.data();
    nToaPaletteSize = 0x800;
    pEmuColourHook = Hook32;
    ToaPaletteConvert();  // the previous redraw's conversion
    pToaTextGfx = textGfx.data();
    pToaTextRam = textRam.data();
    pToaTextScrollRam = scrollRam.data();
    ToaTextStart();
    return true;
  }

  zvtest::RgbImage Redraw(bool turned) {
    Frame f(4, turned);
    f.Install();
    ToaScreenFill();
    GP9001Paint();
    if (turned) ToaTextPaint();
    ToaPaletteConvert();
    EXPECT_TRUE(f.GuardsIntact());
    zvtest::RgbImage img;
    img.width = turned ? 240 : 320;
    img.height = turned ? 320 : 240;
    for (int i = 0; i < 76800; ++i) {
      uint32_t v;
      std::memcpy(&v, f.Data() + 4 * i, 4);
      img.rgb.push_back(static_cast<uint8_t>(v >> 16));
      img.rgb.push_back(static_cast<uint8_t>(v >> 8));
      img.rgb.push_back(static_cast<uint8_t>(v));
    }
    return img;
  }

  std::vector<uint8_t> gfx = MakeGfx();
  std::vector<uint8_t> textGfx = MakeTextGfx();
  std::vector<uint16_t> vram = std::vector<uint16_t>(0x2000 + 0x100, 0);
  std::vector<uint16_t> palRam = std::vector<uint16_t>(0x800, 0);
  std::vector<uint32_t> palOut = std::vector<uint32_t>(0x800, 0);
  std::vector<uint16_t> textRam = std::vector<uint16_t>(0x800, 0);
  std::vector<uint16_t> scrollRam = std::vector<uint16_t>(0x200, 0);

  void SetUp() override {
    pGP9001Vram[0] = vram.data();
    pGP9001RegFile[0] = vram.data() + 0x2000;
  }
};

TEST_F(ToaGolden, TilesSpritesAndPalette) {
  if (!Run(false)) GTEST_SKIP() << "the 68000 test programs were not built";
  EXPECT_EQ(vram[0x2000 + 2], 479);  // the registers arrived through the port
  EXPECT_EQ(zvtest::CompareGolden(ZV_GOLDEN_DIR, ZV_GOLDEN_OUT, "gp9001_scene", Redraw(false)), "");
}

TEST_F(ToaGolden, TurnedWithTheTextLayer) {
  if (!Run(true)) GTEST_SKIP() << "the 68000 test programs were not built";
  EXPECT_EQ(zvtest::CompareGolden(ZV_GOLDEN_DIR, ZV_GOLDEN_OUT, "gp9001_scene_turned", Redraw(true)), "");
}

}  // namespace
