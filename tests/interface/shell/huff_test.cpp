// The adaptive Huffman coder: the stored bits of a short stream, every byte
// value, block boundaries, two streams in one run, a long skewed stream, and
// damaged or unfinished streams that must end where their data ends.
#include "interface/shell/huff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/output_hash.h"

namespace {

struct TempFile {
  std::FILE* f = std::tmpfile();
  ~TempFile() {
    if (f) std::fclose(f);
  }
  std::vector<uint32_t> Words() {
    std::fflush(f);
    std::fseek(f, 0, SEEK_END);
    std::vector<uint32_t> w(static_cast<std::size_t>(std::ftell(f)) / 4);
    std::fseek(f, 0, SEEK_SET);
    EXPECT_EQ(std::fread(w.data(), 4, w.size(), f), w.size());
    return w;
  }
};

void Encode(std::FILE* f, long at, const std::vector<uint8_t>& symbols) {
  HuffAttachStream(f, at);
  for (uint8_t s : symbols) HuffPutByte(s);
  HuffFinishWrite();
}

// Decodes until the coder reports the end (or limit symbols).
std::vector<uint8_t> Decode(std::FILE* f, long at, std::size_t limit = SIZE_MAX) {
  HuffAttachStream(f, at);
  HuffReadHeader();
  std::vector<uint8_t> out;
  while (!HuffAtEnd() && out.size() < limit) {
    const uint8_t s = HuffGetByte();
    if (HuffFailed()) break;
    out.push_back(s);
  }
  HuffFinishRead();
  return out;
}

TEST(Huff, AShortStreamHasTheseBits) {
  // 'A' as its 8 bits; 'B' escaped from the root: 0 and its 8 bits; 'A' is
  // 1; 'B' is 01 twice, which moves it up beside the root; then 1; 'C'
  // escaped by 0, 0 and its 8 bits, its last bit in the next word.
  TempFile t;
  Encode(t.f, 0, {'A', 'B', 'A', 'B', 'B', 'B', 'C'});
  EXPECT_EQ(std::ftell(t.f), 16);  // just after the header
  EXPECT_EQ(t.Words(), (std::vector<uint32_t>{24, 7, 0, 0, 0x41215621u, 0x80000000u}));
  EXPECT_EQ(Decode(t.f, 0), (std::vector<uint8_t>{'A', 'B', 'A', 'B', 'B', 'B', 'C'}));
}

TEST(Huff, EveryByteValueReachesTheLowestSlot) {
  std::vector<uint8_t> symbols;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) symbols.push_back(static_cast<uint8_t>((b * 97 + round) & 0xFF));
  }
  TempFile t;
  HuffAttachStream(t.f, 0);
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    HuffPutByte(symbols[i]);
    if (i == 254) {
      EXPECT_EQ(HuffNextIndex(), 1);
    }
  }
  EXPECT_EQ(HuffNextIndex(), -1);
  HuffFinishWrite();
  EXPECT_EQ(HuffNextIndex(), 511);
  EXPECT_EQ(Decode(t.f, 0), symbols);
}

TEST(Huff, AStreamEndingOnABlockBoundaryEndsWithItsLastSymbol) {
  // One byte value: 8 bits, then 1 bit per repeat; the last code fills the
  // first block exactly.
  const std::size_t count = HuffBlockWords * 32 - 8 + 1;
  std::vector<uint8_t> symbols(count, 0x5A);
  TempFile t;
  Encode(t.f, 0, symbols);
  const std::vector<uint32_t> w = t.Words();
  ASSERT_EQ(w.size(), 4u + HuffBlockWords + 1);
  EXPECT_EQ(w[0], HuffBlockWords * 4u + 20u);
  EXPECT_EQ(w[1], count);
  EXPECT_EQ(w[3], 1u);
  EXPECT_EQ(w.back(), 0u);
  EXPECT_EQ(w[4 + HuffBlockWords - 1], 0xFFFFFFFFu);
  EXPECT_EQ(Decode(t.f, 0, count + 5), symbols);
}

