// The 68000 interface layer: maps, host order, handlers, fetch outside the
// fetch pages, split accesses, poke, slices, interrupts from handlers, reset
// and the saved state.
#include <cstring>
#include <utility>

#include "m68k_fixture.h"
#include "support/scan_helper.h"

namespace m68ktest {
namespace {

using IntfTest = CpuFixture;

// Reads are logged with value 0, so reads and writes share one list and their relative order can
// be compared. The log outlives a test, so a test must clear it before the accesses it counts.
std::vector<std::pair<uint32_t, uint32_t>> gLog;  // (address, value) of handler calls

// The value depends on the low address byte, so each byte of a composed word can be told apart:
// 0x200010 gives 0x10 ^ 0x5A = 0x4A and 0x200011 gives 0x4B. Swapped bytes would then show in the
// result.
uint32_t LogReadByte(uint32_t a) {
  gLog.emplace_back(a, 0);
  return (a & 0xFF) ^ 0x5A;
}
uint32_t LogReadWord(uint32_t a) {
  gLog.emplace_back(a, 0);
  return 0x4E71;  // a NOP for fetches, a known word for data
}
void LogWriteByte(uint32_t a, uint32_t v) { gLog.emplace_back(a, v); }

struct MapCase {
  uint32_t first, last;
};

class MapRejects : public CpuFixture, public ::testing::WithParamInterface<MapCase> {};

// A mapped range must start on a 1 KB edge, end on the last byte of a page, not run backwards and
// stay inside the 24-bit space. 0x100400 to 0x1003FF has both ends on page edges but is reversed,
// and 0x100000 to 0xFFFFFFFF is well aligned but too long.
TEST_P(MapRejects, RangesOffPageEdgesOrOutsideTheSpaceMapNothing) {
  std::vector<uint8_t> buf(0x2000);
  const MapCase c = GetParam();
  EXPECT_EQ(M68kMap(buf.data(), c.first, c.last, 7), 1);
  // Address 0x100000 is page 0x400, so the loop looks at pages 0x400 to 0x403. A refused call must
  // leave them as they were, not filled up to the point where the range went wrong.
  for (uint32_t page = 0x100000 >> 10; page < (0x100000 >> 10) + 4; ++page) {
    EXPECT_EQ(pM68kMap->pReadPages[page], nullptr);
    EXPECT_EQ(pM68kMap->pFetchPages[page], nullptr);
  }
  // Page 0x3FFF holds 0xFFFC00 to 0xFFFFFF, the last 1 KB of the space. The case that starts there
  // and runs past the end must not map even this valid first part.
  EXPECT_EQ(pM68kMap->pWritePages[0x3FFF], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Intf, MapRejects,
                         ::testing::Values(MapCase{0x100200, 0x1005FF}, MapCase{0x100000, 0x1005FE},
                                           MapCase{0x100400, 0x1003FF}, MapCase{0xFFFC00, 0x1000003},
                                           MapCase{0x100000, 0xFFFFFFFF}));

// Mode bit 1 fills the read table, 2 the write table and 4 the fetch table. Each entry points at
// its own page's first byte within the buffer, so 0x100400, page 0x401, gets buf + 0x400. The
// range is two pages long, and page 0x402 must stay null.
TEST_F(IntfTest, MapFillsOnlyTheTablesOfItsMode) {
  std::vector<uint8_t> buf(0x800);
  ASSERT_EQ(M68kMap(buf.data(), 0x100000, 0x1007FF, 1 | 4), 0);
  EXPECT_EQ(pM68kMap->pReadPages[0x100000 >> 10], buf.data());
  EXPECT_EQ(pM68kMap->pReadPages[0x100400 >> 10], buf.data() + 0x400);
  EXPECT_EQ(pM68kMap->pFetchPages[0x100400 >> 10], buf.data() + 0x400);
  EXPECT_EQ(pM68kMap->pWritePages[0x100000 >> 10], nullptr);
  EXPECT_EQ(pM68kMap->pReadPages[0x100800 >> 10], nullptr);
}

// Each 16-bit word is stored low byte first, so the byte at CPU address a lies at host index a ^
// 1: address 0x200 reads ram[0x201]. The two words of a long keep their CPU order, high word
// first, so a long is not simply a 32-bit host value.
TEST_F(IntfTest, HostMemoryIsIn16BitOrder) {
  ram[0x200] = 0x34;
  ram[0x201] = 0x12;
  ram[0x202] = 0x78;
  ram[0x203] = 0x56;
  EXPECT_EQ(M68kReadLong(0x200), 0x12345678u);
  EXPECT_EQ(M68kReadWord(0x200), 0x1234u);
  EXPECT_EQ(M68kReadByte(0x200), 0x12u);
  EXPECT_EQ(M68kReadByte(0x201), 0x34u);
  EXPECT_EQ(M68kFetchLong(0x200), 0x12345678u);
  // The high word 0xAABB goes to 0x300 as BB AA, then the low word 0xCCDD to 0x302 as DD CC.
  M68kWriteLong(0x300, 0xAABBCCDD);
  EXPECT_EQ(ram[0x300], 0xBB);
  EXPECT_EQ(ram[0x301], 0xAA);
  EXPECT_EQ(ram[0x302], 0xDD);
  EXPECT_EQ(ram[0x303], 0xCC);
  EXPECT_EQ(M68kReadByte(0x10000000 | 0x201), 0x34u) << "bits 24-31 do not select the page";
}

// Replacing the byte handlers is enough here, because the default word and long handlers call
// whatever byte handler the map holds at that moment. The word at 0x200010 is built from 0x4A and
// 0x4B, giving 0x4A4B.
TEST_F(IntfTest, DefaultHandlersComposeWordsAndLongsFromTheByteHandlers) {
  gLog.clear();
  pM68kMap->pReadByte = LogReadByte;
  pM68kMap->pWriteByte = LogWriteByte;
  EXPECT_EQ(M68kReadWord(0x200010), ((0x10 ^ 0x5Au) << 8) | (0x11 ^ 0x5Au));
  EXPECT_EQ(M68kReadLong(0x200020), ((0x20 ^ 0x5Au) << 24) | ((0x21 ^ 0x5Au) << 16) | ((0x22 ^ 0x5Au) << 8) |
                                        (0x23 ^ 0x5Au));
  M68kWriteWord(0x200030, 0xABCD);
  // The order counts as well as the values: bytes are accessed at rising addresses, high byte
  // first. Handlers may stand for devices where a read or write has an effect, so neither order
  // nor number of calls may change.
  const std::vector<std::pair<uint32_t, uint32_t>> want = {
      {0x200010, 0}, {0x200011, 0}, {0x200020, 0},    {0x200021, 0},
      {0x200022, 0}, {0x200023, 0}, {0x200030, 0xAB}, {0x200031, 0xCD}};
  EXPECT_EQ(gLog, want);
  EXPECT_EQ(M68kReadByte(0x300000), 0u + (0x00 ^ 0x5A));
  pM68kMap->pReadByte = M68kDefaultReadByte;
  EXPECT_EQ(M68kReadLong(0x300000), 0u) << "unmapped memory reads 0";
}

// The short absolute address $8000 is sign-extended to 0xFFFF8000. Page lookup uses 24 bits, but
// the handler gets the address with its upper byte still in place, so a handler that compares
// addresses must allow for that.
TEST_F(IntfTest, HandlersReceiveTheFullAddress) {
  gLog.clear();
  pM68kMap->pReadWord = LogReadWord;
  Load({0x3038, 0x8000});  // move.w $8000.w,d0
  Step();
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].first, 0xFFFF8000u);
  EXPECT_EQ(D(0) & 0xFFFF, 0x4E71u);
}

// Neighbouring pages may lie in unrelated buffers, so a host pointer is good just up to the end of
// its page. An access that crosses the edge has to look up the second page by itself.
TEST_F(IntfTest, AccessesAcrossAPageEdgeAreSplit) {
  // Two pages from two separate 1 KB buffers, then an unmapped page.
  std::vector<uint8_t> a(0x400), b(0x400);
  ASSERT_EQ(M68kMap(a.data(), 0x10000, 0x103FF, 7), 0);
  ASSERT_EQ(M68kMap(b.data(), 0x10400, 0x107FF, 7), 0);
  m68k::SetHostWord(&a[0x3FE], 0x1122);
  m68k::SetHostWord(&b[0], 0x3344);
  EXPECT_EQ(M68kReadLong(0x103FE), 0x11223344u);
  EXPECT_EQ(M68kFetchLong(0x103FE), 0x11223344u);
  // The odd address takes the low byte 0x22 of the word at 0x103FE and the high byte 0x33 of the
  // word at 0x10400. This layer serves the odd word access and raises no address error.
  EXPECT_EQ(M68kReadWord(0x103FF), 0x2233u);
  M68kWriteLong(0x103FE, 0xA1B2C3D4);
  EXPECT_EQ(m68k::HostWord(&a[0x3FE]), 0xA1B2u);
  EXPECT_EQ(m68k::HostWord(&b[0]), 0xC3D4u);
  // The high byte 0x55 belongs to 0x103FF, host index 0x3FE of the first buffer, and the low byte
  // 0x66 to 0x10400, host index 1 of the second.
  M68kWriteWord(0x103FF, 0x5566);
  EXPECT_EQ(a[0x3FE], 0x55);
  EXPECT_EQ(b[1], 0x66);

  gLog.clear();
  pM68kMap->pReadWord = LogReadWord;
  m68k::SetHostWord(&b[0x3FE], 0x7788);
  // The mapped half, 0x7788, is read from memory without a handler call. The other half goes to
  // the word handler, not the long handler, as an access to 0x10800.
  EXPECT_EQ(M68kReadLong(0x107FE), 0x77884E71u) << "the half past the block comes from the handler";
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].first, 0x10800u);
}

