// The microcontroller simulation with test tables of the real shapes: the
// requests it serves, those it leaves, the input copy, the bank window and
// its state.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "boards/rainbow/rainbow_config.h"
#include "boards/rainbow/rainbow_mcu.h"
#include "core/emu.h"
#include "support/scan_helper.h"

namespace {

// Tables whose every byte tells where it came from.
struct TestTables {
  std::vector<uint8_t> header, map, world;
  std::vector<std::array<uint8_t, 2>> words;
  std::vector<uint32_t> values;
  std::vector<std::vector<uint8_t>> w4, w5, w7;
  std::vector<std::span<const uint8_t>> s4, s5, s7;
  std::vector<std::array<uint8_t, 6>> random;
  RainbowMcuTables t{};

  TestTables() {
    header.assign(RainbowRoundHeaderLen, 0xA1);
    map.assign(RainbowRoundMapLen, 0xA2);
    world.assign(RainbowWorldDataLen, 0xA6);
    // Round 7 gets the words 0x07 and 0x87 and the value 0x01020307, so a copied byte shows which
    // round it was taken from.
    for (int r = 0; r < RainbowRoundCount; ++r) {
      words.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(0x80 + r)});
      values.push_back(0x01020300u + static_cast<uint32_t>(r));
    }
    for (int w = 0; w < RainbowWorldCount; ++w) {
      w4.emplace_back(RainbowWorld4Lens[w], static_cast<uint8_t>(0x40 + w));
      w5.emplace_back(RainbowWorld5Lens[w], static_cast<uint8_t>(0x50 + w));
      w7.emplace_back(RainbowWorld7Lens[w], static_cast<uint8_t>(0x70 + w));
    }
    // The spans point into the vectors' storage, so they are taken in a second loop, after w4, w5
    // and w7 have stopped growing. Resizing a record later would leave its span dangling.
    for (int w = 0; w < RainbowWorldCount; ++w) {
      s4.emplace_back(w4[w]);
      s5.emplace_back(w5[w]);
      s7.emplace_back(w7[w]);
    }
    for (int j = 0; j < RainbowRandomRows; ++j) {
      random.push_back({});
      random.back().fill(static_cast<uint8_t>(0xC0 + j));
    }
    t = {header, map, world, words, values, s4, s5, s7, random};
  }
};

class RainbowMcu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RainbowMcuStart(), 0);
    RainbowMcuSetTables(&tables_.t);
  }
  // The tables are withdrawn first, so the simulation is not left with a pointer into a fixture
  // object about to be destroyed.
  void TearDown() override {
    RainbowMcuSetTables(nullptr);
    RainbowMcuStop();
  }
  // Reaches a bank's bytes directly, whichever bank the window shows.
  static uint8_t* B(int n) { return RainbowMcuBankData(n); }
  void Frame() { RainbowMcuFrame(inputs_); }

  TestTables tables_;
  uint8_t inputs_[4] = {0xE0, 0x00, 0xFD, 0x7E};
};

// One simulation serves all the cases, so the request byte is set anew each time: an answered
// request reads 0xFF. The round's two words land at bytes 1 and 2, on top of the header copy that
// fills the bytes around them, and the value is stored high byte first.
TEST_F(RainbowMcu, RoundRequestCopiesTheRoundData) {
  struct Case {
    uint8_t round;
    uint8_t flag;
  };
  for (const Case c : {Case{3, 1}, Case{4, 0}, Case{40, 1}, Case{0, 0}, Case{49, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.round));
    B(1)[0x100] = 1;
    B(1)[0x141] = c.round;
    Frame();
    EXPECT_EQ(B(1)[0x100], 0xFF);
    EXPECT_EQ(B(1)[0x148], c.flag);
    EXPECT_EQ(B(1)[1], c.round);
    EXPECT_EQ(B(1)[2], 0x80 + c.round);
    const uint8_t value[4] = {0x01, 0x02, 0x03, c.round};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(B(1)[0x142 + i], value[i]);
    EXPECT_EQ(B(1)[0], 0xA1);
    EXPECT_EQ(B(1)[0x140], 0xA1);
    EXPECT_EQ(B(2)[97], 0xA2);
    EXPECT_EQ(B(2)[98], 0xFF) << "the map is 98 bytes";
  }
}

