// The tile-layer engine with the sprite engine, against the reference
// compositor: flat layers of both tile sizes, row scroll, row select, the
// layer mask and switches, offsets, the tile bank and the sprite bands; and
// the engine's bookkeeping (line-effect counts, band merging, fill, areas).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "cave_compose_ref.h"
#include "cave_rig.h"
#include "core/emu.h"
#include "support/area_spy.h"

namespace {

using namespace cavetest;

constexpr int kSpriteGfx = 1 << 20;

// The memory of one scene: tile RAM and graphics of up to four layers,
// sprite RAM of two banks and sprite graphics.
struct Scene {
  std::vector<uint16_t> tileRam[4];
  std::vector<uint8_t> tileGfx[4];
  std::vector<uint16_t> spriteRam = std::vector<uint16_t>(2 * 0x2000);
  std::vector<uint8_t> spriteGfx = std::vector<uint8_t>(kSpriteGfx);
  // The same sprites as in spriteRam, in the form the reference reads; AddSprite writes both, so
  // that the two stay in step.
  std::vector<RefSprite> sprites;
  ComposeInputs in;

  // The engine's globals are pointed into this object's vectors, so a Scene has to outlive every
  // paint that uses it.
  explicit Scene(Random& rnd) {
    for (size_t i = 0; i < spriteGfx.size(); ++i) spriteGfx[i] = rnd.Below(5) < 2 ? 0 : 1 + rnd.Below(255);
    pCaveSpriteGfx = spriteGfx.data();
    pCaveSpriteRam = spriteRam.data();
    nCaveSpriteRamBanks = 2;
    CaveSpritesStart(0, kSpriteGfx);
  }

  // Graphics of cells cells, some of them empty, and a random map.
  void StartLayer(Random& rnd, int k, int cells, int shift, int base) {
    tileGfx[k].assign(static_cast<size_t>(cells) * 64, 0);
    for (int n = 0; n < cells; ++n) {
      // Cells 3, 10, 17 and so on stay all zero, which gives the engine wholly transparent cells
      // among the random ones.
      if (n % 7 == 3) continue;  // empty cells
      // Pens stay below 16, so a pen does not run into the next colour even with the smallest
      // palette shift used here, 4.
      for (int i = 0; i < 64; ++i) tileGfx[k][n * 64 + i] = rnd.Below(5) < 2 ? 0 : 1 + rnd.Below(15);
    }
    tileRam[k].assign(0x4000, 0);
    // Random words give tile numbers, colours and priorities, and also fill the line table that
    // row scroll and row select read.
    for (auto& w : tileRam[k]) w = static_cast<uint16_t>(rnd.Next());
    pCaveTileGfx[k] = tileGfx[k].data();
    pCaveTileRam[k] = tileRam[k].data();
    // A failed assertion leaves only this function: in.cells[k] then stays 0 and the reference
    // skips the layer.
    ASSERT_EQ(CaveLayerStart(k, cells * 64, shift, base), 0);
    in.cells[k] = cells;
  }

  // Priorities only from the given set (the attribute's top two bits).
  void LimitPriorities(int k, std::initializer_list<int> allowed, Random& rnd) {
    std::vector<int> p(allowed);
    // Entries are two words and the priority is in the first, hence the step of 2. Words 0x800 to
    // 0xFFF are passed over because the line table starts there, and its first words are scroll
    // values, not attributes.
    for (size_t i = 0; i < tileRam[k].size(); i += 2) {
      if (k >= 0 && (i < 0x800 || i >= 0x1000))
        tileRam[k][i] = static_cast<uint16_t>((tileRam[k][i] & 0x3FFF) | p[rnd.Below(static_cast<int>(p.size()))] << 14);
    }
  }

