// The ROM decoders of the Cave files, each checked through its inverse: the
// test draws random pixels, encodes them the way the ROMs hold them, serves
// the ROMs and compares what the driver's init made of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/drivers/sailormn.h"
#include "cave_run.h"
#include "support/output_hash.h"

namespace {

using cavetest::Board;
using Bytes = std::vector<uint8_t>;

// Gives n pixels, one to a byte, each below 2 to the power of bits. The seed fixes the sequence,
// and the tests give every region its own seed so that regions mixed up with each other do not
// compare equal.
Bytes Pixels(std::size_t n, unsigned bits, uint32_t seed) {
  zvtest::Lcg lcg{seed};
  Bytes p(n);
  for (uint8_t& v : p) v = static_cast<uint8_t>(lcg.Next() & ((1u << bits) - 1));
  return p;
}

// Two pixels a byte, the first in the high nibble (or the low one).
Bytes PackHigh(const Bytes& pix) {
  // Pixels 0x3 and 0xA become the byte 0x3A. Only bits 0-3 of a pixel are kept, so a 6-bit pixel
  // needs UpperPlanes for its other two bits.
  Bytes b(pix.size() / 2);
  for (std::size_t j = 0; j < b.size(); ++j) b[j] = static_cast<uint8_t>((pix[2 * j] & 15) << 4 | (pix[2 * j + 1] & 15));
  return b;
}
Bytes PackLow(const Bytes& pix) {
  // The same pixels 0x3 and 0xA become 0xA3 here.
  Bytes b(pix.size() / 2);
  for (std::size_t j = 0; j < b.size(); ++j) b[j] = static_cast<uint8_t>((pix[2 * j] & 15) | (pix[2 * j + 1] & 15) << 4);
  return b;
}
// Exchanges the two bytes of each 16-bit word; an odd byte at the end stays where it is.
void SwapPairs(Bytes& b) {
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) std::swap(b[i], b[i + 1]);
}
// The inverse of the plane merge: two 8-bit pixels back to two 4-bit planes.
Bytes SplitPlanes(const Bytes& pix) {
  // The first byte of a pair takes both low nibbles and the second both high ones: pixels 0x12 and
  // 0x34 give 0x24 and 0x13. The number of pixels must be even.
  Bytes b(pix.size());
  for (std::size_t i = 0; i < b.size(); i += 2) {
    const uint8_t x = pix[i], y = pix[i + 1];
    b[i] = static_cast<uint8_t>((x & 0x0F) << 4 | (y & 0x0F));
    b[i + 1] = static_cast<uint8_t>((x & 0xF0) | (y >> 4));
  }
  return b;
}
// The inverse of the sprite pair merge.
Bytes SplitPairs(const Bytes& pix) {
  // The second pixel goes into the high nibbles and the first into the low ones: 0x12 and 0x34
  // give 0x31 and 0x42. The number of pixels must be even here too.
  Bytes b(pix.size());
  for (std::size_t i = 0; i < b.size(); i += 2) {
    const uint8_t x = pix[i], y = pix[i + 1];
    b[i] = static_cast<uint8_t>((y & 0xF0) | (x >> 4));
    b[i + 1] = static_cast<uint8_t>((y & 0x0F) << 4 | (x & 0x0F));
  }
  return b;
}
// Bits 4-5 of four pixels a byte.
Bytes UpperPlanes(const Bytes& pix, std::size_t bytes) {
  // The first pixel takes the lowest two bits: 0x10, 0x20, 0x30, 0x00 give 0x39. The buffer needs
  // at least a quarter as many bytes as there are pixels, and what lies beyond stays zero.
  Bytes b(bytes, 0);
  for (std::size_t k = 0; k < pix.size() / 4; ++k) {
    uint8_t v = 0;
    for (int q = 0; q < 4; ++q) v = static_cast<uint8_t>(v | ((pix[4 * k + q] >> 4) & 3) << (2 * q));
    b[k] = v;
  }
  return b;
}
Bytes Slice(const Bytes& b, std::size_t from, std::size_t len) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + len));
}
// Takes every second byte, starting at byte 0 or, with odd set to 1, at byte 1, as two byte-wide
// ROMs share a 16-bit bus.
Bytes EvenBytes(const Bytes& b, int odd) {
  Bytes r(b.size() / 2);
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = b[2 * i + static_cast<std::size_t>(odd)];
  return r;
}

// Compares as many bytes as expected holds, so region must be at least that long. One failure
// names the first differing offset, where a byte-by-byte check would report millions.
void ExpectRegion(const uint8_t* region, const Bytes& expected, const char* what) {
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), region);
  EXPECT_EQ(mismatch.first, expected.end())
      << what << " differs at 0x" << std::hex << (mismatch.first - expected.begin());
}

TEST(CaveRomDecode, NibbleUnpackingByteSwapAndPlaneMerge) {
  Board run("ddonpach");
  const Bytes sprites = Pixels(0x1000000, 4, 1);
  Bytes packed = PackHigh(sprites);
  // The swap works on packed bytes, so it has to follow the packing. The 0x1000000 pixels are then
  // 0x800000 bytes, which fill ROMs 2 to 5.
  SwapPairs(packed);
  for (int i = 0; i < 4; ++i) run.Images().Set(2 + i, Slice(packed, i * 0x200000u, 0x200000));
  const Bytes layer0 = Pixels(0x400000, 4, 2);
  run.Images().Set(6, PackHigh(layer0));
  const Bytes layer2 = Pixels(0x200000, 8, 3);
  run.Images().Set(8, SplitPlanes(layer2));
  // The images have to be in place before this call, because the regions compared below are filled
  // during init.
  ASSERT_EQ(run.Init(), 0);
  ExpectRegion(pCaveSpriteGfx, sprites, "sprites");
  ExpectRegion(pCaveTileGfx[0], layer0, "layer 0");
  ExpectRegion(pCaveTileGfx[2], layer2, "layer 2");
}