TEST_F(RainbowMcu, WorldRequestCopiesTheWorldsRecords) {
  B(5)[0] = 1;
  // The world is this byte divided by four: 39 / 4 is 9, and the remainder 3 must not matter.
  // Records start at byte 2 of their bank, so the 224-byte one ends at 2 + 223 and the byte after
  // it keeps the 0xFF of the start.
  B(0)[13] = 4 * 9 + 3;  // world 9
  Frame();
  EXPECT_EQ(B(5)[0], 0xFF);
  EXPECT_EQ(B(4)[1], 0xFF);
  EXPECT_EQ(B(4)[2], 0x49);
  EXPECT_EQ(B(4)[2 + 223], 0x49);
  EXPECT_EQ(B(4)[2 + 224], 0xFF);
  EXPECT_EQ(B(5)[2 + 191], 0x59);
  EXPECT_EQ(B(5)[2 + 192], 0xFF);
  EXPECT_EQ(B(7)[2 + 7], 0x79);
  EXPECT_EQ(B(7)[2 + 8], 0xFF);
  EXPECT_EQ(B(6)[2], 0xA6);
  EXPECT_EQ(B(6)[321], 0xA6);
  EXPECT_EQ(B(6)[322], 0xFF);
}

TEST_F(RainbowMcu, RoundAndWorldInOneFrameAreBothServed) {
  B(1)[0x100] = 1;
  B(1)[0x141] = 7;
  B(5)[0] = 1;
  B(0)[13] = 0;
  Frame();
  EXPECT_EQ(B(1)[0x100], 0xFF);
  EXPECT_EQ(B(5)[0], 0xFF);
  EXPECT_EQ(B(4)[2], 0x40);
}

// A refused request must keep its request byte and touch nothing else. The limits follow from the
// table sizes: round 50 is one past the last row, and the world bytes 40 and 0xFF divide by four
// to 10 and 63.
TEST_F(RainbowMcu, RequestsWithoutARowAreLeftUnanswered) {
  struct Case {
    const char* what;
    int bank, at;   // the request byte
    uint8_t value;  // what is written there
    int indexBank, indexAt;
    uint8_t index;
  };
  const Case cases[] = {
      {"request byte 2", 1, 0x100, 2, 1, 0x141, 0},
      {"round 50", 1, 0x100, 1, 1, 0x141, 50},
      {"round 255", 1, 0x100, 1, 1, 0x141, 255},
      {"world 10", 5, 0, 1, 0, 13, 40},
      {"world 63", 5, 0, 1, 0, 13, 0xFF},
      {"random request byte 2", 1, 0x149, 2, 1, 0x149, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bank 0 is left out because the input copy writes to it on every frame. The 0xEE fill also
    // lands on the other request bytes, where it must not count as a request.
    for (int n = 1; n < RainbowMcuBankCount; ++n) std::fill_n(B(n), RainbowMcuBankLen, 0xEE);
    // The index goes in before the request value, since the last case uses the same byte for both.
    B(c.indexBank)[c.indexAt] = c.index;
    B(c.bank)[c.at] = c.value;
    Frame();
    EXPECT_EQ(B(c.bank)[c.at], c.value);
    for (int n = 1; n < RainbowMcuBankCount; ++n) {
      for (int k = 0; k < RainbowMcuBankLen; ++k) {
        if ((n == c.bank && k == c.at) || (n == c.indexBank && k == c.indexAt)) continue;
        ASSERT_EQ(B(n)[k], 0xEE) << "bank " << n << " byte " << k;
      }
    }
  }
}

// A null pointer selects the empty set. Round 0 and world 0 are the lowest numbers there are, so
// with no rows even they stay unanswered.
TEST_F(RainbowMcu, TheEmptyTableSetAnswersNoRoundOrWorld) {
  RainbowMcuSetTables(nullptr);
  B(1)[0x100] = 1;
  B(1)[0x141] = 0;
  B(5)[0] = 1;
  Frame();
  EXPECT_EQ(B(1)[0x100], 1);
  EXPECT_EQ(B(5)[0], 1);
  EXPECT_EQ(B(0)[3], 0xE0) << "the inputs are still copied";
}

TEST_F(RainbowMcu, RandomRequestWritesOffsetsAndARowOfItsOwnGenerator) {
  // The answer is six pairs from 0x14A on, each a table byte followed by a fixed offset. Every
  // byte of a test row is equal, so six equal values show that one row was used for the whole
  // answer.
  const auto request = [&] {
    B(1)[0x149] = 1;
    Frame();
    EXPECT_EQ(B(1)[0x149], 0xFF);
    const uint8_t offsets[6] = {0, 16, 32, 56, 80, 96};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(B(1)[0x14B + 2 * i], offsets[i]);
    const uint8_t row = B(1)[0x14A];
    for (int i = 1; i < 6; ++i) EXPECT_EQ(B(1)[0x14A + 2 * i], row);
    EXPECT_GE(row, 0xC0);
    EXPECT_LT(row, 0xC0 + RainbowRandomRows);
    return row;
  };
  const auto scan = [](int nAction, int*) { RainbowMcuScan(nAction); };
  request();
  const std::vector<uint8_t> state = zvtest::Save(scan, EmuScanVolatile);
  std::vector<uint8_t> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(request());
  // The eight draws made after the save must come out again in the same order, which holds only if
  // the generator's state is part of the scan.
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, state));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(request(), rows[static_cast<std::size_t>(i)]) << "draw " << i;
  // A new start draws the same rows again.
  RainbowMcuStop();
  ASSERT_EQ(RainbowMcuStart(), 0);
  // The tables stay set across stop and start, so a fresh start can serve a request at once.
  const uint8_t firstAfterStart = request();
  RainbowMcuStop();
  ASSERT_EQ(RainbowMcuStart(), 0);
  EXPECT_EQ(request(), firstAfterStart);
}