// Data memory is not a substitute for fetch memory. The buffer at 0x10000 is readable and holds
// zeros, yet the opcodes must be the NOPs that the word handler returns.
TEST_F(IntfTest, FetchFromAPageWithoutFetchMemoryUsesTheReadHandlers) {
  std::vector<uint8_t> data(0x400);
  ASSERT_EQ(M68kMap(data.data(), 0x10000, 0x103FF, 1 | 2), 0);  // data only
  gLog.clear();
  pM68kMap->pReadWord = LogReadWord;
  Load({0x4EF9, 0x0001, 0x0000});  // jmp $10000
  Step();
  EXPECT_EQ(Pc(), 0x10000u);
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(Pc(), 0x10004u);
  // Two instructions make exactly two reads. The jump itself reads nothing at its target, and no
  // word is fetched ahead at 0x10004, which a handler with side effects would notice.
  const std::vector<std::pair<uint32_t, uint32_t>> want = {{0x10000, 0}, {0x10002, 0}};
  EXPECT_EQ(gLog, want);
}

// The first NOP is the last word below 0x10000. Running on must look up the next page and find the
// MOVEQ in the second buffer, not read on in host memory past the end of the first one.
TEST_F(IntfTest, StraightLineCodeFollowsPagesAndLeavesMappedBlocks) {
  std::vector<uint8_t> next(0x400);
  ASSERT_EQ(M68kMap(next.data(), 0x10000, 0x103FF, 7), 0);
  Load({0x4E71}, 0x2700, 0xFFFE);
  m68k::SetHostWord(&next[0], 0x7005);  // moveq #5,d0 at 0x10000, another buffer
  Step();
  Step();
  EXPECT_EQ(D(0), 5u);
  EXPECT_EQ(Pc(), 0x10002u);

  // Off the end of the last mapped block: the read handlers supply the words.
  gLog.clear();
  // The NOP at 0x103FE still comes from the mapped buffer, so it leaves no log entry. The word at
  // 0x10400 has no page, and the handler supplies another NOP for it.
  pM68kMap->pReadWord = LogReadWord;
  Load({0x4E71}, 0x2700, 0x103FE);
  Step();
  Step();
  EXPECT_EQ(Pc(), 0x10402u);
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].first, 0x10400u);
}