TEST(CaveRomDecode, LowNibbleFirst) {
  Board run("dfeveron");
  const Bytes sprites = Pixels(0x1000000, 4, 4);
  const Bytes packed = PackLow(sprites);
  run.Images().Set(2, Slice(packed, 0, 0x400000));
  run.Images().Set(3, Slice(packed, 0x400000, 0x400000));
  ASSERT_EQ(run.Init(), 0);
  ExpectRegion(pCaveSpriteGfx, sprites, "sprites");
}

TEST(CaveRomDecode, InterleavedSpritePairsAndTilePlanes) {
  Board run("esprade");
  const Bytes sprites = Pixels(0x1000000, 8, 5);
  const Bytes split = SplitPairs(sprites);
  // Each half of the data is spread over its own ROM pair, even bytes in the first ROM and odd
  // bytes in the second: ROMs 2 and 3, then 4 and 5.
  for (int half = 0; half < 2; ++half) {
    const Bytes part = Slice(split, half * 0x800000u, 0x800000);
    run.Images().Set(2 + 2 * half, EvenBytes(part, 0));
    run.Images().Set(3 + 2 * half, EvenBytes(part, 1));
  }
  const Bytes layer0 = Pixels(0x800000, 8, 6);
  const Bytes planes = SplitPlanes(layer0);
  run.Images().Set(6, Slice(planes, 0, 0x400000));
  run.Images().Set(7, Slice(planes, 0x400000, 0x400000));
  ASSERT_EQ(run.Init(), 0);
  ExpectRegion(pCaveSpriteGfx, sprites, "sprites");
  ExpectRegion(pCaveTileGfx[0], layer0, "layer 0");
}

TEST(CaveRomDecode, GuwangeRepeatsItsLastSprites) {
  Board run("guwange");
  const Bytes sprites = Pixels(0x1800000, 8, 7);
  const Bytes split = SplitPairs(sprites);
  // The first pair of ROMs holds 0x800000 bytes each and the second 0x400000 each, so the halves
  // are cut unequally.
  const Bytes first = Slice(split, 0, 0x1000000), second = Slice(split, 0x1000000, 0x800000);
  run.Images().Set(2, EvenBytes(first, 0));
  run.Images().Set(3, EvenBytes(first, 1));
  run.Images().Set(4, EvenBytes(second, 0));
  run.Images().Set(5, EvenBytes(second, 1));
  ASSERT_EQ(run.Init(), 0);
  ExpectRegion(pCaveSpriteGfx, sprites, "sprites");
  // The 0x800000 pixels of the second ROM pair must show again right after the data, which fills
  // the region up to 0x2000000.
  ExpectRegion(pCaveSpriteGfx + 0x1800000, Slice(sprites, 0x1000000, 0x800000), "the repeat");
}

// sailormn's sprite ROMs hold their bytes at scrambled addresses, and its
// third layer has 6-bit pixels: four bits from five ROMs, two from three.
TEST(CaveRomDecode, SailormnScrambledSpritesAndSixBitLayer) {
  Board run("sailormn");
  const Bytes sprites = Pixels(0x800000, 4, 8);
  const Bytes packed = PackLow(sprites);
  Bytes rom(0x400000);
  // Packed byte j lands at SailormnSpriteSource(j ^ 0x950C4), as the XOR undoes itself; ROM byte
  // SailormnSpriteSource(0) holds packed byte 0x950C4. The XOR changes only bits below 0x400000,
  // so the index stays inside packed.
  for (uint32_t i = 0; i < 0x400000; ++i) rom[SailormnSpriteSource(i)] = packed[i ^ 0x950C4];
  run.Images().Set(3, Slice(rom, 0, 0x200000));
  run.Images().Set(4, Slice(rom, 0x200000, 0x200000));
  const Bytes layer2 = Pixels(0x1400000, 6, 9);
  const Bytes low = PackHigh(layer2);
  for (int i = 0; i < 5; ++i) run.Images().Set(7 + i, Slice(low, i * 0x200000u, 0x200000));
  // The 0x1400000 pixels need only 0x500000 bytes for their upper bits; the rest of the third ROM
  // is zero padding.
  const Bytes high = UpperPlanes(layer2, 0x600000);
  for (int i = 0; i < 3; ++i) run.Images().Set(12 + i, Slice(high, i * 0x200000u, 0x200000));
  ASSERT_EQ(run.Init(), 0);
  ExpectRegion(pCaveSpriteGfx, sprites, "sprites");
  ExpectRegion(pCaveTileGfx[2], layer2, "layer 2");
}

TEST(CaveRomDecode, AgalletSixBitLayer) {
  Board run("agallet");
  const Bytes layer2 = Pixels(0x400000, 6, 10);
  run.Images().Set(6, PackHigh(layer2));
  // The upper bits take 0x100000 bytes, half of this ROM.
  run.Images().Set(7, UpperPlanes(layer2, 0x200000));
  const Bytes sprites = Pixels(0x800000, 4, 11);
  const Bytes packed = PackLow(sprites);
  run.Images().Set(2, Slice(packed, 0, 0x200000));
  run.Images().Set(3, Slice(packed, 0x200000, 0x200000));
  ASSERT_EQ(run.Init(), 0);
  ExpectRegion(pCaveTileGfx[2], layer2, "layer 2");
  ExpectRegion(pCaveSpriteGfx, sprites, "sprites");
}

}  // namespace