  void AddSprite(const RefSprite& s, int bank = 0) {
    // The list's length picks the next eight-word entry, so both lists keep the same order, which
    // decides the sprite on top.
    uint16_t* e = spriteRam.data() + bank * 0x2000 + sprites.size() * 8;
    // Band 2, colour 3, code 100 and no flips give 0x0320 here and 0x0064 in the next word; a 64 x
    // 64 size gives 0x0404 in e[4]. Codes must stay below 0x40000, or their high bits would run
    // into the flip bits, and sizes must be multiples of 16.
    e[0] = static_cast<uint16_t>((s.code >> 16) | (s.flipY ? 4 : 0) | (s.flipX ? 8 : 0) | s.band << 4 | s.colour << 8);
    e[1] = static_cast<uint16_t>(s.code);
    e[2] = static_cast<uint16_t>(s.x);
    e[3] = static_cast<uint16_t>(s.y);
    e[4] = static_cast<uint16_t>((s.w / 16) << 8 | (s.h / 16));
    sprites.push_back(s);
  }

  void RandomSprites(Random& rnd, int count) {
    for (int i = 0; i < count; ++i) {
      RefSprite s{};
      s.w = 16 * (1 + rnd.Below(8));
      s.h = 16 * (1 + rnd.Below(8));
      // About one sprite in four starts at or beyond the left edge: a width of 64 gives 961 to
      // 1024, which means -63 to 0. The rest start between -5 and 324. The mask below folds these
      // into 10 bits, so -5 becomes 1019 and 1024 becomes 0.
      s.x = rnd.Below(4) == 0 ? 1024 - rnd.Below(s.w) : rnd.Below(330) - 5;
      s.y = rnd.Below(4) == 0 ? 1024 - rnd.Below(s.h) : rnd.Below(240);
      s.x &= 0x3FF;
      s.y &= 0x3FF;
      s.band = rnd.Below(4);
      s.colour = rnd.Below(64);
      s.flipX = rnd.Below(2);
      s.flipY = rnd.Below(2);
      // The largest sprite, 128 x 128, takes 64 blocks of 256 bytes; keeping the code below 4096 -
      // 64 stops any sprite from running past the graphics.
      s.code = static_cast<uint32_t>(rnd.Below(kSpriteGfx / 256 - 64));
      AddSprite(s);
    }
  }

