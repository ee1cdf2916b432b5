// The Cave boards' registers as the 68000 reads and writes them: the input
// words with the EEPROM's data-out bit, the EEPROM's pins, the two forms of
// the interrupt causes and their acknowledgement, and the memory windows
// that show one region twice.
#include <gtest/gtest.h>

#include <string>

#include "boards/cave/cave_config.h"
#include "cave_run.h"
#include "core/eeprom.h"
#include "core/sound/okim6295/okim6295.h"
#include "cpu/m68000/m68k.h"

namespace {

using cavetest::Board;

struct BusCase {
  const char* set;
  uint32_t input1;      // input word 1
  uint16_t eepromBit;   // the data-out bit in it
  uint32_t eepromPins;  // the byte the EEPROM's pins are written at
  uint8_t clock;        // the clock pin in that byte
};

constexpr BusCase kBus[] = {
    {"ddonpach", 0xD00002, 0x0800, 0xE00000, 0x04}, {"donpachi", 0xC00002, 0x0800, 0xD00000, 0x04},
    {"dfeveron", 0xB00002, 0x0800, 0xC00000, 0x04}, {"esprade", 0xD00002, 0x0800, 0xE00000, 0x04},
    {"uopoko", 0x900002, 0x0800, 0xA00000, 0x04},   {"guwange", 0xD00012, 0x0080, 0xD00011, 0x40},
    {"sailormn", 0x600002, 0x0800, 0x700000, 0x04}, {"agallet", 0x600002, 0x0800, 0x700000, 0x04},
};

TEST(CaveBus, EepromDataOutAndPins) {
  for (const BusCase& c : kBus) {
    SCOPED_TRACE(c.set);
    Board run(c.set);
    ASSERT_EQ(run.Init(), 0);
    run.Frames(1, false, false);
    for (uint8_t out : {0, 1}) {
      EEPROMStatus.bDataOut = out;
      const uint16_t w = static_cast<uint16_t>(Board::Read16(c.input1));
      EXPECT_EQ(w, out ? 0xFFFF : 0xFFFF & ~c.eepromBit) << int{out};
      // The byte holding the bit reads the same.
      const uint32_t byteAddr = c.input1 + (c.eepromBit > 0xFF ? 0 : 1);
      const uint16_t byteBit = c.eepromBit > 0xFF ? c.eepromBit >> 8 : c.eepromBit;
      EXPECT_EQ(Board::Read8(byteAddr), out ? 0xFFu : 0xFFu & ~byteBit);
    }
    Board::Write8(c.eepromPins, c.clock);
    EXPECT_EQ(EEPROMStatus.nClockLevel, c.clock);
    Board::Write8(c.eepromPins, 0);
    EXPECT_EQ(EEPROMStatus.nClockLevel, 0);
  }
}

// Up with Down and Left with Right read as neither, but on guwange.
TEST(CaveBus, OppositeDirectionsCancel) {
  for (const char* set : {"ddonpach", "sailormn", "guwange"}) {
    SCOPED_TRACE(set);
    Board run(set);
    ASSERT_EQ(run.Init(), 0);
    for (int i : {2, 3, 4}) {  // P1 Up, Down, Left
      EmuInputInfo ii{};
      ASSERT_EQ(EmuDrvGetInputInfo(&ii, i), 0);
      *ii.pVal = 1;
    }
    run.Frames(1, false, false);
    const bool guwange = std::string(set) == "guwange";
    EXPECT_EQ(CaveDrvInput[0], guwange ? 0x000E : 0x0004);
  }
}

// The cause registers through the bus, with the CPU open so that the
// requested level can be seen.
struct CauseStep {
  uint32_t offset;
  bool word;
  uint32_t value;    // read back
  int pendingAfter;  // interrupt level requested after the read
};

void Steps(uint32_t base, std::initializer_list<CauseStep> steps) {
  M68kOpen(0);
  for (const CauseStep& s : steps) {
    SCOPED_TRACE(s.offset);
    const uint32_t v = s.word ? M68kReadWord(base + s.offset) & 0xFFFF : M68kReadByte(base + s.offset) & 0xFF;
    EXPECT_EQ(v, s.value);
    EXPECT_EQ(static_cast<int>(M68kLive.nPendingIrq & 7), s.pendingAfter);
  }
  M68kClose();
}

void Pending(uint8_t video, uint8_t unknown) {
  M68kOpen(0);
  nCaveVideoIRQ = video;
  nCaveUnknownIRQ = unknown;
  CaveIrqUpdate();
  M68kClose();
}

TEST(CaveBus, CauseFormAAcknowledgesTheVideoCauseAtItsFirstWord) {
  Board run("ddonpach");
  ASSERT_EQ(run.Init(), 0);
  Pending(0, 1);
  Steps(0x800000, {{2, false, 6, 1}, {6, true, 6, 1}, {1, false, 6, 0}, {0, false, 7, 0}});
  Pending(0, 1);
  Steps(0x800000, {{0, true, 6, 0}, {0, true, 7, 0}});
}

TEST(CaveBus, CauseFormBAcknowledgesEachCauseAtItsOwnWord) {
  for (const char* set : {"esprade", "guwange", "donpachi"}) {
    SCOPED_TRACE(set);
    Board run(set);
    ASSERT_EQ(run.Init(), 0);
    const uint32_t base = std::string(set) == "guwange" ? 0x300000 : std::string(set) == "donpachi" ? 0x900000 : 0x800000;
    Pending(0, 0);
    Steps(base, {{0, true, 0, 1}, {3, false, 0, 1}, {7, false, 0, 1}, {6, true, 2, 1}, {5, false, 2, 0},
                 {4, true, 3, 0}});
  }
}

// The sound board's first cause byte shows the vertical blank in bit 2, set
// outside it for byte reads and inside it for word reads.
TEST(CaveBus, SoundBoardCausesShowTheVerticalBlank) {
  Board run("sailormn");
  ASSERT_EQ(run.Init(), 0);
  Pending(1, 1);
  Steps(0xB80000, {{0, false, 7, 0}, {1, false, 7, 0}, {0, true, 3, 0}});
  run.Frames(1, false, false);  // ends inside the vertical blank
  Pending(1, 1);
  Steps(0xB80000, {{0, false, 3, 0}, {0, true, 7, 0}});
}

TEST(CaveBus, WindowsOntoOneRegion) {
  {
    // dfeveron's work area: both windows start at its first byte.
    Board run("dfeveron");
    ASSERT_EQ(run.Init(), 0);
    Board::Write16(0x710C00, 0x1234);
    EXPECT_EQ(Board::Read16(0x710000), 0x1234u);
    Board::Write16(0x710800, 0x5678);  // the first window is read only
    EXPECT_EQ(Board::Read16(0x710800), 0u);
  }
  {
    // ddonpach's layer 2 shows the upper half of its tile RAM four times.
    Board run("ddonpach");
    ASSERT_EQ(run.Init(), 0);
    Board::Write16(0x70C010, 0xBEEF);
    for (uint32_t a : {0x700010u, 0x704010u, 0x708010u}) EXPECT_EQ(Board::Read16(a), 0xBEEFu);
  }
}

// donpachi's sample banks wrap by whole bank areas (2 MB on chip 0, 3 MB on
// chip 1), so no bank lies outside the sample ROM.
TEST(CaveBus, DonpachiSampleBanksWrapInsideTheRom) {
  Board run("donpachi");
  ASSERT_EQ(run.Init(), 0);
  struct Case {
    uint32_t address;
    bool word;
    uint32_t value;
    int chip, slot;
    uint32_t offset;  // from the sample ROM
  };
  constexpr Case kCases[] = {
      {0xB00020, false, 0x01, 0, 0, 0x110000}, {0xB00020, false, 0x20, 0, 0, 0x100000},
      {0xB00021, false, 0x40, 0, 0, 0x100000}, {0xB00026, true, 0x0023, 0, 3, 0x130000},
      {0xB00028, false, 0x30, 1, 0, 0x000000}, {0xB0002A, true, 0x0031, 1, 1, 0x010000},
      {0xB0002E, true, 0xFFFF, 1, 3, (0xFFFFu << 16) % 0x300000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.address);
    if (c.word) {
      Board::Write16(c.address, c.value);
    } else {
      Board::Write8(c.address, c.value);
    }
    EXPECT_EQ(OKIM6295SampleData[c.chip][c.slot] - pOKIM6295SampleRom, c.offset);
    if (c.chip == 1) {
      EXPECT_EQ(OKIM6295SampleInfo[1][c.slot] - pOKIM6295SampleRom, c.offset + 0x100u * c.slot);
    } else if (c.slot == 0) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(OKIM6295SampleInfo[0][i] - pOKIM6295SampleRom, c.offset + 0x100u * i);
    }
  }
}

}  // namespace