// An instruction at the end of fetch memory whose extension words lie on the
// next page, which only board handlers serve: it reads them there, once each
// and in order, and does what it does anywhere else.
struct EdgeCase {
  const char* name;
  std::vector<uint16_t> words;  // opcode and extension words
};

// Index 0 is the first extension word, not the opcode, because the opcode sits at 0xFFFE in RAM.
std::vector<uint16_t> gTailWords;  // the words the handler serves from 0x10000

// Addresses past the served words give a NOP. An address below 0x10000 does too: the unsigned
// subtraction wraps and leaves an index far beyond the vector's size.
uint32_t TailReadWord(uint32_t a) {
  gLog.emplace_back(a, 0);
  const uint32_t i = (a - 0x10000) / 2;
  return i < gTailWords.size() ? gTailWords[i] : 0x4E71;
}

class WordsOnAHandlerPage : public CpuFixture, public ::testing::WithParamInterface<EdgeCase> {
 public:
  // What one instruction did, in a form that does not depend on where it ran. The PC is kept as a
  // distance from the start, so runs at two addresses can be compared with ==.
  struct Outcome {
    std::vector<uint32_t> regs;  // D0-D7, A0-A7, SR
    uint32_t pcMoved;
    int cycles;
    std::vector<uint8_t> data;  // the data block at 0x2000
    bool operator==(const Outcome&) const = default;
  };

