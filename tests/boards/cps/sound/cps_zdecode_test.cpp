#include "boards/cps/sound/cps_zdecode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

#include "boards/cps/cps_config.h"
#include "cps_sound_kit.h"

namespace zvtest {
namespace {

// Keys of the tests' own: every selector differs and the XOR key is mixed.
constexpr CpsZKeySet kTestKeys{0x63514072, 0x21574306, 0x3A5C, 0xB7};
constexpr CpsZKeySet kOtherKeys{0x76543210, 0x01234567, 0xFFF0, 0x01};

std::array<uint8_t, 2> DecodeOne(uint8_t b, int nAddress, const CpsZKeySet& k) {
  uint8_t op = 0, data = 0;
  CpsZDecode(&b, &op, &data, nAddress, 1, k.nSwapA, k.nSwapB, k.nAddrKey, k.nXorKey);
  return {op, data};
}

TEST(CpsZDecode, Rounds) {
  EXPECT_EQ(CpsZRot(0x81), 0x03);
  EXPECT_EQ(CpsZRot(0x80), 0x01);
  EXPECT_EQ(CpsZRot(0x01), 0x02);
  struct Case {
    uint8_t v;
    uint16_t key;
    uint32_t select;
    uint8_t swapped;
  };
  // Selectors naming set bits exchange every pair; naming clear bits, none.
  for (const Case& c :
       {Case{0x01, 0x7531, 0xAA, 0x02}, Case{0x5A, 0x7531, 0xAA, 0xA5}, Case{0x5A, 0x6420, 0xAA, 0x5A},
        Case{0x01, 0x0000, 0x01, 0x02}, Case{0x5A, 0x0000, 0x100, 0x5A}, Case{0x5A, 0x7777, 0x180, 0xA5}}) {
    EXPECT_EQ(CpsZSwapPairs(c.v, c.key, c.select), c.swapped) << std::hex << int(c.v) << " " << c.key;
  }
  // Pair 0 takes nibble 0 forwards and nibble 3 in reverse.
  EXPECT_EQ(CpsZSwapPairs(0x01, 0x7000, 0x01), 0x02);
  EXPECT_EQ(CpsZSwapPairsRev(0x01, 0x7000, 0x01), 0x01);
  EXPECT_EQ(CpsZSwapPairsRev(0x01, 0x0777, 0x01), 0x02);
  for (uint16_t key : {0x0000, 0x3333, 0x7777}) {
    for (uint32_t s = 0; s < 256; s += 7) {
      for (int v = 0; v < 256; v += 5) {
        ASSERT_EQ(CpsZSwapPairs(static_cast<uint8_t>(v), key, s), CpsZSwapPairsRev(static_cast<uint8_t>(v), key, s));
      }
    }
  }
}

// With all selectors on bit 0, no XOR key and an address whose select values
// are even, no pair is exchanged: the opcode byte is the byte rotated three
// times.
TEST(CpsZDecode, OpcodeWithoutExchanges) {
  const CpsZKeySet k{0, 0, 0, 0};
  for (int v : {0x01, 0x81, 0x5A}) {
    const uint8_t r3 = CpsZRot(CpsZRot(CpsZRot(static_cast<uint8_t>(v))));
    EXPECT_EQ(DecodeOne(static_cast<uint8_t>(v), 0x0000, k)[0], r3);
    EXPECT_EQ(DecodeOne(static_cast<uint8_t>(v), 0x0202, k)[0], r3);
  }
  EXPECT_EQ(DecodeOne(0x01, 0x0000, CpsZKeySet{0, 0, 0, 0x01})[0], CpsZRot(CpsZRot(0x03)));
}

// Every address decodes the 256 byte values to 256 different opcodes and to
// 256 different data bytes; a data byte is the opcode decode at the address
// XOR the data mask, plus one.
TEST(CpsZDecode, OneToOnePerAddress) {
  for (const CpsZKeySet& k : {kTestKeys, kOtherKeys}) {
    for (int a : {0x0000, 0x0001, 0x00FF, 0x1234, 0x7FFF}) {
      std::bitset<256> ops, data;
      for (int v = 0; v < 256; v++) {
        const auto d = DecodeOne(static_cast<uint8_t>(v), a, k);
        ops.set(d[0]);
        data.set(d[1]);
        ASSERT_EQ(d[1], DecodeOne(static_cast<uint8_t>(v), (a ^ CpsZDataMask) + 1, k)[0]);
      }
      EXPECT_TRUE(ops.all()) << a;
      EXPECT_TRUE(data.all()) << a;
    }
  }
}

// Decoding over the source gives what decoding into separate buffers does.
TEST(CpsZDecode, InPlace) {
  const std::vector<uint8_t> src = NoiseBytes(0x8000, 11);
  std::vector<uint8_t> ops(src.size()), data(src.size()), inPlace = src, ops2(src.size());
  const CpsZKeySet& k = kTestKeys;
  CpsZDecode(src.data(), ops.data(), data.data(), 0, 0x8000, k.nSwapA, k.nSwapB, k.nAddrKey, k.nXorKey);
  CpsZDecode(inPlace.data(), ops2.data(), inPlace.data(), 0, 0x8000, k.nSwapA, k.nSwapB, k.nAddrKey, k.nXorKey);
  EXPECT_EQ(ops2, ops);
  EXPECT_EQ(inPlace, data);
  EXPECT_NE(ops, data);
  EXPECT_NE(data, src);
}

class CpsZDecodeRegionTest : public CpsSoundTest {};

// The region: the ROM in the lower half, the upper half zero. Decoding leaves
// the data image over the ROM's first 0x8000 bytes, the opcode image at the
// start of the upper half and everything else as it was.
TEST_F(CpsZDecodeRegionTest, OnlyTheFirst32KBAreDecoded) {
  std::vector<uint8_t> region(0x40000, 0);
  const std::vector<uint8_t> rom = NoiseBytes(0x20000, 5);
  std::copy(rom.begin(), rom.end(), region.begin());
  nCpsSoundProgramSize = 0x40000;
  pCpsSoundProgram = region.data();
  ASSERT_EQ(CpsZDecodeRegion(kTestKeys), 0);
  EXPECT_EQ(pCpsSoundProgram, region.data() + 0x20000);
  std::vector<uint8_t> ops(0x8000), data(0x8000);
  const CpsZKeySet& k = kTestKeys;
  CpsZDecode(rom.data(), ops.data(), data.data(), 0, 0x8000, k.nSwapA, k.nSwapB, k.nAddrKey, k.nXorKey);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), region.begin()));
  EXPECT_TRUE(std::equal(rom.begin() + 0x8000, rom.end(), region.begin() + 0x8000));
  EXPECT_TRUE(std::equal(ops.begin(), ops.end(), region.begin() + 0x20000));
  EXPECT_TRUE(std::all_of(region.begin() + 0x28000, region.end(), [](uint8_t b) { return b == 0; }));
}