  // Builds the sprite list, paints and compares with the reference.
  void Check(VideoRig& rig, const std::string& what) {
    // The list must be built from sprite RAM before the paint. The reference draws on a copy of
    // the cleared frame, so pixels that neither side covers compare equal.
    pCaveSpriteListBuilder();
    rig.Clear();
    std::vector<uint8_t> want = rig.Frame();
    Compose(in, sprites, kSpriteGfx, want, rig.Bpp());
    CaveLayersPaint(in.lineEffects);
    int bad = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        const size_t o = (static_cast<size_t>(y) * 320 + x) * rig.Bpp();
        if (std::equal(want.begin() + o, want.begin() + o + rig.Bpp(), rig.Frame().begin() + o)) continue;
        if (bad++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    // One expectation for the whole picture: a bad scene gives a single message with its first
    // wrong pixel, not one for each of 76800 pixels.
    EXPECT_EQ(bad, 0) << what << ": first difference at " << firstX << "," << firstY;
  }
};

// set runs on a new Scene before Check; it starts layers, writes registers and may change the
// engine's globals.
struct SceneCase {
  const char* name;
  std::function<void(Scene&, Random&)> set;
};

// As the reference reads them, w0 is X with 0x4000 for row scroll; w1 is Y with 0x2000 for 16x16
// tiles and 0x4000 for row select; w2 is the layer priority with 0x10 to switch the layer off.
void Set(int k, int w0, int w1, int w2) {
  CaveTileReg[k][0] = w0;
  CaveTileReg[k][1] = w1;
  CaveTileReg[k][2] = w2;
}

TEST(CaveLayers, ScenesMatchTheReferenceCompositor) {
  const SceneCase cases[] = {
      {"flat 8x8, 8x8 and 16x16 layers with sprites",
       [](Scene& s, Random& r) {
         // The shifts 8, 4 and 6 give colours of 256, 16 and 64 pens; with 6, only four of the
         // attribute's colour bits count.
         s.StartLayer(r, 0, 512, 8, 0x4000);
         s.StartLayer(r, 1, 256, 4, 0x4400);
         s.StartLayer(r, 2, 256, 6, 0x4C00);
         Set(0, 0x0123, 0x0045, 2);
         Set(1, 0x01F7, 0x01FF, 0);
         Set(2, 0x0033, 0x2101, 1);
         s.RandomSprites(r, 80);
       }},
      {"8x8 row scroll wrapping, over a flat 16x16 layer",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 256, 8, 0x4000);
         s.StartLayer(r, 1, 256, 8, 0x4000);
         Set(0, 0x4011, 0x0009, 1);
         Set(1, 0x0000, 0x2000, 0);
         // Moves the line lookup back by one: Y is 9 + 18 = 27, its low three bits are 3, so
         // screen row 0 reads entry 2.
         nCaveRowScrollAdjust = -1;
         s.RandomSprites(r, 30);
       }},
      {"16x16 row scroll",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 256, 8, 0x4000);
         s.StartLayer(r, 1, 256, 8, 0x4000);
         Set(0, 0x0005, 0x0003, 0);
         Set(1, 0x4107, 0x210B, 3);
         s.RandomSprites(r, 30);
       }},
      {"16x16 row select",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 2, 256, 8, 0x4000);
         // Row select looks lines up by the whole Y, not by its low bits: 0x31 + 18 = 67, less 1
         // for the adjustment, so screen row 0 reads entry 66.
         Set(2, 0x000F, 0x6031, 0);
         nCaveRowScrollAdjust = -1;
         s.RandomSprites(r, 30);
       }},
      {"16x16 row select with row scroll from the same entries",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 128, 8, 0x4000);
         s.StartLayer(r, 1, 256, 8, 0x4000);
         Set(0, 0x0002, 0x0001, 1);
         Set(1, 0x4100, 0x6000, 0);
         s.RandomSprites(r, 30);
       }},
      {"no line effects: every layer flat",
       [](Scene& s, Random& r) {
         s.in.lineEffects = 0;
         s.StartLayer(r, 0, 256, 8, 0x4000);
         s.StartLayer(r, 1, 256, 8, 0x4000);
         // The registers still ask for row scroll, and layer 1 for row select; with lineEffects 0
         // both sides have to ignore that.
         Set(0, 0x4011, 0x4009, 1);
         Set(1, 0x4100, 0x6000, 0);
       }},
      {"an 8x8 layer with row select only is flat",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 256, 8, 0x4000);
         Set(0, 0x0011, 0x4009, 0);
       }},
      {"a hidden 8x8 layer and a layer switched off move the later origins",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 256, 8, 0x4000);
         s.StartLayer(r, 1, 256, 8, 0x4000);
         s.StartLayer(r, 2, 256, 8, 0x4000);
         Set(0, 0x0000, 0x0000, 0);
         Set(1, 0x0000, 0x0000, 0x10);
         Set(2, 0x0000, 0x0000, 0);
         // Layer k is bit 8 >> k, so this hides layer 0, while 0x10 hides layer 1. Neither adds
         // its 8 pixels, so layer 2 has X = 2 - 10 = -8, or 504 modulo 512.
         nEmuLayerMask = 0xFF & ~8;
       }},
      {"screen offsets and X adjustment, sprites too",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 256, 8, 0x4000);
         s.StartLayer(r, 1, 256, 8, 0x4000);
         Set(0, 0x4033, 0x0100, 0);
         Set(1, 0x0044, 0x2005, 2);
         // Layer positions are modulo 512, so taking away 0x1FD (509) is the same as adding 3.
         nCaveXOffset = 0x1FD;
         nCaveYOffset = 0x0C;
         nCaveXAdjust = -1;
         s.RandomSprites(r, 40);
       }},
      {"sprite bands masked",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 0, 256, 8, 0x4000);
         Set(0, 0, 0, 0);
         s.RandomSprites(r, 60);
         // Band b is bit 8 >> b, so clearing 4 hides band 1.
         nEmuSpriteMask = 0xFF & ~4;
       }},
      {"sprites off with layer 3 through bit 0 of the layer mask",
       [](Scene& s, Random& r) {
         s.StartLayer(r, 1, 256, 8, 0x4000);
         Set(1, 0, 0x2000, 0);
         s.RandomSprites(r, 60);
         nEmuLayerMask = 0xFE;
       }},
  };
  for (int bpp : {2, 3, 4}) {
    // The seeds restart at each depth, so a case begins from the same seed at 2, 3 and 4 bytes a
    // pixel.
    uint32_t seed = 100;
    for (const SceneCase& c : cases) {
      VideoRig rig(bpp);
      Random rnd(seed++);
      FillPalette(rnd);
      Scene scene(rnd);
      c.set(scene, rnd);
      scene.Check(rig, std::string(c.name) + " at depth " + std::to_string(bpp));
      // Cases change these globals and leave them so; without the reset the next case would start
      // with their offsets.
      nCaveRowScrollAdjust = nCaveXAdjust = nCaveXOffset = nCaveYOffset = 0;
    }
  }
}