  // Sets the data block and the registers anew before each run, so two runs differ in nothing but
  // the address of the code. Load comes first because it sets SR and PC; the registers are filled
  // after it.
  Outcome RunAt(uint32_t at) {
    for (uint32_t i = 0; i < 0x40; ++i) PutByte(0x2000 + i, 0x11 * i);
    Load({}, 0x2704, at);
    // Words from 0x10000 up are not stored here. At 0xFFFE just the opcode goes to RAM and the
    // handler must supply the rest, while a run at kCode has every word in RAM.
    for (uint32_t i = 0; i < GetParam().words.size() && at + 2 * i < 0x10000; ++i) PutWord(at + 2 * i, GetParam().words[i]);
    for (int n = 0; n < 8; ++n) D(n) = 0x01020304u * (n + 1);
    D(3) = 5;
    // A0 points at the data block, so operands such as $10(a0) fall inside the 64 bytes that the
    // outcome records. A7 is left as Load set it.
    for (int n = 0; n < 7; ++n) A(n) = 0x2000 + 0x100 * n;
    Outcome o;
    o.cycles = Step();
    for (int n = 0; n < 8; ++n) o.regs.push_back(D(n));
    for (int n = 0; n < 8; ++n) o.regs.push_back(A(n));
    o.regs.push_back(Sr());
    // A backward branch wraps in the unsigned subtraction. BRA.W with 0xFF00 moves the PC by 2 -
    // 0x100 = -0xFE, and both runs wrap to the same value.
    o.pcMoved = Pc() - at;
    o.data.assign(ram.begin() + 0x2000, ram.begin() + 0x2040);
    return o;
  }
};

// The run with all its words in RAM comes first and serves as the reference, so no cycle counts or
// results need to be written down per case.
TEST_P(WordsOnAHandlerPage, AreReadThereOnceEachInOrder) {
  const std::vector<uint16_t>& words = GetParam().words;
  const Outcome inRam = RunAt(kCode);

  gTailWords.assign(words.begin() + 1, words.end());
  pM68kMap->pReadWord = TailReadWord;
  gLog.clear();
  const Outcome atEdge = RunAt(0xFFFE);
  EXPECT_EQ(atEdge, inRam);
  // Extension words must be read as single words: ADDI.L has a long immediate but is expected to
  // log 0x10000 and 0x10002. The operands lie in mapped memory, so data accesses add no entries.
  std::vector<std::pair<uint32_t, uint32_t>> want;
  for (uint32_t i = 1; i < words.size(); ++i) want.emplace_back(0xFFFE + 2 * i, 0);
  EXPECT_EQ(gLog, want);
}