// The family entry points on a region laid out as the drivers lay it (the
// 128 KB sound ROM in the lower half, the upper half zero): bytes measured on
// the board, ciphertext -> opcode byte, data byte. Only the first 0x8000
// bytes are decoded.
TEST_F(CpsZDecodeRegionTest, EntryPointsDecodeTheMeasuredBytes) {
  struct Measured {
    int address;
    uint8_t cipher;
  };
  constexpr Measured kAt[6] = {{0x0000, 0xD1}, {0x0001, 0x0A}, {0x0800, 0x00},
                               {0x1234, 0x87}, {0x3000, 0xFF}, {0x7FFF, 0xFF}};
  struct Family {
    int (*entry)();
    uint8_t decoded[6][2];
  };
  const Family families[] = {
      {CpsZDecodeWof, {{0xE3, 0xE3}, {0x5E, 0x16}, {0x43, 0x83}, {0xB6, 0xF2}, {0xDA, 0xDA}, {0xE9, 0xEA}}},
      {CpsZDecodeDino, {{0xAE, 0x08}, {0x67, 0x23}, {0x13, 0x23}, {0x52, 0x38}, {0xF8, 0xF8}, {0x7A, 0x76}}},
      {CpsZDecodePunisher, {{0x87, 0x87}, {0xB8, 0xF0}, {0x84, 0x21}, {0x6F, 0x22}, {0xF5, 0xEE}, {0xB7, 0xB7}}},
      {CpsZDecodeSlammast, {{0x57, 0xCE}, {0x08, 0xB0}, {0x58, 0xA4}, {0x38, 0x16}, {0x6B, 0x6B}, {0xA7, 0x97}}},
  };
  for (const Family& f : families) {
    std::vector<uint8_t> rom = NoiseBytes(0x20000, 9);
    for (const Measured& m : kAt) rom[m.address] = m.cipher;
    std::vector<uint8_t> region(0x40000, 0);
    std::copy(rom.begin(), rom.end(), region.begin());
    nCpsSoundProgramSize = 0x40000;
    pCpsSoundProgram = region.data();
    ASSERT_EQ(f.entry(), 0);
    ASSERT_EQ(pCpsSoundProgram, region.data() + 0x20000);
    const uint8_t* data = pCpsSoundProgram - nCpsSoundProgramSize / 2;
    for (int i = 0; i < 6; i++) {
      EXPECT_EQ(pCpsSoundProgram[kAt[i].address], f.decoded[i][0]) << "opcode at " << std::hex << kAt[i].address;
      EXPECT_EQ(data[kAt[i].address], f.decoded[i][1]) << "data at " << std::hex << kAt[i].address;
    }
    EXPECT_TRUE(std::equal(rom.begin() + 0x8000, rom.end(), region.begin() + 0x8000));
    EXPECT_TRUE(std::all_of(region.begin() + 0x28000, region.end(), [](uint8_t b) { return b == 0; }));
  }
  nCpsSoundProgramSize = 0xFFFF;  // halves too small for an image
  std::vector<uint8_t> small(0xFFFF);
  pCpsSoundProgram = small.data();
  EXPECT_EQ(CpsZDecodeRegion(kTestKeys), 1);
  EXPECT_EQ(CpsZDecodeWof(), 1);
  EXPECT_EQ(pCpsSoundProgram, small.data());
}

// The tests' encryption undoes the decoder for every family, as an opcode
// and as data, at addresses across the encrypted range.
TEST(CpsZDecode, EncryptionIsTheInverse) {
  for (const CpsZFamily& f : kCpsZFamilies) {
    const CpsZKeySet& k = f.keys;
    for (int a = 0; a < 0x8000; a += 0x7F) {
      for (int v = 0; v < 256; v++) {
        const uint8_t p = static_cast<uint8_t>(v);
        ASSERT_EQ(DecodeOne(CpsZEncrypt(p, a, k, true), a, k)[0], p) << f.szName << " " << a;
        ASSERT_EQ(DecodeOne(CpsZEncrypt(p, a, k, false), a, k)[1], p) << f.szName << " " << a;
      }
    }
  }
}

}  // namespace
}  // namespace zvtest