TEST(CaveLayers, TilePrioritiesAgainstBandsAndLayerPriorities) {
  VideoRig rig(4);
  Random rnd(9);
  FillPalette(rnd);
  Scene scene(rnd);
  scene.StartLayer(rnd, 0, 256, 8, 0x4000);
  scene.StartLayer(rnd, 1, 256, 8, 0x4000);
  // By the reference's key, layer 0 gets 28 or 44 and layer 1 gets 1 or 49. The 44 loses to 49
  // despite its higher layer priority, so tile priority has to be compared first.
  scene.LimitPriorities(0, {1, 2}, rnd);
  scene.LimitPriorities(1, {0, 3}, rnd);
  Set(0, 0, 0, 3);  // layer priority 3 ...
  Set(1, 0, 0, 0);  // ... under the priority-p+1 tiles of layer priority 0
  // One sprite for each band, at x 40, 100, 160 and 220; being 96 wide, neighbours overlap by 36
  // pixels, which tests list order across bands as well.
  for (int band = 0; band < 4; ++band)
    scene.AddSprite({40 + band * 60, 40, 96, 128, band, band + 1, false, false, 16u * band});
  scene.Check(rig, "priorities");
}

TEST(CaveLayers, TileBankChangesEightByEightCellsOnly) {
  VideoRig rig(4);
  Random rnd(11);
  FillPalette(rnd);
  Scene scene(rnd);
  // Reaches past 0x40000, so that the banked cells exist and the cell mask keeps the bank bit.
  constexpr int kCells = 0x41000;
  for (int k = 0; k < 2; ++k) {
    scene.tileGfx[k].assign(static_cast<size_t>(kCells) * 64, 0);
    scene.tileRam[k].assign(0x4000, 0);
    for (int i = 0; i < 64; ++i) {
      scene.tileGfx[k][5 * 64 + i] = 1;
      scene.tileGfx[k][20 * 64 + i] = static_cast<uint8_t>(i % 3);
      scene.tileGfx[k][(0x40005) * 64 + i] = 2;
      scene.tileGfx[k][(0x40014) * 64 + i] = 3;
    }
    // With tile 5 everywhere, the 8x8 layer shows cell 5, or 0x40005 with the bank on. The 16x16
    // layer shows cells 20 to 23 either way; cell 0x40014 holds another pen, so a bank wrongly
    // applied there would be seen.
    for (size_t i = 0; i < 0x4000; i += 2) scene.tileRam[k][i + 1] = 5;
    pCaveTileGfx[k] = scene.tileGfx[k].data();
    pCaveTileRam[k] = scene.tileRam[k].data();
    ASSERT_EQ(CaveLayerStart(k, kCells * 64, 8, 0x4000), 0);
    scene.in.cells[k] = kCells;
  }
  Set(0, 0, 0, 0);
  // Layer priority 1 puts the 16x16 layer in front; its cells 21 to 23 are empty, so layer 0 shows
  // through and both are checked in one picture.
  Set(1, 0, 0x2000, 1);
  nCaveTileBank = 1;
  scene.Check(rig, "bank on");
  nCaveTileBank = 0;
  scene.Check(rig, "bank off");
}