INSTANTIATE_TEST_SUITE_P(
    Intf, WordsOnAHandlerPage,
    ::testing::Values(EdgeCase{"MoveImmediate", {0x303C, 0x1234}},            // move.w #$1234,d0
                      EdgeCase{"MoveToDisplacement", {0x2141, 0x0010}},       // move.l d1,$10(a0)
                      EdgeCase{"MoveFromDisplacement", {0x2428, 0x0008}},     // move.l 8(a0),d2
                      EdgeCase{"LeaAbsoluteLong", {0x43F9, 0x0000, 0x2468}},  // lea $2468.l,a1
                      EdgeCase{"AddiLong", {0x0682, 0x1111, 0x2222}},         // addi.l #$11112222,d2
                      EdgeCase{"AndiLong", {0x0285, 0xF0F0, 0xF0F0}},         // andi.l #$f0f0f0f0,d5
                      EdgeCase{"CmpFromDisplacement", {0xB868, 0x0008}},      // cmp.w 8(a0),d4
                      EdgeCase{"TstDisplacement", {0x4A68, 0x0006}},          // tst.w 6(a0)
                      EdgeCase{"AddqToDisplacement", {0x5668, 0x000C}},       // addq.w #3,12(a0)
                      EdgeCase{"SetToDisplacement", {0x50E8, 0x0004}},        // st 4(a0)
                      EdgeCase{"AddToDisplacement", {0xD168, 0x0010}},        // add.w d0,$10(a0)
                      EdgeCase{"OrToDisplacement", {0x8168, 0x0010}},         // or.w d0,$10(a0)
                      EdgeCase{"AddaFromDisplacement", {0xD2E8, 0x0008}},     // adda.w 8(a0),a1
                      EdgeCase{"MoveaFromDisplacement", {0x3268, 0x0008}},    // movea.w 8(a0),a1
                      EdgeCase{"PeaDisplacement", {0x4868, 0x0010}},          // pea $10(a0)
                      EdgeCase{"BranchWord", {0x6000, 0xFF00}},               // bra.w *-$fe
                      EdgeCase{"BranchWordNotTaken", {0x6700, 0xFF00}},       // beq.w (Z clear)
                      EdgeCase{"Dbf", {0x51CB, 0xFF00}},                      // dbf d3,*-$fe
                      EdgeCase{"MovemToMemory", {0x48D0, 0x0003}},            // movem.l d0-d1,(a0)
                      EdgeCase{"MovemToRegisters", {0x4CD0, 0x0300}},         // movem.l (a0),a0-a1
                      EdgeCase{"JmpPcRelative", {0x4EFA, 0x0010}},            // jmp $10(pc)
                      EdgeCase{"Movep", {0x0188, 0x0010}}),                   // movep.w d0,$10(a0)
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// A poke can change memory that is mapped for reading alone, such as ROM, which an ordinary write
// would not reach. Where there is no read page it calls the byte write handler, even if a write
// page exists, as for 0x10400.
TEST_F(IntfTest, PokeWritesThroughTheReadMap) {
  std::vector<uint8_t> rom(0x400), wr(0x400);
  ASSERT_EQ(M68kMap(rom.data(), 0x10000, 0x103FF, 1), 0);
  ASSERT_EQ(M68kMap(wr.data(), 0x10400, 0x107FF, 2), 0);
  gLog.clear();
  pM68kMap->pWriteByte = LogWriteByte;
  M68kPokeByte(0x10001, 0xAB);
  EXPECT_EQ(rom[0], 0xAB);
  EXPECT_EQ(M68kReadByte(0x10001), 0xABu);
  // The value is cut to 8 bits, so 0x112 arrives at the handler as 0x12. Host index 1 of the write
  // buffer is where 0x10400 would have landed, and it must stay 0.
  M68kPokeByte(0x10400, 0x112);
  EXPECT_EQ(wr[1], 0);
  const std::vector<std::pair<uint32_t, uint32_t>> want = {{0x10400, 0x12}};
  EXPECT_EQ(gLog, want);
}

TEST_F(IntfTest, RunOfZeroRunsOneInstructionAndAStoppedCpuRunsNone) {
  Load({0x7001, 0x7002});
  EXPECT_EQ(M68kRun(0), 4);
  EXPECT_EQ(D(0), 1u);
  // Bit 7 of nPendingIrq marks a stopped CPU. The slice is then reported as used in full, so a
  // caller that counts cycles keeps moving, while the PC stays put.
  M68kLive.nPendingIrq = 0x80;
  EXPECT_EQ(M68kRun(1000), 1000);
  EXPECT_EQ(Pc(), kCode + 2);
  M68kLive.nPendingIrq = 0;
  EXPECT_EQ(M68kRun(-5), 0) << "a negative request runs nothing";
  EXPECT_EQ(Pc(), kCode + 2);
}

// The -1 shows that the handler never ran, since a real count starts at 0.
int gSoFar = -1;
void IrqWriteHandler(uint32_t, uint32_t) {
  gSoFar = M68kCyclesSoFar();
  M68kSetIrq(4);
}

TEST_F(IntfTest, InterruptRaisedByAHandlerEndsThePassAndIsTakenNext) {
  for (uint32_t i = 0; i < 150; ++i) PutWord(kCode + 2 * i, 0x4E71);  // 600 cycles of NOPs
  const uint32_t move = kCode + 300;
  // This Load places the write at the end of the NOPs, and the empty one after it puts the PC back
  // at kCode. In the other order the run would begin at the write. The mask is 0, so level 4 can
  // be accepted.
  Load({0x33C0, 0x0002, 0x0000}, 0x2000, move);  // move.w d0,$20000 (a handler page)
  Load({}, 0x2000, kCode);
  pM68kMap->pWriteWord = IrqWriteHandler;
  gSoFar = -1;
  const int ran = M68kRun(1000);
  EXPECT_EQ(gSoFar, 600) << "cycles of the instructions before the write";
  EXPECT_GE(ran, 1000);
  // A slice may overrun by its last step, and the costliest step here is the 46-cycle interrupt
  // entry.
  EXPECT_LT(ran, 1000 + 46);
  EXPECT_EQ(GetLong(kSsp - 4), move + 6) << "taken right after the writing instruction";
  EXPECT_EQ(M68kLive.nSrHigh & 7, 4u);
}

std::vector<int> gSoFarSeen;
void LowerIrqHandler(uint32_t, uint32_t) {
  gSoFarSeen.push_back(M68kCyclesSoFar());
  M68kSetIrq(0);
}

// Mask 7 keeps the pending level 3 from being taken. Of the 30 cycles the first write leaves 14,
// so the second still runs and ends at -2, which makes 32 cycles used.
TEST_F(IntfTest, LoweringTheLineFromAHandlerLetsTheSliceGoOn) {
  // move.w d0,$20000 twice, each 16 cycles; the handler lowers the line.
  Load({0x33C0, 0x0002, 0x0000, 0x33C0, 0x0002, 0x0000}, 0x2700);
  pM68kMap->pWriteWord = LowerIrqHandler;
  gSoFarSeen.clear();
  M68kLive.nPendingIrq = 3;
  EXPECT_EQ(M68kRun(30), 32) << "one pass runs both instructions";
  EXPECT_EQ(gSoFarSeen, (std::vector<int>{0, 16}));
  EXPECT_EQ(M68kLive.nPendingIrq, 0u);
}

// Raising a level ends the current pass even when the mask blocks it, so the count must include
// the cycles of finished passes. Counting the current pass alone would give 0 three times instead
// of 0, 16, 32.
TEST_F(IntfTest, CyclesSoFarCountsEarlierPasses) {
  // Three writes that each raise level 1 under mask 7: every write ends a pass.
  Load({0x33C0, 0x0002, 0x0000, 0x33C0, 0x0002, 0x0000, 0x33C0, 0x0002, 0x0000}, 0x2700);
  pM68kMap->pWriteWord = [](uint32_t, uint32_t) {
    gSoFarSeen.push_back(M68kCyclesSoFar());
    M68kSetIrq(1);
  };
  gSoFarSeen.clear();
  EXPECT_EQ(M68kRun(45), 48);
  EXPECT_EQ(gSoFarSeen, (std::vector<int>{0, 16, 32}));
  EXPECT_EQ(M68kLive.nPendingIrq, 1u) << "masked, still pending";
}

TEST_F(IntfTest, ResetReadsTheVectorsThroughHandlersWithoutAFetchPage) {
  // A new init leaves no CPU open and the map pointer null, so mapping is refused until M68kOpen.
  // The CPU opened afterwards has no fetch page at address 0, which sends the vector reads to the
  // handler.
  ASSERT_EQ(M68kInit(1), 0);
  ASSERT_EQ(pM68kMap, nullptr);
  EXPECT_EQ(M68kMap(ram.data(), 0, 0xFFFF, 7), 1) << "no CPU open";
  ASSERT_EQ(M68kOpen(0), 0);
  gLog.clear();
  // Adding the address makes the two vectors differ: address 0 supplies the stack pointer 0x2000
  // and address 4 the PC 0x2004, so a swap would show.
  pM68kMap->pReadLong = [](uint32_t a) -> uint32_t {
    gLog.emplace_back(a, 0);
    return 0x2000 + a;
  };
  // Reset must set the SR high byte to 0x27, supervisor mode with mask 7, whatever it held before,
  // and must leave the data registers alone.
  M68kLive.nSrHigh = 0;
  M68kLive.nD[3] = 33;
  ASSERT_EQ(M68kReset(), 0);
  const std::vector<std::pair<uint32_t, uint32_t>> want = {{0, 0}, {4, 0}};
  EXPECT_EQ(gLog, want);
  EXPECT_EQ(M68kLive.nA[7], 0x2000u);
  EXPECT_EQ(M68kLive.nPc, 0x2004u);
  EXPECT_EQ(M68kLive.nSrHigh, 0x27u);
  EXPECT_EQ(M68kLive.nD[3], 33u);
  EXPECT_EQ(M68kOpen(1), 1) << "no such CPU";
  EXPECT_EQ(M68kOpen(-1), 1);
}

TEST_F(IntfTest, ResetThroughTheFetchPage) {
  PutLong(0, 0x7000);
  PutLong(4, 0x1234);
  M68kReset();
  EXPECT_EQ(A(7), 0x7000u);
  EXPECT_EQ(Pc(), 0x1234u);
}

// Each CPU takes 128 bytes in one area named "68000", so the second context starts at byte 128.
// Changing this layout would make existing saved states unreadable.
TEST(IntfState, SavedContextsRoundTripWithTheCallbackSlotsZero) {
  ASSERT_EQ(M68kInit(2), 0);
  const auto scan = [](int nAction, int*) { M68kScan(nAction); };
  const zvtest::ScanMeasure m = zvtest::Measure(scan, EmuScanVolatile);
  EXPECT_EQ(m.nBytes, 256u);
  EXPECT_EQ(m.names, std::vector<std::string>{"68000"});

  ASSERT_EQ(M68kOpen(1), 0);
  for (int i = 0; i < 8; ++i) M68kLive.nD[i] = 0x100 + i;
  M68kLive.nPc = 0x1234;
  M68kLive.nSrHigh = 0x27;
  // Both callback fields get non-zero contents first, so the zeros expected at 0x58 to 0x67 prove
  // that saving cleared them. A host function address would mean nothing in another run.
  M68kLive.nIrqAckSlot = 0xDEAD;
  M68kLiveCallbacks.pIrqAck = [](int) { return 70; };
  // Closing copies the live registers back to the saved context, which is what the scan reads. The
  // edits above reach the saved bytes because of this call.
  M68kClose();
  const std::vector<uint8_t> bytes = zvtest::Save(scan, EmuScanVolatile);
  ASSERT_EQ(bytes.size(), 256u);
  for (uint32_t off = 0x58; off < 0x68; ++off) EXPECT_EQ(bytes[128 + off], 0) << off;
  EXPECT_EQ(bytes[128 + 0x50], 0x34);
  EXPECT_EQ(bytes[128 + 0x51], 0x12);

  // Overwriting D0 and the PC makes sure that the values checked below come from the loaded bytes.
  M68kOpen(1);
  M68kLive.nD[0] = 0;
  M68kLive.nPc = 0;
  M68kClose();
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, bytes));
  M68kOpen(1);
  EXPECT_EQ(M68kLive.nD[0], 0x100u);
  EXPECT_EQ(M68kLive.nD[7], 0x107u);
  EXPECT_EQ(M68kLive.nPc, 0x1234u);
  // The callback returning 70 does not survive the round trip; the CPU comes back with the default
  // callbacks.
  EXPECT_EQ(M68kLiveCallbacks.pIrqAck, &M68kIrqAckAutovector);
  EXPECT_EQ(M68kLiveCallbacks.pResetInstr, &M68kResetInstr);
  M68kClose();
  M68kExit();
  EXPECT_EQ(nM68kCount, 0);
  EXPECT_EQ(pM68kMap, nullptr);
}