TEST(Huff, TwoStreamsInOneRunDecodeEachByItself) {
  TempFile t;
  std::fwrite("lead", 1, 4, t.f);
  const std::vector<uint8_t> first = {1, 2, 3, 1, 1, 200, 7};
  const std::vector<uint8_t> second = {9, 9, 8, 255, 0};
  Encode(t.f, 4, first);
  std::fseek(t.f, 0, SEEK_END);
  const long second_at = std::ftell(t.f);
  Encode(t.f, -2, second);
  // The second stream's first word holds only its own first byte's bits.
  const std::vector<uint32_t> w = t.Words();
  EXPECT_EQ(w[static_cast<std::size_t>(second_at / 4) + 4] >> 24, 9u);
  EXPECT_EQ(Decode(t.f, second_at), second);
  EXPECT_EQ(Decode(t.f, 4), first);
}

TEST(Huff, AMillionSkewedSymbolsRoundTrip) {
  zvtest::Lcg lcg{99};
  std::vector<uint8_t> symbols(1000000);
  for (auto& s : symbols) {
    // Geometric: value v with chance about 2^-(v+1), a long tail up to 255.
    uint32_t v = 0;
    while (v < 255 && (lcg.Next() & 1)) ++v;
    s = static_cast<uint8_t>(v * 37 & 0xFF);
  }
  TempFile t;
  Encode(t.f, -1, symbols);
  EXPECT_GT(t.Words()[3], 0u);  // more than one block
  EXPECT_EQ(Decode(t.f, 0), symbols);
}

TEST(Huff, DamagedAndUnfinishedStreamsEndWhereTheirDataEnds) {
  zvtest::Lcg lcg{5};
  std::vector<uint8_t> symbols(600000);
  for (auto& s : symbols) s = static_cast<uint8_t>(lcg.Below(3) == 0 ? lcg.Below(256) : lcg.Below(4));
  TempFile good;
  Encode(good.f, 0, symbols);
  const std::vector<uint32_t> words = good.Words();
  ASSERT_GT(words[3], 0u);

  struct Case {
    const char* what;
    std::size_t keepWords;  // of the file
    uint32_t headerBytes;   // header word 0 written over
  };
  const Case cases[] = {
      {"cut inside the first block", 4 + 1000, words[0]},
      {"cut after the first block", 4 + HuffBlockWords, words[0]},
      {"never finished", 4 + HuffBlockWords, 0},
      {"header claims fewer words", words.size(), 16 + 4 * 500},
      {"header cut", 2, words[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFile t;
    std::vector<uint32_t> w(words.begin(), words.begin() + static_cast<long>(c.keepWords));
    if (w.size() > 1) w[0] = c.headerBytes;
    if (c.headerBytes == 0 && w.size() > 1) w[1] = w[2] = w[3] = 0;
    std::fwrite(w.data(), 4, w.size(), t.f);
    const std::vector<uint8_t> got = Decode(t.f, 0, symbols.size() + 10);
    EXPECT_LT(got.size(), symbols.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), symbols.begin()));
    if (c.keepWords > 4) {
      EXPECT_GT(got.size(), 0u);
    }
  }

  // Random words and random damage decode without crashing and stop within
  // the data.
  for (int round = 0; round < 300; ++round) {
    TempFile t;
    std::vector<uint32_t> w(words.begin(), words.begin() + 4 + lcg.Below(3000));
    for (int k = 0; k < 5; ++k) w[4 + lcg.Below(static_cast<uint32_t>(w.size() - 4))] = lcg.Next() * 2654435761u;
    if (round % 3 == 0) w[1] = 0;
    std::fwrite(w.data(), 4, w.size(), t.f);
    const std::vector<uint8_t> got = Decode(t.f, 0, 200000);
    EXPECT_LE(got.size(), (w.size() - 4) * 32);
  }
}

TEST(Huff, TheCoderLeavesTheCallersFileOpen) {
  TempFile t;
  HuffAttachStream(t.f, 0);
  HuffPutByte(1);
  // Attaching again detaches the first file without closing it.
  TempFile other;
  HuffAttachStream(other.f, 0);
  HuffFinishWrite();
  HuffFinishWrite();  // nothing attached: nothing happens
  HuffFinishRead();
  EXPECT_EQ(std::fwrite("x", 1, 1, t.f), 1u);
  EXPECT_EQ(std::fflush(t.f), 0);
  EXPECT_EQ(std::fwrite("y", 1, 1, other.f), 1u);
  EXPECT_EQ(std::fflush(other.f), 0);
}

}  // namespace