TEST(CaveLayers, LineEffectLayersClaimEveryPriorityUntilScanned) {
  VideoRig rig(4);
  Random rnd(3);
  FillPalette(rnd);
  Scene scene(rnd);
  scene.StartLayer(rnd, 0, 256, 8, 0x4000);
  scene.LimitPriorities(0, {0}, rnd);
  Set(0, 0x4000, 0, 0);
  CaveLayersPaint(1);
  // 240 lines are 30 rows of 8-pixel cells, and one more when the scroll starts inside a cell;
  // each row counts all 64 columns of the map.
  EXPECT_EQ(nCaveLineCells[0], 31 * 64);
  // The map does hold tiles of priority 0, but a row-scrolled layer adds nothing to the counts by
  // priority.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(nCavePriorityTiles[p], 0) << p;

  // A second priority in the map must change neither result.
  scene.LimitPriorities(0, {0, 2}, rnd);
  CaveLayersPaint(1);
  EXPECT_EQ(nCaveLineCells[0], 31 * 64);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(nCavePriorityTiles[p], 0) << p;
}

// Sprite 0 of band 2 and sprite 1 of band 0 overlap: with tiles at
// priorities 0 and 1 the bands are drawn by separate calls, the id buffer
// keeps sprite 1 on top, and where a priority-1 tile covers sprite 1 sprite
// 0 stays hidden too; with tiles only at priority 3 all bands go in one call
// and the buffer is left alone.
TEST(CaveLayers, BandsWithoutTilesAreDrawnTogether) {
  for (int tilePriority : {0, 3}) {
    VideoRig rig(4);
    Random rnd(21);
    FillPalette(rnd);
    Scene scene(rnd);
    scene.StartLayer(rnd, 0, 256, 8, 0x4000);
    if (tilePriority == 0) {
      scene.LimitPriorities(0, {0, 1}, rnd);
    } else {
      scene.LimitPriorities(0, {3}, rnd);
    }
    Set(0, 0, 0, 0);
    // The two sprites share x 120 to 163 and y 110 to 163. The later one has the lower band, so
    // drawing by band alone would put the wrong one on top.
    scene.AddSprite({100, 100, 64, 64, 2, 3, false, false, 100});
    scene.AddSprite({120, 110, 64, 64, 0, 4, false, false, 200});
    scene.Check(rig, "cross-band order");
    // Tells the two ways of drawing apart, which the picture cannot: 1 after separate calls for
    // the bands, 0 after one call for all.
    EXPECT_EQ(nCavePriorityBase, tilePriority == 0 ? 1 : 0) << tilePriority;
  }
}

