// The CPS2 init's failures and the opcode copy at work: a missing or short
// program ROM or XOR table stops the init with the ROM named and leaves no
// partly made opcode copy; other missing ROMs leave the set startable; a
// 68000 program whose instructions are right only after the XOR runs to its
// signature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/drivers/cps_files.h"
#include "cps2_roms.h"
#include "core/emu.h"
#include "support/test_drivers.h"

namespace {

using cps2test::Cps2Roms;

class Cps2Init : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(EmuDrvExit(), 0);
    EXPECT_EQ(nCpsBoardGen | nCpsProgramSize | nCpsOpcodeSize | nCpsGfxSize | nCpsQsndSampleSize, 0);
  }
  zvtest::DriverListScope scope_{cps2test::AllCps2Sets()};
};

enum class Fault { Missing, Short };

TEST_F(Cps2Init, AProgramRomOrXorTableMissingOrShortStopsWithItsName) {
  struct Case {
    const char* set;
    int index;
    Fault fault;
    const char* named;   // the ROM the init names
    int notAsked;        // a later ROM of the program or XOR runs never asked for
  };
  const Case cases[] = {
      {"ssf2", 2, Fault::Missing, "ssfux.05", 3},  // third of five XOR tables
      {"ssf2", 4, Fault::Short, "ssfux.07", -1},   // the last XOR table
      {"sfa", 0, Fault::Short, "sfzex.03b", -1},   // a file's only XOR table
      {"sfa", 2, Fault::Missing, "sfz.04b", 0},    // the second program ROM: no XOR table asked
      {"ssf2t", 12, Fault::Short, "sfx.09", 0},    // the last program ROM
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " ROM " + std::to_string(c.index));
    ASSERT_TRUE(zvtest::SelectDriver(c.set));
    Cps2Roms roms([](int index, uint32_t offset) { return static_cast<uint8_t>(index + offset * 7 + 1); });
    if (c.fault == Fault::Missing) {
      roms.Remove(c.index);
    } else {
      roms.Set(c.index, std::vector<uint8_t>(0x40000, 0x5A));
    }
    EXPECT_EQ(EmuDrvInit(), 1);
    ASSERT_NE(Cps2InitFailedRom(), nullptr);
    EXPECT_STREQ(Cps2InitFailedRom(), c.named);
    if (c.notAsked >= 0) {
      EXPECT_EQ(roms.Requests(c.notAsked), 0);
    }
    // No opcode copy at all rather than part of one.
    ASSERT_NE(pCpsOpcodes, nullptr);
    EXPECT_TRUE(std::all_of(pCpsOpcodes, pCpsOpcodes + nCpsOpcodeSize, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(EmuDrvExit(), 0);
  }
}

TEST_F(Cps2Init, MissingGraphicsSoundOrSamplesStillStart) {
  ASSERT_TRUE(zvtest::SelectDriver("sfa"));
  Cps2Roms roms;
  for (int index = 5; index < 13; ++index) roms.Remove(index);  // every graphics, sound and sample ROM
  EXPECT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(Cps2InitFailedRom(), nullptr);
}

// 68000 code as its bytes in address order, with the reset vectors before it.
constexpr uint32_t kStart = 0x400;
constexpr uint8_t kCode[] = {
    0x33, 0xFC, 0x5A, 0x3C, 0x00, 0xFF, 0x00, 0x00,  // move.w #$5A3C,$FF0000
    0x33, 0xFC, 0xC3, 0xA5, 0x00, 0xFF, 0x00, 0x02,  // move.w #$C3A5,$FF0002
    0x60, 0xFE,                                      // bra.s *
};

// The plain program (in host 16-bit order) and the program ROM as stored:
// the vectors plain, as data reads see them; the code replaced by "bra.s *",
// so that run undecrypted it never reaches the signature.
std::vector<uint8_t> HostOrder(std::vector<uint8_t> bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

struct Fixture {
  std::vector<uint8_t> program, table;
};

Fixture MakeFixture() {
  std::vector<uint8_t> plain(0x80000, 0), stored(0x80000, 0);
  const uint8_t vectors[] = {0x00, 0xFF, 0x80, 0x00, 0x00, 0x00, kStart >> 8, kStart & 0xFF};
  std::copy(std::begin(vectors), std::end(vectors), plain.begin());
  std::copy(std::begin(kCode), std::end(kCode), plain.begin() + kStart);
  stored = plain;
  for (std::size_t i = 0; i < sizeof kCode; i += 2) {
    stored[kStart + i] = 0x60;
    stored[kStart + i + 1] = 0xFE;
  }
  std::vector<uint8_t> table(0x80000, 0);
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = plain[i] ^ stored[i];
  return {HostOrder(stored), HostOrder(table)};
}

uint16_t WorkRamWord(uint32_t offset) {
  uint16_t w = 0;
  std::memcpy(&w, pCpsWorkRam + offset, 2);
  return w;
}

TEST_F(Cps2Init, TheProgramRunsFromTheOpcodeCopy) {
  const Fixture fixture = MakeFixture();
  for (const bool withTable : {true, false}) {
    SCOPED_TRACE(withTable ? "with the XOR table" : "with a table of zeros");
    ASSERT_TRUE(zvtest::SelectDriver("spf2t"));
    Cps2Roms roms;
    roms.Set(0, withTable ? fixture.table : std::vector<uint8_t>(0x80000, 0));
    roms.Set(1, fixture.program);
    ASSERT_EQ(EmuDrvInit(), 0);
    for (int i = 0; i < 2; ++i) EmuDrvFrame();
    ASSERT_NE(pCpsWorkRam, nullptr);
    const bool signed_ = WorkRamWord(0) == 0x5A3C && WorkRamWord(2) == 0xC3A5;
    EXPECT_EQ(signed_, withTable);
    EXPECT_EQ(EmuDrvExit(), 0);
  }
}

}  // namespace