// A crafted state cannot change what the board set up: the CPU type stays
// as configured, a 68000's vector base stays 0, SR's always-zero bits stay
// clear and the PC stays on the 24-bit bus.
TEST(IntfState, LoadedContextsKeepTheConfiguredCpuAndRegisterRanges) {
  ASSERT_EQ(M68kInit(2), 0);
  ASSERT_EQ(M68kOpen(1), 0);
  M68kLive.nCpuType = 1;  // the second CPU is a 68010
  M68kClose();
  const auto scan = [](int nAction, int*) { M68kScan(nAction); };
  std::vector<uint8_t> bytes = zvtest::Save(scan, EmuScanVolatile);
  ASSERT_EQ(bytes.size(), 256u);
  // The crafted types are the reverse of the configured ones: the first CPU claims to be a 68010
  // and the second a 68000. Loading must go by the configured type, so the first loses its vector
  // base and the second keeps 0x4000.
  for (int i = 0; i < 2; ++i) {
    M68kContext c{};
    c.nCpuType = i == 0 ? 1 : 0;
    c.nVbr = 0x4000;
    c.nSrHigh = 0xFF;
    c.nPc = 0xFF001234;
    c.nSfc = c.nDfc = 0xFFFFFFFF;
    c.nCcrFlags = 0xFFFFFFFF;
    std::memcpy(bytes.data() + 128 * i, &c, sizeof c);
  }
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, bytes));
  for (int i = 0; i < 2; ++i) {
    const M68kContext& c = pM68kSaved[i];
    EXPECT_EQ(c.nCpuType, i == 0 ? 0u : 1u) << i;
    EXPECT_EQ(c.nVbr, i == 0 ? 0u : 0x4000u) << i;
    // 0xFF is cut to 0xA7, which keeps T, S and the three mask bits. In the same way the PC
    // 0xFF001234 becomes 0x1234, and the two function code registers keep their low three bits.
    EXPECT_EQ(c.nSrHigh, 0xA7u) << i;
    EXPECT_EQ(c.nPc, 0x1234u) << i;
    EXPECT_EQ(c.nSfc, 7u) << i;
    EXPECT_EQ(c.nDfc, 7u) << i;
    EXPECT_EQ(c.nCcrFlags, 0x8C1u) << i;
  }
  M68kExit();
}

// The working flag image and X word may hold anything outside the bits they
// define (C, Z, N, V): a saved state holds only those, so machines that ran
// alike save alike.
TEST(IntfState, SavedFlagWordsHoldOnlyTheirDefinedBits) {
  ASSERT_EQ(M68kInit(1), 0);
  ASSERT_EQ(M68kOpen(0), 0);
  M68kLive.nCcrFlags = 0xFFFFFFFF;
  // This is the exact complement of 0x8C1, the mask of the four defined bits. Everything set here
  // is outside the mask, so the saved X word must be 0, while the all-ones flag word must become
  // 0x8C1.
  M68kLive.nX = 0xFFFFF73E;
  M68kClose();
  const auto scan = [](int nAction, int*) { M68kScan(nAction); };
  const std::vector<uint8_t> bytes = zvtest::Save(scan, EmuScanVolatile);
  ASSERT_EQ(bytes.size(), 128u);
  M68kContext c{};
  std::memcpy(&c, bytes.data(), sizeof c);
  EXPECT_EQ(c.nCcrFlags, 0x8C1u);
  EXPECT_EQ(c.nX, 0u);
  M68kExit();
}

}  // namespace
}  // namespace m68ktest