TEST(CaveLayers, LoadedRegistersCannotSwitchOnALayerThatWasNeverStarted) {
  VideoRig rig(4);
  Random rnd(2);
  FillPalette(rnd);
  Scene scene(rnd);
  scene.StartLayer(rnd, 0, 256, 8, 0x4000);
  for (int k = 0; k < 4; ++k) Set(k, 0x7FFFFFFF, -1, 0);  // as a hostile state would restore them
  nCaveXOffset = INT32_MIN;
  nCaveYOffset = INT32_MAX;
  // Nothing is compared here; the paint only has to return. The reference is not run on these
  // values, as its int sums, such as 0 - INT32_MIN, would overflow.
  CaveLayersPaint(1);
  // Only layer 0 draws, from the low 16 bits of its registers.
  Set(0, 0xFFFF, 0xFFFF, 0);
  scene.in.cells[0] = 256;
  nCaveXOffset = 0xFFFF;
  nCaveYOffset = 0xFFFF;
  // Register and offset cancel out: X is -18, or 494 modulo 512, and Y is 18. The set bits also
  // turn on 16x16 tiles, row scroll and row select.
  scene.Check(rig, "registers of 16 bits");
  nCaveXOffset = nCaveYOffset = 0;
}

TEST(CaveLayers, ScreenFill) {
  for (int bpp : {2, 3, 4}) {
    VideoRig rig(bpp);
    CaveScreenFill();
    EXPECT_EQ(rig.Frame(), std::vector<uint8_t>(rig.Frame().size(), 0)) << "both entries 0: cleared";
    pCavePaletteOut[0x3F00] = 0x40302010;
    pCavePaletteOut[0] = 0x01000001;
    CaveScreenFill();
    // The two entries share no bits and combine to 0x41302011; the mask keeps the bytes of one
    // pixel, 0x2011 at depth 2. Depth 4 is handled apart because shifting a 32-bit value by 32 is
    // undefined.
    const uint32_t want = 0x41302011 & (bpp == 4 ? 0xFFFFFFFF : (1u << (8 * bpp)) - 1);
    EXPECT_EQ(rig.PixelAt(0, 0), want);
    EXPECT_EQ(rig.PixelAt(319, 239), want);
  }
}

TEST(CaveLayers, StartResetStopAndAreas) {
  VideoRig rig(4);
  std::vector<uint8_t> gfx(3 * 64, 0);
  // Byte 64 + 9 lies in cell 1, the only cell that is not empty.
  gfx[64 + 9] = 1;
  pCaveTileGfx[1] = gfx.data();
  ASSERT_EQ(CaveLayerStart(1, 3 * 64, 8, 0x4000), 0);
  EXPECT_EQ(nCaveTileMask[1], 3);
  // Three cells round up to a mask of 3, so number 3 can still come up; it has no graphics and
  // must be marked empty too.
  EXPECT_EQ(std::vector<uint8_t>(pCaveTileEmpty[1], pCaveTileEmpty[1] + 4), (std::vector<uint8_t>{1, 0, 1, 1}));
  // Started layers are switched on; one never started has the off bit, 0x10.
  EXPECT_EQ(CaveTileReg[1][2], 0);
  EXPECT_EQ(CaveTileReg[0][2], 0x10);
  pCaveTileGfx[2] = gfx.data();
  ASSERT_EQ(CaveLayerStart(2, 64, 8, 0x4000), 0);
  EXPECT_EQ(nCaveTileMask[2], 0);

  zvtest::AreaSpy spy;
  CaveVideoScan();
  std::vector<std::string> names = {"nCaveXOffset", "nCaveYOffset", "nCaveTileBank", "nCaveSpriteBank"};
  // The "i" is literal text, so the same three names come back for each layer, 16 names in all,
  // and their order is compared too.
  for (int k = 0; k < 4; ++k)
    for (int w = 0; w < 3; ++w) names.push_back("CaveTileReg[i][" + std::to_string(w) + "]");
  EXPECT_EQ(spy.Names(), names);
  for (const auto& a : spy.Areas()) EXPECT_EQ(a.nLen, 4);

  // Values other than 0, so that the zeros below show that CaveLayersStop cleared them.
  nCaveXOffset = 5;
  nCaveXAdjust = -1;
  CaveLayersStop();
  EXPECT_EQ(nCaveXOffset, 0);
  EXPECT_EQ(nCaveXAdjust, 0);
  EXPECT_EQ(pCaveTileList[1], nullptr);
}

}  // namespace