// No request is pending here. The four input bytes go to bytes 3 to 6 of bank 0, so inputs_[2]
// shows up at 5, and the second value proves the copy is repeated.
TEST_F(RainbowMcu, InputsAreCopiedEveryFrame) {
  for (uint8_t v : {0x11, 0x22}) {
    inputs_[2] = v;
    Frame();
    EXPECT_EQ(B(0)[3], 0xE0);
    EXPECT_EQ(B(0)[5], v);
    EXPECT_EQ(B(0)[6], 0x7E);
  }
}

TEST_F(RainbowMcu, WindowReachesTheShownBank) {
  // 0x0D masked to three bits is 5. Two addresses share one bank byte: 0x800002 and 0x800003 both
  // reach byte 1, and 0x8007FF reaches byte 0x7FF / 2 = 1023.
  RainbowWrite8(0x800C01, 0x0D);  // bank 5 (the bank number is 3 bits)
  EXPECT_EQ(nRainbowMcuCurrentBank, 5u);
  RainbowWrite8(0x800003, 0x3C);
  EXPECT_EQ(B(5)[1], 0x3C);
  EXPECT_EQ(RainbowRead8(0x800002), 0x3Cu);
  EXPECT_EQ(RainbowRead8(0x800003), 0x3Cu);
  EXPECT_EQ(RainbowRead16(0x800002), 0x3Cu);
  RainbowWrite8(0x8007FF, 0x77);
  EXPECT_EQ(B(5)[1023], 0x77);
  // 0x800000 names no bank byte: the write is dropped.
  const std::vector<uint8_t> before(B(5), B(5) + RainbowMcuBankLen);
  RainbowWrite8(0x800000, 0x99);
  EXPECT_EQ(std::vector<uint8_t>(B(5), B(5) + RainbowMcuBankLen), before);
  RainbowWrite16(0x800002, 0x1234);  // word writes do not reach the window
  EXPECT_EQ(B(5)[1], 0x3C);
  EXPECT_EQ(RainbowRead8(0x800803), 1u);
}

TEST_F(RainbowMcu, StartShowsBankZeroFilledWithFF) {
  // Another bank is shown and a byte of bank 0 changed first, so the checks fail if a restart
  // keeps either.
  RainbowMcuBank(6);
  B(0)[0] = 0;
  RainbowMcuStop();
  ASSERT_EQ(RainbowMcuStart(), 0);
  EXPECT_EQ(nRainbowMcuCurrentBank, 0u);
  for (int n = 0; n < RainbowMcuBankCount; ++n) EXPECT_EQ(B(n)[0], 0xFF);
}

TEST_F(RainbowMcu, ScanOffersTheBanksThenTheShownBank) {
  const zvtest::ScanMeasure m = zvtest::Measure([](int a, int*) { RainbowMcuScan(a); }, EmuScanVolatile);
  ASSERT_GE(m.names.size(), 9u);
  EXPECT_EQ(m.names[0], "CRAM[0]");
  EXPECT_EQ(m.names[7], "CRAM[7]");
  EXPECT_EQ(m.names[8], "current_bank");
  // A loaded bank number outside 0-7 is brought back inside.
  nRainbowMcuCurrentBank = 0xFFFFFFF9u;
  const std::vector<uint8_t> state = zvtest::Save([](int a, int*) { RainbowMcuScan(a); }, EmuScanVolatile);
  nRainbowMcuCurrentBank = 0;
  ASSERT_TRUE(zvtest::Load([](int a, int*) { RainbowMcuScan(a); }, EmuScanVolatile, state));
  EXPECT_EQ(nRainbowMcuCurrentBank, 1u);
}

}  // namespace
