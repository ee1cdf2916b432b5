// The stepping and inspection face: registers by name against the register
// block, single steps, and the flat-RAM set-up.
#include <cstring>

#include "cpu/z80/z80_fixture.h"

namespace z80test {
namespace {

using DebugTest = Z80Test;

TEST_F(DebugTest, RegistersByNameReadAndWriteTheRegisterBlock) {
  struct Case {
    Z80Reg reg;
    uint16_t value;  // written
    std::size_t offset, size;  // where it lands in the block
    uint16_t stored;           // what lands there, as a little-endian value
  };
  const Case cases[] = {
      {Z80Reg::F, 0x1F5, 0, 1, 0xF5},     {Z80Reg::A, 0x12, 1, 1, 0x12},      {Z80Reg::C, 0x34, 2, 1, 0x34},
      {Z80Reg::B, 0x56, 3, 1, 0x56},      {Z80Reg::E, 0x78, 4, 1, 0x78},      {Z80Reg::D, 0x9A, 5, 1, 0x9A},
      {Z80Reg::L, 0xBC, 6, 1, 0xBC},      {Z80Reg::H, 0xDE, 7, 1, 0xDE},      {Z80Reg::AF, 0x1234, 0, 2, 0x1234},
      {Z80Reg::BC, 0x5678, 2, 2, 0x5678}, {Z80Reg::DE, 0x9ABC, 4, 2, 0x9ABC}, {Z80Reg::HL, 0xDEF0, 6, 2, 0xDEF0},
      {Z80Reg::IX, 0x1357, 8, 2, 0x1357}, {Z80Reg::IY, 0x2468, 10, 2, 0x2468}, {Z80Reg::PC, 0x369C, 12, 2, 0x369C},
      {Z80Reg::SP, 0x48AD, 14, 2, 0x48AD}, {Z80Reg::AF2, 0x1111, 16, 2, 0x1111}, {Z80Reg::BC2, 0x2222, 18, 2, 0x2222},
      {Z80Reg::DE2, 0x3333, 20, 2, 0x3333}, {Z80Reg::HL2, 0x4444, 22, 2, 0x4444}, {Z80Reg::R, 0x85, 24, 1, 0x85},
      {Z80Reg::I, 0x3F, 25, 1, 0x3F},      {Z80Reg::IFF1, 1, 26, 1, 1},         {Z80Reg::IFF2, 1, 27, 1, 1},
      {Z80Reg::IM, 2, 28, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    Z80DebugSetState(KobzContext{});
    Z80DebugSet(c.reg, c.value);
    const KobzContext s = Z80DebugGetState();
    uint16_t stored = 0;
    std::memcpy(&stored, reinterpret_cast<const uint8_t*>(&s) + c.offset, c.size);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(Z80DebugGet(c.reg), c.stored);
    // Nothing else in the block changed.
    KobzContext rest = s;
    std::memset(reinterpret_cast<uint8_t*>(&rest) + c.offset, 0, c.size);
    const KobzContext zero{};
    EXPECT_EQ(std::memcmp(&rest, &zero, sizeof rest), 0);
  }
  // Pairs and their halves are the same storage.
  Z80DebugSet(Z80Reg::HL, 0xA55A);
  EXPECT_EQ(Z80DebugGet(Z80Reg::H), 0xA5);
  EXPECT_EQ(Z80DebugGet(Z80Reg::L), 0x5A);
  EXPECT_EQ(Z80DebugPair(0xA5, 0x5A), 0xA55A);
}

TEST_F(DebugTest, StepRunsOneInstructionAndEiTakesTheNextAlong) {
  // LD A,5; EI; NOP; LD B,A; HALT
  Poke(0, {0x3E, 0x05, 0xFB, 0x00, 0x47, 0x76});
  const uint8_t r0 = KobzRegs.nR;
  EXPECT_EQ(Z80DebugStep(), 7);
  EXPECT_EQ(Z80DebugGet(Z80Reg::PC), 2);
  EXPECT_EQ(Z80DebugStep(), 8);
  EXPECT_EQ(Z80DebugGet(Z80Reg::PC), 4);
  EXPECT_EQ(Z80DebugStep(), 4);
  EXPECT_EQ(Z80DebugGet(Z80Reg::B), 5);
  EXPECT_EQ(RAdvance(r0), 4);
  // A set state carries no R advance of an earlier run.
  KobzContext s = Z80DebugGetState();
  s.nR = 0x7F;
  Z80DebugSetState(s);
  Z80DebugStep();
  EXPECT_EQ(Z80DebugGet(Z80Reg::R), 0x00);
}

TEST_F(DebugTest, FlatRamServesEveryAccessAndEmptyHandlersGetTheDefaults) {
  std::vector<uint8_t> ram(0x10000);
  // LD (0xC000),A; LD A,(0x8001); IN A,(0x10); OUT (0x20),A
  const uint8_t code[] = {0x32, 0x00, 0xC0, 0x3A, 0x01, 0x80, 0xDB, 0x10, 0xD3, 0x20};
  std::memcpy(ram.data() + 0x100, code, sizeof code);
  ram[0x8001] = 0x66;
  ASSERT_EQ(Z80DebugMapFlatRam(ram.data()), 0);
  EXPECT_EQ(pZ80InHandler, &Z80DefaultIn);
  EXPECT_EQ(pZ80OutHandler, &Z80DefaultOut);
  Z80Reset();
  Z80DebugSet(Z80Reg::PC, 0x100);
  Z80DebugSet(Z80Reg::A, 0x99);
  Z80DebugStep();
  EXPECT_EQ(ram[0xC000], 0x99);
  Z80DebugStep();
  EXPECT_EQ(Z80DebugGet(Z80Reg::A), 0x66);
  Z80DebugStep();
  EXPECT_EQ(Z80DebugGet(Z80Reg::A), 0x00);  // the default input
  Z80DebugStep();
  EXPECT_EQ(Z80DebugGet(Z80Reg::PC), 0x10A);
  EXPECT_TRUE(gEvents.empty());  // the fixture's logging handlers were replaced
}

}  // namespace
}  // namespace z80test
