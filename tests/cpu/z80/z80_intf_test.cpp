// The Z80 interface layer: page maps, handler defaults, run budgets with HALT,
// interrupt acceptance in modes 0-2 and NMI, reset and the state scan.
#include <array>
#include <cstring>

#include "cpu/z80/z80_fixture.h"
#include "support/scan_helper.h"

namespace z80test {
namespace {

using IntfTest = Z80Test;

TEST_F(IntfTest, MapCoversThePagesOfTheRangeWithAnOffsetBase) {
  std::array<uint8_t, 0x4000> rom{};
  rom[0x123] = 0x5A;
  Z80Map(0x8000, 0xBFFF, 0, rom.data());
  for (int p = 0x80; p <= 0xBF; ++p) EXPECT_EQ(pKobzReadPages[p], reinterpret_cast<uintptr_t>(rom.data()) - 0x8000);
  EXPECT_EQ(KobzReadByte(0x8123), 0x5A);

  // The end is rounded as (last + 255) >> 8, exclusive.
  Z80Init();
  Z80Map(0x0000, 0x7F00, 0, rom.data());
  EXPECT_NE(pKobzReadPages[0x7E], 0u);
  EXPECT_EQ(pKobzReadPages[0x7F], 0u);
  // Other types and a missing buffer change nothing.
  EXPECT_EQ(Z80Map(0x8000, 0x80FF, 7, rom.data()), 0);
  EXPECT_EQ(Z80Map(0x8000, 0x80FF, 0, nullptr), 1);
  EXPECT_EQ(pKobzReadPages[0x80], 0u);
}

TEST_F(IntfTest, SplitFetchTakesOpcodesAndOperandsFromTheirOwnBuffers) {
  std::vector<uint8_t> decoded(0x8000, 0), plain(0x8000, 0);
  decoded[0x100] = 0x3E;  // LD A,n as the opcode
  plain[0x100] = 0x00;
  decoded[0x101] = 0x99;
  plain[0x101] = 0x55;  // its operand comes from the plain buffer
  ASSERT_EQ(Z80MapSplitFetch(0, 0x7FFF, 2, decoded.data(), plain.data()), 0);
  gRam[0x100] = 0x77;
  KobzRegs.nPC = 0x100;
  Z80Run(1);
  EXPECT_EQ(KobzRegs.nA, 0x55);
  EXPECT_EQ(KobzReadByte(0x100), 0x77);  // data reads use the read map
  EXPECT_EQ(Z80MapSplitFetch(0, 0x7FFF, 0, decoded.data(), plain.data()), 1);
}

TEST_F(IntfTest, UnmappedPagesReachTheHandlersOrTheirDefaults) {
  gRam[0xF000] = 0xAA;
  Z80Exit();
  Z80Init();  // no board handlers: the defaults
  for (int type = 0; type < 3; ++type) Z80Map(0, 0xFFFF, type, gRam.data());
  Z80Unmap(0xF000, 0xFFFF, 0);
  Poke(0, {0x3A, 0x00, 0xF0});  // LD A,(0xF000)
  KobzRegs.nA = 0x11;
  Z80Run(1);
  EXPECT_EQ(KobzRegs.nA, 0x00);
  EXPECT_EQ(pZ80ReadHandler, &Z80DefaultRead);
  EXPECT_EQ(pZ80InHandler, &Z80DefaultIn);

  // After Z80Exit the forwarders still fall back on the defaults.
  Z80Exit();
  Z80Reset();
  Poke(0, {0x3A, 0x00, 0xF0, 0xDB, 0x10, 0xD3, 0x10, 0x32, 0x00, 0xF0});
  KobzRegs.nA = 0x11;
  EXPECT_EQ(Z80Run(13 + 11 + 11 + 13), 48);
  EXPECT_EQ(KobzRegs.nA, 0x00);
}

// Fetches from pages that nothing maps (never mapped, or unmapped as type 2)
// read zeros, so the Z80 runs NOPs there instead of following a null base.
TEST_F(IntfTest, FetchesFromUnmappedPagesReadZeros) {
  Z80Init();
  KobzRegs.nPC = 0x4000;
  EXPECT_EQ(Z80Run(8), 8);
  EXPECT_EQ(KobzRegs.nPC, 0x4002);

  for (int type = 0; type < 3; ++type) Z80Map(0, 0xFFFF, type, gRam.data());
  Poke(0x2000, {0x3E, 0x42});  // LD A,0x42 in RAM
  Z80Unmap(0x2000, 0x20FF, 2);
  KobzRegs.nPC = 0x2000;
  KobzRegs.nA = 0;
  EXPECT_EQ(Z80Run(1), 4);
  EXPECT_EQ(KobzRegs.nA, 0);
  EXPECT_EQ(KobzRegs.nPC, 0x2001);
  EXPECT_EQ(KobzReadByte(0x2001), 0x42);  // the read map is untouched
}

TEST_F(IntfTest, PulseAcceptsTheInterruptAndRunsNothingElse) {
  KobzRegs.nPC = 0x1234;
  KobzRegs.nIFF1 = KobzRegs.nIFF2 = 1;
  KobzRegs.nIM = 1;
  KobzRegs.nR = 0x05;
  Z80SetIrq(0xFF);
  EXPECT_EQ(Z80Run(0), 13);
  EXPECT_EQ(KobzRegs.nPC, 0x0038);
  EXPECT_EQ(KobzRegs.nR, 0x06);
  EXPECT_EQ(nZ80IrqData, -1);
  EXPECT_EQ(KobzRegs.nIFF1, 0);
  EXPECT_EQ(KobzRegs.nSP, 0xEFFE);
  EXPECT_EQ(gRam[0xEFFF], 0x12);
  EXPECT_EQ(gRam[0xEFFE], 0x34);
}

TEST_F(IntfTest, PendingRequestWithInterruptsOffRunsOneInstructionAndStays) {
  Poke(0, {0x3E, 0x05});  // LD A,5
  Z80SetIrq(0xFF);
  EXPECT_EQ(Z80Run(0), 7);
  EXPECT_EQ(KobzRegs.nA, 5);
  EXPECT_EQ(nZ80IrqData, 0xFF);
  // A negative budget only gives the request its chance.
  EXPECT_EQ(Z80Run(-5), 0);
  EXPECT_EQ(KobzRegs.nPC, 2);
}

TEST_F(IntfTest, HaltedZ80SpendsTheBudgetAsNops) {
  gRam[0x100] = 0x76;
  KobzRegs.nPC = 0x100;
  KobzRegs.nR = 0x80;
  EXPECT_EQ(Z80Run(100), 104);
  EXPECT_EQ(KobzRegs.nR, 0x80 | 26);
  EXPECT_EQ(Z80Run(7), 8);
  EXPECT_EQ(KobzRegs.nR, 0x80 | 28);
  EXPECT_EQ(KobzRegs.nPC, 0x100);
}

// HALT executed by the core takes the rest of the budget: (budget AND 3) - 4.
TEST_F(IntfTest, HaltInstructionBudgetArithmetic) {
  for (const auto& [budget, left] : {std::pair{10, -2}, {8, -4}, {4, -4}, {1, -3}}) {
    SCOPED_TRACE(budget);
    Z80Reset();
    Poke(0, {0x00, 0x76});  // NOP; HALT
    const int result = Z80Run(budget + 4);
    EXPECT_EQ(result, budget + 4 - left);
    EXPECT_EQ(KobzRegs.nPC, 1);
  }
}

TEST_F(IntfTest, HaltedZ80TakesTheInterruptWithTheAddressAfterTheHalt) {
  gRam[0x200] = 0x76;
  Poke(0x38, {0x3E, 0x77});  // LD A,0x77
  KobzRegs.nPC = 0x200;
  KobzRegs.nIFF1 = KobzRegs.nIFF2 = 1;
  KobzRegs.nIM = 1;
  Z80SetIrq(0xFF);
  EXPECT_EQ(Z80Run(20), 20);  // the interrupt's 13, then LD A,0x77
  EXPECT_EQ(gRam[0xEFFF], 0x02);
  EXPECT_EQ(gRam[0xEFFE], 0x01);
  EXPECT_EQ(KobzRegs.nA, 0x77);
}

TEST_F(IntfTest, InterruptModeTwoReadsTheVectorHighByteFirst) {
  HandlerPages(0x1200, 0x13FF);
  gRam[0x12FF] = 0x34;
  gRam[0x1300] = 0x56;
  KobzRegs.nI = 0x12;
  KobzRegs.nIM = 2;
  KobzRegs.nIFF1 = 1;
  Z80SetIrq(0xFF);
  EXPECT_EQ(Z80Run(0), 19);
  EXPECT_EQ(KobzRegs.nPC, 0x5634);
  ASSERT_EQ(gEvents.size(), 2u);
  EXPECT_EQ(gEvents[0], (BusEvent{'r', 0x1300, 0x56}));
  EXPECT_EQ(gEvents[1], (BusEvent{'r', 0x12FF, 0x34}));
}

TEST_F(IntfTest, InterruptModeZeroTakesTheDataByteAsARestart) {
  for (const auto& [data, target] : {std::pair{0xFF, 0x38}, {0xC7, 0x00}, {0x01, 0x00}, {0xD7, 0x10}}) {
    SCOPED_TRACE(data);
    Z80Reset();
    KobzRegs.nPC = 0x4000;
    KobzRegs.nIFF1 = 1;
    Z80SetIrq(data);
    EXPECT_EQ(Z80Run(0), 13);
    EXPECT_EQ(KobzRegs.nPC, target);
  }
}

// DI ... EI; LD A,1; NOP with a request pending: the run stops after EI, LD A,1
// runs, then the interrupt is taken with the address of the NOP pushed.
TEST_F(IntfTest, EiDelaysTheWaitingInterruptByOneInstruction) {
  Poke(0, {0xF3, 0xFB, 0x3E, 0x01, 0x00});
  Poke(0x38, {0x06, 0x09});  // LD B,9
  KobzRegs.nIM = 1;
  Z80SetIrq(0xFF);
  const int result = Z80Run(30);
  EXPECT_EQ(KobzRegs.nA, 1);
  EXPECT_EQ(KobzRegs.nB, 9);
  EXPECT_EQ(gRam[0xEFFF], 0x00);
  EXPECT_EQ(gRam[0xEFFE], 0x04);
  EXPECT_EQ(nZ80IrqData, -1);
  EXPECT_GE(result, 30);
  EXPECT_EQ(result, 4 + 4 + 7 + 13 + 7);
}

TEST_F(IntfTest, NmiWhileHaltedReturnsBehindTheHaltAndRestoresIff1) {
  gRam[0x300] = 0x76;
  Poke(0x66, {0xED, 0x45});  // RETN
  KobzRegs.nPC = 0x300;
  KobzRegs.nIFF1 = KobzRegs.nIFF2 = 1;
  EXPECT_EQ(Z80RaiseNmi(), 12);
  EXPECT_EQ(KobzRegs.nPC, 0x66);
  EXPECT_EQ(KobzRegs.nIFF1, 0);
  EXPECT_EQ(KobzRegs.nIFF2, 1);
  EXPECT_EQ(Z80Run(1), 14);
  EXPECT_EQ(KobzRegs.nPC, 0x301);
  EXPECT_EQ(KobzRegs.nIFF1, 1);
}

TEST_F(IntfTest, NmiRaisedByAPortHandlerKeepsTheValueRead) {
  Poke(0x100, {0xDB, 0x40});  // IN A,(0x40)
  KobzRegs.nPC = 0x100;
  gPortValues = {0x5C};
  gOnIn = [](uint16_t) { Z80RaiseNmi(); };
  Z80Run(1);
  EXPECT_EQ(KobzRegs.nA, 0x5C);
  EXPECT_EQ(KobzRegs.nPC, 0x66);
  EXPECT_EQ(gRam[0xEFFF], 0x01);
  EXPECT_EQ(gRam[0xEFFE], 0x02);
}

TEST_F(IntfTest, ResetClearsRegistersButKeepsTheRequest) {
  std::memset(&KobzRegs, 0x5A, sizeof KobzRegs);
  Z80SetIrq(0x20);
  Z80Reset();
  EXPECT_EQ(KobzRegs.nA, 0);
  EXPECT_EQ(KobzRegs.nF, 0x40);
  EXPECT_EQ(KobzRegs.nIX, 0xFFFF);
  EXPECT_EQ(KobzRegs.nIY, 0xFFFF);
  EXPECT_EQ(KobzRegs.nPC, 0);
  EXPECT_EQ(KobzRegs.nSP, 0);
  EXPECT_EQ(KobzRegs.nAF2, 0);
  EXPECT_EQ(KobzRegs.nR, 0);
  EXPECT_EQ(KobzRegs.nIM, 0);
  EXPECT_EQ(nZ80IrqData, 0x20);
}

// A request left asserted by one board is withdrawn when the next starts.
TEST_F(IntfTest, InitWithdrawsAPendingRequest) {
  Z80SetIrq(0xFF);
  Z80Init();
  EXPECT_EQ(nZ80IrqData, -1);
}

TEST_F(IntfTest, WriteHandlerResettingTheZ80) {
  HandlerPages(0x8000, 0x80FF);
  Poke(0x500, {0x32, 0x00, 0x80, 0x3E, 0x33});  // LD (0x8000),A; LD A,0x33
  Poke(0, {0x06, 0x44});                         // LD B,0x44
  KobzRegs.nPC = 0x500;
  gOnWrite = [](uint16_t, uint8_t) { Z80Reset(); };
  Z80Run(13 + 7);
  EXPECT_EQ(KobzRegs.nB, 0x44);
  EXPECT_EQ(KobzRegs.nA, 0x00);
  EXPECT_EQ(KobzRegs.nPC, 2);
}

// A nested run from a handler: the outer run reports only the charge of the
// instruction that made the call.
TEST_F(IntfTest, NestedRunFromAHandler) {
  static int nested = 0;
  HandlerPages(0x8000, 0x80FF);
  Poke(0x500, {0x32, 0x00, 0x80, 0x00, 0x00, 0x00});
  KobzRegs.nPC = 0x500;
  gOnWrite = [](uint16_t, uint8_t) { nested = Z80Run(8); };
  EXPECT_EQ(Z80Run(100), 13);
  EXPECT_EQ(nested, 8);
  EXPECT_EQ(KobzRegs.nPC, 0x505);
  EXPECT_EQ(nZ80RunAsked, 0);
  EXPECT_EQ(nKobzCyclesLeft, 0);
}

void ScanZ80(int nAction, int*) { Z80Scan(nAction); }

TEST_F(IntfTest, ScanHandsTheRegistersAndThePendingRequest) {
  const auto m = zvtest::Measure(ScanZ80, EmuScanVolatile);
  EXPECT_EQ(m.nBytes, 34u);
  EXPECT_EQ(m.names, (std::vector<std::string>{"Kobz", "nZ80IrqData"}));

  KobzRegs.nA = 0x12;
  KobzRegs.nPC = 0x3456;
  KobzRegs.nR = 0x9A;
  KobzRegs.nAF2 = 0xBEEF;
  KobzRegs.nIM = 2;
  Z80SetIrq(0x7E);
  const auto saved = zvtest::Save(ScanZ80, EmuScanVolatile);
  const KobzContext before = KobzRegs;
  Z80Reset();
  Z80SetIrq(-1);
  ASSERT_TRUE(zvtest::Load(ScanZ80, EmuScanVolatile, saved));
  EXPECT_EQ(std::memcmp(&KobzRegs, &before, sizeof before), 0);
  EXPECT_EQ(nZ80IrqData, 0x7E);
}

TEST_F(IntfTest, LoadedStateIsBroughtBackIntoRange) {
  KobzRegs.nIFF1 = 1;
  Z80SetIrq(-1);
  auto saved = zvtest::Save(ScanZ80, EmuScanVolatile);
  ASSERT_EQ(saved.size(), 34u);
  saved[26] = 7;     // IFF1
  saved[27] = 0x80;  // IFF2
  saved[28] = 9;     // IM
  saved[29] = 3;
  const int32_t bad = 0x1234;
  std::memcpy(&saved[30], &bad, 4);
  ASSERT_TRUE(zvtest::Load(ScanZ80, EmuScanVolatile, saved));
  EXPECT_EQ(KobzRegs.nIFF1, 1);
  EXPECT_EQ(KobzRegs.nIFF2, 1);
  EXPECT_EQ(KobzRegs.nIM, 1);
  EXPECT_EQ(nZ80IrqData, -1);
}

}  // namespace
}  // namespace z80test
