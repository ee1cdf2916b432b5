// Data movement: MOVE and MOVEA modes and charges, MOVEM order, MOVEP,
// EXT, MOVEQ, LINK and UNLK.
#include <cctype>
#include <string>

#include "m68k_fixture.h"

namespace m68ktest {
namespace {

using MoveTest = CpuFixture;

struct CycleCase {
  const char* name;
  std::vector<uint16_t> words;
  int cycles;
};

class MoveCycles : public CpuFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(MoveCycles, ChargeAsTheTimingRules) {
  const CycleCase& c = GetParam();
  uint32_t a = kCode;
  for (uint16_t w : c.words) {
    PutWord(a, w);
    a += 2;
  }
  Load({}, 0x2700, a);
  M68kLive.nPc = kCode;
  M68kRebase(kCode);
  A(0) = 0x2000;
  A(1) = 0x3000;
  EXPECT_EQ(Step(), c.cycles) << c.name;
  EXPECT_EQ(Pc(), a) << c.name << ": every extension word is read";
}

INSTANTIATE_TEST_SUITE_P(
    Move, MoveCycles,
    ::testing::Values(CycleCase{"move.b d0,d1", {0x1200}, 4}, CycleCase{"move.w #imm,d0", {0x303C, 1}, 4},
                      CycleCase{"move.l #imm,d0", {0x203C, 1, 2}, 4}, CycleCase{"move.w d0,-(a0)", {0x3100}, 10},
                      CycleCase{"move.l d0,-(a7)", {0x2F00}, 14}, CycleCase{"move.b d0,-(a7)", {0x1F00}, 10},
                      CycleCase{"move.w (a0),(a1)", {0x3290}, 12}, CycleCase{"move.l -(a0),-(a1)", {0x2320}, 24},
                      CycleCase{"move.l abs.l,abs.l", {0x23F9, 0, 0x2000, 0, 0x3000}, 36},
                      CycleCase{"move.l #imm,abs.l", {0x23FC, 1, 2, 0, 0x3000}, 20},
                      CycleCase{"movea.l d16(a0),a1", {0x2268, 8}, 16}, CycleCase{"movea.w #imm,a0", {0x307C, 1}, 4},
                      CycleCase{"lea 4(a7),a7", {0x4FEF, 4}, 20}, CycleCase{"lea (a0),a1", {0x43D0}, 12},
                      CycleCase{"lea d8(pc,d0),a1", {0x43FB, 0x0000}, 22}, CycleCase{"pea (a0)", {0x4850}, 20},
                      CycleCase{"pea abs.l", {0x4879, 0, 0x2000}, 32}, CycleCase{"moveq #1,d0", {0x7001}, 4},
                      CycleCase{"exg d0,d1", {0xC141}, 6}, CycleCase{"swap d0", {0x4840}, 4},
                      CycleCase{"movep.l d0,0(a0)", {0x01C8, 0}, 36}, CycleCase{"movep.w 0(a0),d0", {0x0108, 0}, 28},
                      CycleCase{"movem.l (a7)+,d0-d7/a0-a6", {0x4CDF, 0x7FFF}, 120},
                      CycleCase{"movem.l d0-d7/a0-a6,-(a7)", {0x48E7, 0xFFFE}, 128},
                      CycleCase{"movem.w d0-d1,(a0)", {0x4890, 0x0003}, 16 + 8},
                      CycleCase{"movem.l d16(pc),d0", {0x4CFA, 0x0001, 0}, 24 + 8},
                      CycleCase{"link a6,#-8", {0x4E56, 0xFFF8}, 16}, CycleCase{"unlk a6", {0x4E5E}, 12}));

TEST_F(MoveTest, ByteStepsOfA7AreTwo) {
  Load({0x101F, 0x1F00, 0x1018, 0x1100});  // (a7)+ ; -(a7) ; (a0)+ ; -(a0)
  A(0) = 0x2000;
  Step();
  EXPECT_EQ(A(7), kSsp + 2);
  Step();
  EXPECT_EQ(A(7), kSsp);
  Step();
  EXPECT_EQ(A(0), 0x2001u);
  Step();
  EXPECT_EQ(A(0), 0x2000u);
}

TEST_F(MoveTest, SourceUpdateComesBeforeTheDestination) {
  Load({0x30D8});  // move.w (a0)+,(a0)+
  A(0) = 0x2000;
  PutWord(0x2000, 0xBEEF);
  Step();
  EXPECT_EQ(GetWord(0x2002), 0xBEEFu);
  EXPECT_EQ(A(0), 0x2004u);
}

uint32_t gLongAddress = 0;

TEST_F(MoveTest, IndexRegisterIsAWordOrALong) {
  Load({0x2030, 0x1001, 0x2430, 0x1801});  // move.l 1(a0,d1.w),d0 ; move.l 1(a0,d1.l),d2
  A(0) = 0x2000;
  D(1) = 0x0001FFFF;
  PutLong(0x2000, 0x11112222);
  pM68kMap->pReadLong = [](uint32_t a) -> uint32_t {
    gLongAddress = a;
    return 0x33334444;
  };
  Step();
  EXPECT_EQ(D(0), 0x11112222u) << "the low word of D1 is -1";
  Step();
  EXPECT_EQ(gLongAddress, 0x22000u) << "all 32 bits of D1";
  EXPECT_EQ(D(2), 0x33334444u);
}

TEST_F(MoveTest, MoveSetsNZAndClearsVCButKeepsX) {
  Load({0x303C, 0x8000}, 0x2713);  // X, V, C set
  D(0) = 0x12340000;
  Step();
  EXPECT_EQ(D(0), 0x12348000u);
  EXPECT_EQ(Sr() & 0x1F, 0x18u);
}

TEST_F(MoveTest, MoveaSignExtendsAndLeavesTheFlags) {
  Load({0x307C, 0xFFFF}, 0x2705);
  Step();
  EXPECT_EQ(A(0), 0xFFFFFFFFu);
  EXPECT_EQ(Sr() & 0x1F, 0x05u);
}

TEST_F(MoveTest, RegisterUpdatedByTheAddressMode) {
  Load({0x2108, 0x2058});  // move.l a0,-(a0) ; movea.l (a0)+,a0
  A(0) = 0x2000;
  Step();
  EXPECT_EQ(GetLong(0x1FFC), 0x2000u);
  EXPECT_EQ(A(0), 0x1FFCu);
  Step();
  EXPECT_EQ(A(0), 0x2000u) << "the loaded value replaces the increment";
}

TEST_F(MoveTest, MoveqIgnoresBit8AndExtendsTheByte) {
  Load({0x7180, 0x76FF});
  Step();
  EXPECT_EQ(D(0), 0xFFFFFF80u);
  Step();
  EXPECT_EQ(D(3), 0xFFFFFFFFu);
  EXPECT_EQ(Sr() & 0x08, 0x08u);
}

TEST_F(MoveTest, MovepMovesEveryOtherByte) {
  Load({0x01C8, 0x0000, 0x0308, 0x0002});  // movep.l d0,0(a0) ; movep.w 2(a0),d1
  A(0) = 0x2000;
  D(0) = 0x11223344;
  D(1) = 0xAAAA0000;
  Step();
  EXPECT_EQ(GetByte(0x2000), 0x11u);
  EXPECT_EQ(GetByte(0x2002), 0x22u);
  EXPECT_EQ(GetByte(0x2004), 0x33u);
  EXPECT_EQ(GetByte(0x2006), 0x44u);
  EXPECT_EQ(GetByte(0x2001), 0u);
  Step();
  EXPECT_EQ(D(1), 0xAAAA2233u);
}

TEST_F(MoveTest, MovemPredecrementWritesFromA7DownAndAnOldValue) {
  Load({0x48E0, 0x8080});  // movem.l d0/a0,-(a0)
  A(0) = 0x2000;
  D(0) = 0xD0D0D0D0;
  Step();
  EXPECT_EQ(GetLong(0x1FFC), 0x2000u);
  EXPECT_EQ(GetLong(0x1FF8), 0xD0D0D0D0u);
  EXPECT_EQ(A(0), 0x1FF8u);
}

TEST_F(MoveTest, MovemPostincrementLoadsSignExtendedWordsAndSetsAnLast) {
  Load({0x4C98, 0x0101});  // movem.w (a0)+,d0/a0
  A(0) = 0x2000;
  PutWord(0x2000, 0x8001);
  PutWord(0x2002, 0x1234);
  Step();
  EXPECT_EQ(D(0), 0xFFFF8001u);
  EXPECT_EQ(A(0), 0x2004u);
}

TEST_F(MoveTest, MovemControlModesKeepALoadedAn) {
  Load({0x4CD0, 0x0300});  // movem.l (a0),a0-a1
  A(0) = 0x2000;
  PutLong(0x2000, 0x5555);
  PutLong(0x2004, 0x6666);
  Step();
  EXPECT_EQ(A(0), 0x5555u);
  EXPECT_EQ(A(1), 0x6666u);
}

TEST_F(MoveTest, MovemWithAnEmptyMaskChargesNothingAndEndsTheSliceAtZero) {
  Load({0x4CD8, 0x0000, 0x7001});  // movem.l (a0)+,<none> ; moveq #1,d0
  A(0) = 0x2000;
  EXPECT_EQ(M68kRun(0), 0);
  EXPECT_EQ(Pc(), kCode + 4);
  EXPECT_EQ(D(0), 0u);
  EXPECT_EQ(A(0), 0x2000u);
}

// MOVEM blocks against the edges of the RAM (0-0xFFFF; the pages beyond are
// unmapped: reads give 0, writes are dropped): a block that just fits is
// moved whole, one that reaches past the edge loses only its part there, and
// the charge and the address register come out alike.
struct MovemEdgeCase {
  const char* name;
  std::vector<uint16_t> words;
  uint32_t a0;
  uint32_t a0After;
  int cycles;
  uint32_t first;    // lowest address the block uses in RAM
  int inRam;         // registers of the block that land in RAM (from `first`)
  int firstReg;      // register (0 = D0) that lands at `first`
};

class MovemEdges : public CpuFixture, public ::testing::WithParamInterface<MovemEdgeCase> {};

TEST_P(MovemEdges, BlocksAtPageEdgesOfMappedMemory) {
  const MovemEdgeCase& c = GetParam();
  const bool toRegisters = (c.words[0] & 0x0400) != 0;
  Load({});
  Place(c.words);
  for (int i = 0; i < 8; ++i) D(i) = 0xD0000000u + static_cast<uint32_t>(i);
  for (uint32_t a = 0xFF00; a < 0x10000; a += 4) PutLong(a, 0x10000000u + a);
  for (uint32_t a = 0; a < 0x20; a += 4) PutLong(a, 0x20000000u + a);
  A(0) = c.a0;
  EXPECT_EQ(Step(), c.cycles) << c.name;
  EXPECT_EQ(A(0), c.a0After) << c.name;
  for (int r = 0; r < c.inRam; ++r) {
    const uint32_t addr = c.first + 4 * static_cast<uint32_t>(r);
    const int reg = c.firstReg + r;
    if (toRegisters)
      EXPECT_EQ(D(reg), (addr >= 0xFF00 ? 0x10000000u : 0x20000000u) + addr) << c.name << " d" << reg;
    else
      EXPECT_EQ(GetLong(addr), 0xD0000000u + static_cast<uint32_t>(reg)) << c.name << " at " << addr;
  }
  if (toRegisters && c.inRam < 5) {
    EXPECT_EQ(D(c.inRam), c.words[1] & (1u << c.inRam) ? 0u : 0xD0000000u + static_cast<uint32_t>(c.inRam))
        << c.name << ": past the edge";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Move, MovemEdges,
    ::testing::Values(
        MovemEdgeCase{"movem.l d0-d3,(a0) up to the top", {0x48D0, 0x000F}, 0xFFF0, 0xFFF0, 16 + 32, 0xFFF0, 4, 0},
        MovemEdgeCase{"movem.l d0-d4,(a0) past the top", {0x48D0, 0x001F}, 0xFFF0, 0xFFF0, 16 + 40, 0xFFF0, 4, 0},
        MovemEdgeCase{"movem.l (a0)+,d0-d3 up to the top", {0x4CD8, 0x000F}, 0xFFF0, 0x10000, 32, 0xFFF0, 4, 0},
        MovemEdgeCase{"movem.l (a0)+,d0-d4 past the top", {0x4CD8, 0x001F}, 0xFFF0, 0x10004, 40, 0xFFF0, 4, 0},
        MovemEdgeCase{"movem.l d0-d3,-(a0) down to 0", {0x48E0, 0xF000}, 0x0010, 0x0000, 8 + 32, 0x0000, 4, 0},
        MovemEdgeCase{"movem.l d0-d4,-(a0) below 0", {0x48E0, 0xF800}, 0x0010, 0xFFFFFFFC, 8 + 40, 0x0000, 4, 1}));

// MOVE from memory to memory with one side or both on a board page: the
// read, then the write, each once, with the address registers stepped as on
// RAM.
struct BoardMoveCase {
  const char* name;
  std::vector<uint16_t> words;
  uint32_t a0, a1;
  std::vector<Access> log;  // value and PC filled in as the case says
  uint32_t a0After, a1After;
  uint32_t ramAt;  // RAM address that receives the value, or 0
};

class BoardMoves : public CpuFixture, public ::testing::WithParamInterface<BoardMoveCase> {};

TEST_P(BoardMoves, ReadOnceThenWriteOnce) {
  const BoardMoveCase& c = GetParam();
  LogBoardPage();
  Load({});
  for (uint32_t i = 0; i < 0x20; i += 4) {
    PutLong(0x2000 + i, 0x81828384u + i);
    SetLong(kLogged + i, 0x91929394u + i);
  }
  Log().clear();
  Place(c.words);
  A(0) = c.a0;
  A(1) = c.a1;
  Step();
  EXPECT_EQ(Log(), c.log);
  EXPECT_EQ(A(0), c.a0After);
  EXPECT_EQ(A(1), c.a1After);
  if (c.ramAt != 0) {
    EXPECT_EQ(GetLong(c.ramAt), c.log.front().value);
  }
  EXPECT_EQ(Sr() & kN, kN) << "N from the value moved";
}

constexpr uint32_t kPastOne = kCode + 2;  // the PC during the accesses of a one-word MOVE

INSTANTIATE_TEST_SUITE_P(
    Move, BoardMoves,
    ::testing::Values(
        BoardMoveCase{"move.l (a0)+,(a1)+ board to RAM", {0x22D8}, kLogged, 0x2010,
                      {{'r', 4, kLogged, 0x91929394, kPastOne}}, kLogged + 4, 0x2014, 0x2010},
        BoardMoveCase{"move.l (a0)+,(a1)+ RAM to board", {0x22D8}, 0x2000, kLogged + 8,
                      {{'w', 4, kLogged + 8, 0x81828384, kPastOne}}, 0x2004, kLogged + 12, 0},
        BoardMoveCase{"move.w -(a0),-(a1) board to board", {0x3320}, kLogged + 4, kLogged + 0x14,
                      {{'r', 2, kLogged + 2, 0x9394, kPastOne}, {'w', 2, kLogged + 0x12, 0x9394, kPastOne}},
                      kLogged + 2, kLogged + 0x12, 0},
        BoardMoveCase{"move.l (a0)+,(a0)+ on the board", {0x20D8}, kLogged, 0,
                      {{'r', 4, kLogged, 0x91929394, kPastOne}, {'w', 4, kLogged + 4, 0x91929394, kPastOne}},
                      kLogged + 8, 0, 0},
        BoardMoveCase{"move.l 4(a0),(a1)+ board to RAM", {0x22E8, 0x0004}, kLogged, 0x2000,
                      {{'r', 4, kLogged + 4, 0x91929398, kCode + 4}}, kLogged, 0x2004, 0x2000}),
    [](const ::testing::TestParamInfo<BoardMoveCase>& info) {
      std::string n;
      for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

// The registers a MOVEM mask names, in D0-D7, A0-A7 order (the order of
// their addresses); the pre-decrement form's (mode 4) mask names them reversed.
std::vector<int> MovemRegisters(uint16_t mask, uint32_t mode) {
  std::vector<int> regs;
  for (int i = 0; i < 16; ++i)
    if (mask & (1u << (mode == 4 ? 15 - i : i))) regs.push_back(i);
  return regs;
}

// MOVEM with masks naming one run of consecutive registers (moved as a run)
// and with gaps, in every direction and size: each register meets the memory
// word or long its place in the mask gives, and each register costs the same.
struct MovemRunCase {
  uint16_t opcode;  // base register A6
  uint16_t mask;
};

class MovemRuns : public CpuFixture, public ::testing::WithParamInterface<MovemRunCase> {
 public:
  static constexpr uint32_t kBlock = 0x3000;

  // Runs the opcode with the mask; returns its cycles.
  int RunWith(uint16_t opcode, uint16_t mask, uint32_t a6) {
    Load({});
    for (int n = 0; n < 8; ++n) D(n) = 0xD0D1D200u + static_cast<uint32_t>(n) * 0x01010101u + 0x8000u * (n & 1);
    for (int n = 0; n < 6; ++n) A(n) = 0xA0A1A200u + static_cast<uint32_t>(n) * 0x01010101u + 0x8000u * (n & 1);
    A(6) = a6;
    for (uint32_t a = kBlock - 0x80; a < kBlock + 0x80; a += 2) PutWord(a, 0x8000u | a);
    Place({opcode, mask});
    return Step();
  }
};

TEST_P(MovemRuns, EachRegisterMeetsItsPlace) {
  const MovemRunCase& c = GetParam();
  const bool toRegisters = (c.opcode & 0x0400) != 0;
  const uint32_t size = (c.opcode & 0x0040) ? 4 : 2;
  const uint32_t mode = (c.opcode >> 3) & 7;  // 2 (A6), 3 (A6)+, 4 -(A6)
  const std::vector<int> regs = MovemRegisters(c.mask, mode);
  const uint32_t n = static_cast<uint32_t>(regs.size());
  const uint32_t low = mode == 4 ? kBlock - n * size : kBlock;

  const int cycles = RunWith(c.opcode, c.mask, kBlock);
  std::vector<uint32_t> before(16);
  {
    // The register values RunWith starts from (A7 is the supervisor stack).
    for (int i = 0; i < 8; ++i) before[i] = 0xD0D1D200u + static_cast<uint32_t>(i) * 0x01010101u + 0x8000u * (i & 1);
    for (int i = 0; i < 6; ++i) before[8 + i] = 0xA0A1A200u + static_cast<uint32_t>(i) * 0x01010101u + 0x8000u * (i & 1);
    before[14] = kBlock;
    before[15] = kSsp;
  }
  for (uint32_t k = 0; k < n; ++k) {
    const int r = regs[k];
    const uint32_t a = low + k * size;
    if (toRegisters) {
      uint32_t want = size == 4 ? (0x8000u | a) << 16 | (0x8000u | (a + 2)) : 0xFFFF0000u | 0x8000u | a;
      if (r == 14) continue;  // the base register: its own rules, checked below
      EXPECT_EQ(r < 8 ? D(r) : A(r - 8), want) << "register " << r;
    } else {
      EXPECT_EQ(size == 4 ? GetLong(a) : GetWord(a), before[r] & (size == 4 ? 0xFFFFFFFFu : 0xFFFFu))
          << "register " << r << " at " << a;
    }
  }
  if (!toRegisters) {
    EXPECT_EQ(GetWord(low - 2), 0x8000u | (low - 2)) << "below the block";
    EXPECT_EQ(GetWord(low + n * size), 0x8000u | (low + n * size)) << "above the block";
  }
  if (mode == 3) {
    EXPECT_EQ(A(6), kBlock + n * size);
  } else if (mode == 4) {
    EXPECT_EQ(A(6), kBlock - n * size);
  }

  // Every register costs the same: the charge against a mask of the lowest one alone.
  const uint16_t lowest = static_cast<uint16_t>(c.mask & (0u - c.mask));
  const int one = RunWith(c.opcode, lowest, kBlock);
  EXPECT_EQ(cycles - one, static_cast<int>((n - 1) * (size == 4 ? 8 : 4)));
}

INSTANTIATE_TEST_SUITE_P(
    Move, MovemRuns,
    ::testing::Values(
        // movem.l / movem.w regs,(a6) and -(a6); (a6)+ and (a6),regs.
        MovemRunCase{0x48D6, 0x0001}, MovemRunCase{0x48D6, 0x000F}, MovemRunCase{0x48D6, 0x00F8},
        MovemRunCase{0x48D6, 0x1FFF}, MovemRunCase{0x48D6, 0x7FFF}, MovemRunCase{0x48D6, 0xFFFF},
        MovemRunCase{0x48D6, 0x0F0F}, MovemRunCase{0x4896, 0x03FC}, MovemRunCase{0x4896, 0x0505},
        MovemRunCase{0x48E6, 0x8000}, MovemRunCase{0x48E6, 0xF000}, MovemRunCase{0x48E6, 0xFFFE},
        MovemRunCase{0x48E6, 0x3FC0}, MovemRunCase{0x48E6, 0xA5A5}, MovemRunCase{0x48A6, 0x07E0},
        MovemRunCase{0x4CDE, 0x000F}, MovemRunCase{0x4CDE, 0x01F8}, MovemRunCase{0x4CDE, 0x3FFF},
        MovemRunCase{0x4CDE, 0x00FF}, MovemRunCase{0x4CDE, 0x1111}, MovemRunCase{0x4C9E, 0x0FF0},
        MovemRunCase{0x4C9E, 0x0033}, MovemRunCase{0x4CD6, 0x003E}, MovemRunCase{0x4CD6, 0x7FFF},
        MovemRunCase{0x4C96, 0x1F00}));

// MOVEM at an odd address goes the way of the memory functions, which split
// each access into bytes: runs and masks with gaps alike, every register
// meets the bytes at its place (big-endian), and the charge and the address
// register come out as at an even address.
struct MovemOddCase {
  uint16_t opcode;  // base register A0
  uint16_t mask;
};

class MovemOddAddresses : public CpuFixture, public ::testing::WithParamInterface<MovemOddCase> {
 public:
  static uint32_t RegisterValue(int i) { return 0x81C3E507u * static_cast<uint32_t>(i + 1); }
  static uint32_t ByteAt(uint32_t a) { return (a * 37 + 11) & 0xFF; }

  // Runs the opcode with A0 = a0; returns its cycles.
  int RunAt(const MovemOddCase& c, uint32_t a0) {
    Load({});
    Place({c.opcode, c.mask});
    for (int i = 0; i < 8; ++i) D(i) = RegisterValue(i);
    for (int i = 1; i < 7; ++i) A(i) = RegisterValue(8 + i);
    A(0) = a0;
    for (uint32_t a = 0x1F00; a < 0x2100; ++a) PutByte(a, ByteAt(a));
    return Step();
  }
};

TEST_P(MovemOddAddresses, MoveByteByByte) {
  const MovemOddCase& c = GetParam();
  constexpr uint32_t kAt = 0x2001;
  const bool toRegisters = (c.opcode & 0x0400) != 0;
  const uint32_t size = (c.opcode & 0x0040) ? 4 : 2;
  const uint32_t mode = (c.opcode >> 3) & 7;  // 2 (A0), 3 (A0)+, 4 -(A0)
  const std::vector<int> regs = MovemRegisters(c.mask, mode);
  const auto n = static_cast<uint32_t>(regs.size());
  const uint32_t low = mode == 4 ? kAt - n * size : kAt;

  const int evenCycles = RunAt(c, kAt + 1);
  const int cycles = RunAt(c, kAt);
  EXPECT_EQ(cycles, evenCycles);
  // A0 steps in (A0)+ and -(A0); (A0) keeps it unless it loads A0.
  const bool loadsA0 = toRegisters && (c.mask & 0x0100) != 0;
  if (mode != 2 || !loadsA0) {
    EXPECT_EQ(A(0), mode == 3 ? kAt + n * size : mode == 4 ? kAt - n * size : kAt);
  }
  for (uint32_t k = 0; k < n; ++k) {
    const int r = regs[k];
    const uint32_t a = low + k * size;
    if (toRegisters) {
      uint32_t want = 0;
      for (uint32_t b = 0; b < size; ++b) want = want << 8 | ByteAt(a + b);
      if (size == 2) want = static_cast<uint32_t>(static_cast<int32_t>(want << 16) >> 16);
      if (r == 8 && mode == 3) continue;  // (A0)+ sets A0 past the block
      EXPECT_EQ(r < 8 ? D(r) : A(r - 8), want) << "register " << r;
    } else {
      const uint32_t v = r == 8 ? kAt : RegisterValue(r);
      for (uint32_t b = 0; b < size; ++b)
        EXPECT_EQ(GetByte(a + b), (v >> (8 * (size - 1 - b))) & 0xFF) << "register " << r << " byte " << b;
    }
  }
  if (!toRegisters) {
    EXPECT_EQ(GetByte(low - 1), ByteAt(low - 1)) << "below the block";
    EXPECT_EQ(GetByte(low + n * size), ByteAt(low + n * size)) << "above the block";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Move, MovemOddAddresses,
    ::testing::Values(
        // movem.l / movem.w regs,(a0) and -(a0); (a0)+ and (a0),regs; runs and gaps.
        MovemOddCase{0x48D0, 0x000F}, MovemOddCase{0x48D0, 0x0205}, MovemOddCase{0x4890, 0x0003},
        MovemOddCase{0x48E0, 0xC000}, MovemOddCase{0x48E0, 0x5080}, MovemOddCase{0x48A0, 0x5000},
        MovemOddCase{0x48A0, 0xF000}, MovemOddCase{0x4CD8, 0x001E}, MovemOddCase{0x4CD8, 0x0005},
        MovemOddCase{0x4C98, 0x0401}, MovemOddCase{0x4C98, 0x0007}, MovemOddCase{0x4CD0, 0x0300},
        MovemOddCase{0x4C90, 0x0015}));

TEST_F(MoveTest, ExtSwapAndExtbRunningAsExtL) {
  Load({0x4880, 0x49C1, 0x4842});  // ext.w d0 ; extb.l d1 (as ext.l) ; swap d2
  D(0) = 0x12345680;
  D(1) = 0x00001280;
  D(2) = 0x80000001;
  Step();
  EXPECT_EQ(D(0), 0x1234FF80u);
  EXPECT_EQ(Sr() & 0x0F, 0x08u);
  Step();
  EXPECT_EQ(D(1), 0x00001280u);
  Step();
  EXPECT_EQ(D(2), 0x00018000u);
  EXPECT_EQ(Sr() & 0x0F, 0x00u);
}

TEST_F(MoveTest, LinkAndUnlk) {
  Load({0x4E56, 0xFFF8, 0x4E5E});  // link a6,#-8 ; unlk a6
  A(7) = 0x7000;
  A(6) = 0x12345678;
  Step();
  EXPECT_EQ(GetLong(0x6FFC), 0x12345678u);
  EXPECT_EQ(A(6), 0x6FFCu);
  EXPECT_EQ(A(7), 0x6FF4u);
  Step();
  EXPECT_EQ(A(6), 0x12345678u);
  EXPECT_EQ(A(7), 0x7000u);
}

TEST_F(MoveTest, LinkAndUnlkOnA7) {
  Load({0x4E57, 0x0000, 0x4E5F});  // link a7,#0 ; unlk a7
  A(7) = 0x7000;
  Step();
  EXPECT_EQ(GetLong(0x6FFC), 0x7000u) << "pushes A7 from before the push";
  EXPECT_EQ(A(7), 0x6FFCu);
  PutLong(0x6FFC, 0x5000);
  Step();
  EXPECT_EQ(A(7), 0x5000u) << "A7 holds the long it popped";
}

}  // namespace
}  // namespace m68ktest
