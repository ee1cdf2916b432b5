// Packing the input bytes into ports, and reading the ports back through the
// I/O space.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "core/emu.h"

namespace {

// Configure copies gen to nCpsBoardGen and qsnd to bCpsQsndBoard. A port's decoding can depend on
// both, so {1, 0} and {1, 1} count as different boards although they share generation 1.
struct Board {
  int gen;
  int qsnd;
};

class CpsInput : public ::testing::Test {
 protected:
  void SetUp() override { Configure({1, 0}); }
  void TearDown() override {
    Configure({0, 0});
    // Configure touches neither the quirk flags nor the player count, so a test that sets them
    // would change the next one if they were not cleared here.
    bCpsQuirkGhouls = bCpsQuirkForgottn = 0;
    nEmuMaxPlayers = 0;
    nCpsLastDir[0] = nCpsLastDir[1] = 0;
    nCpsDialPos[0] = nCpsDialPos[1] = 0;
    // Indexes 1 and 5 are the speed bytes of the two dials. CpsInputClear keeps speeds, so the
    // call to Configure above cannot restore them.
    nCpsDialInput[1] = nCpsDialInput[5] = 0x20;
  }
  static void Configure(Board b) {
    nCpsBoardGen = b.gen;
    bCpsQsndBoard = b.qsnd;
    // The multiplier and ID offsets are parked at 0x40 and 0x60, which no read in these tests
    // uses, so neither can answer in place of an input port.
    nCpsMulReg[0] = nCpsMulReg[1] = nCpsMulReg[2] = nCpsMulReg[3] = 0x40;
    nCpsIdReg = 0x60;
    CpsInputClear();
  }
  // Presses the listed bits of block k (and releases the rest), then packs.
  static uint8_t Make(int k, std::vector<int> bits) {
    // Only block k is cleared. Other blocks keep what earlier calls pressed until Configure runs
    // again, while CpsInputMake packs them all. Each entry of bits must be 0 to 7, as a block has
    // eight bytes.
    std::memset(CpsInputBits[k], 0, 8);
    for (int n : bits) CpsInputBits[k][n] = 1;
    CpsInputMake();
    return nCpsInputPort[k];
  }
};

// Where each block is read, and on which boards.
struct PortRead {
  int block;
  int offset;
  std::vector<Board> boards;
};

const Board kCps1{1, 0}, kChanger{3, 0}, kQsCps1{1, 1}, kCps2{2, 0};

const PortRead kPortReads[] = {
    {0, 0x000, {kCps1, kChanger, kQsCps1, kCps2}},
    {1, 0x001, {kCps1, kChanger, kQsCps1, kCps2}},
    {2, 0x006, {kQsCps1}},
    {3, 0x007, {kQsCps1}},
    {4, 0x008, {kCps1, kChanger}},
    {5, 0x010, {kCps1, kChanger, kQsCps1, kCps2}},
    {6, 0x011, {kCps1, kChanger, kQsCps1, kCps2}},
    {7, 0x018, {kCps1, kChanger, kQsCps1, kCps2}},
    {8, 0x019, {kCps1, kChanger, kQsCps1, kCps2}},
    {9, 0x020, {kCps2}},
    {11, 0x176, {kCps1, kChanger}},
    {12, 0x177, {kCps1, kChanger, kQsCps1}},
    {13, 0x179, {kCps1, kChanger}},
    {14, 0x1FD, {kCps1, kChanger}},
    {15, 0xC000, {kQsCps1}},
    {16, 0xC001, {kQsCps1}},
    {17, 0xC002, {kQsCps1}},
    {18, 0xC003, {kQsCps1}},
};

TEST_F(CpsInput, EveryBitOfEveryPortReadsBackInvertedWhereItsBoardDecodesIt) {
  for (const PortRead& r : kPortReads) {
    for (const Board& b : r.boards) {
      Configure(b);
      for (int n = 0; n < 8; ++n) {
        // Bits 0-3 of ports 0 and 1 alone are single directions: no rule applies.
        EXPECT_EQ(Make(r.block, {n}), 1 << n) << "block " << r.block << " bit " << n;
        // Ports are active low: bit 3 packs as 0x08 and reads as 0xF7.
        EXPECT_EQ(CpsIoRead(r.offset), 0xFF ^ (1 << n))
            << "offset " << std::hex << r.offset << " gen " << b.gen << " qsnd " << b.qsnd << " bit " << n;
      }
      Make(r.block, {});
      EXPECT_EQ(CpsIoRead(r.offset), 0xFF) << "released";
    }
  }
}

TEST_F(CpsInput, BlocksAreNotReadOnBoardsThatDoNotDecodeThem) {
  struct Absent {
    Board board;
    int block;
    int offset;
  };
  const Absent kAbsent[] = {
      {kCps1, 2, 0x006},    {kCps1, 15, 0xC000}, {kQsCps1, 4, 0x008}, {kQsCps1, 11, 0x176},
      {kQsCps1, 14, 0x1FD}, {kCps2, 12, 0x177},  {kCps2, 4, 0x008},   {kCps1, 9, 0x020},
  };
  for (const Absent& a : kAbsent) {
    Configure(a.board);
    // Bits 0, 4 and 7 pack to 0x91, which a decoded port would return as 0x6E. Reading 0xFF
    // therefore shows that the board ignores the block, not that nothing was pressed.
    Make(a.block, {0, 4, 7});
    EXPECT_EQ(CpsIoRead(a.offset), 0xFF) << "gen " << a.board.gen << " offset " << std::hex << a.offset;
  }
}

TEST_F(CpsInput, Cps2Port10LeavesBit0ToTheEeprom) {
  Configure(kCps2);
  Make(10, {0, 1, 7});
  // The pressed bits make 0x83, or 0x7C once inverted. Bit 0 is masked off because its value comes
  // from the EEPROM and not from the block.
  EXPECT_EQ(CpsIoRead(0x021) & 0xFE, 0x7C);
}

TEST_F(CpsInput, OppositeDirectionsCancelOnThePlayerPorts) {
  struct Case {
    std::vector<int> pressed;
    uint8_t port;
  };
  // Bits 0 and 1 are right and left, bits 2 and 3 down and up. Each pair cancels on its own and
  // buttons are kept: {0, 2, 3, 4} loses down and up, leaving right and button 4, 0x11.
  const Case kCases[] = {
      {{0, 1}, 0x00},       {{2, 3}, 0x00},          {{0, 1, 2}, 0x04},
      {{0, 2, 3, 4}, 0x11}, {{0, 1, 2, 3, 7}, 0x80}, {{1, 3, 5}, 0x2A},
  };
  for (int port = 0; port < 2; ++port) {
    for (const Case& c : kCases) EXPECT_EQ(Make(port, c.pressed), c.port) << "port " << port;
  }
  // Other ports keep what they are given.
  EXPECT_EQ(Make(5, {0, 1, 2, 3}), 0x0F);
}

TEST_F(CpsInput, FourWaySetsKeepTheDirectionHeldBeforeTheDiagonal) {
  bCpsQuirkGhouls = 1;
  // Each expectation depends on the calls before it, so the steps cannot be reordered. With right
  // held, {0, 3} drops right and gives 0x08; with up held, {3, 1, 4} drops up and gives 0x12. The
  // last step moves from left to a diagonal without left, so there is nothing to drop and both
  // bits stay.
  for (int port = 0; port < 2; ++port) {
    EXPECT_EQ(Make(port, {0}), 0x01) << "right";
    EXPECT_EQ(Make(port, {0, 3}), 0x08) << "right then up: up only";
    EXPECT_EQ(Make(port, {3}), 0x08) << "right released: still up";
    EXPECT_EQ(Make(port, {3, 1, 4}), 0x12) << "up then left: left only, the button stays";
    EXPECT_EQ(Make(port, {1}), 0x02);
    EXPECT_EQ(Make(port, {0, 2}), 0x05) << "left then down and right: the held left is not added back";
  }
  bCpsQuirkGhouls = 0;
  EXPECT_EQ(Make(0, {0, 3}), 0x09) << "eight-way sets keep diagonals";
}

TEST_F(CpsInput, DialsTurnByTheAnalogValueAndTheButtons) {
  bCpsQuirkForgottn = 1;
  struct Step {
    uint8_t analog, speed, left, right;
    int32_t pos;
  };
  // pos += (analog - 0x80) * (0x100 - speed) / 256 (towards zero), then
  // + speed for left, - speed for right.
  const Step kSteps[] = {
      {0x80, 0x20, 0, 0, 0},  {0x90, 0x20, 0, 0, 14}, {0x70, 0x20, 0, 0, 0},        {0x7F, 0x20, 0, 0, 0},
      {0x80, 0x20, 1, 0, 32}, {0x80, 0x10, 0, 1, 16}, {0xFF, 0x00, 1, 1, 16 + 127}, {0x00, 0x00, 0, 0, 15},
  };
  nCpsDialPos[0] = nCpsDialPos[1] = 0;
  // Positions accumulate from step to step. Analog 0x90 at speed 0x20 adds 16 * 224 / 256 = 14,
  // and 0x70 takes the 14 off again. 0x7F gives -224 / 256, which truncates to 0; rounding down
  // would give -1. At speed 0 the buttons add nothing, so 0xFF adds just 127.
  for (const Step& s : kSteps) {
    for (int d = 0; d < 2; ++d) {
      nCpsDialInput[4 * d] = s.analog;
      nCpsDialInput[4 * d + 1] = s.speed;
      nCpsDialInput[4 * d + 2] = s.left;
      nCpsDialInput[4 * d + 3] = s.right;
    }
    CpsInputMake();
    EXPECT_EQ(nCpsDialPos[0], s.pos);
    EXPECT_EQ(nCpsDialPos[1], s.pos);
  }
  // The program sees the low 16 bits of a position, one byte per odd offset with the low byte
  // first. -2 is 0xFFFE in 16 bits, hence 0xFE and then 0xFF.
  nCpsDialPos[0] = 0x1234;
  nCpsDialPos[1] = -2;
  EXPECT_EQ(CpsIoRead(0x053), 0x34);
  EXPECT_EQ(CpsIoRead(0x055), 0x12);
  EXPECT_EQ(CpsIoRead(0x05B), 0xFE);
  EXPECT_EQ(CpsIoRead(0x05D), 0xFF);
  CpsIoWrite(0x041, 0);
  CpsIoWrite(0x049, 0);
  EXPECT_EQ(nCpsDialPos[0], 0);
  EXPECT_EQ(nCpsDialPos[1], 0);
  // The clear leaves the speeds.
  nCpsDialInput[1] = 0x33;
  CpsInputClear();
  EXPECT_EQ(nCpsDialInput[1], 0x33);
  EXPECT_EQ(nCpsDialInput[0], 0);
}

TEST_F(CpsInput, ExtraPlayerPortsCancelOppositeDirections) {
  struct Case {
    Board board;
    int players;
    int block;
    bool cancels;
  };
  // Cancelling needs both enough players and the right board: block 6 on CPS2 starts at three
  // players, block 5 at four. Block 16 cancels on the QSound board with three players but stays
  // uncancelled on plain CPS1 even with four.
  const Case kCases[] = {
      {kCps2, 2, 6, false},   {kCps2, 3, 6, true},     {kCps2, 3, 5, false},   {kCps2, 4, 5, true},
      {kCps1, 3, 12, true},   {kCps1, 3, 13, false},   {kCps1, 4, 13, true},   {kCps1, 4, 16, false},
      {kQsCps1, 3, 16, true}, {kQsCps1, 3, 18, false}, {kQsCps1, 4, 18, true}, {kChanger, 4, 12, true},
  };
  for (const Case& c : kCases) {
    Configure(c.board);
    nEmuMaxPlayers = c.players;
    EXPECT_EQ(Make(c.block, {0, 1, 2, 3, 6}), c.cancels ? 0x40 : 0x4F)
        << "gen " << c.board.gen << " qsnd " << c.board.qsnd << " players " << c.players << " block " << c.block;
  }
}

TEST_F(CpsInput, DipSwitchesReadInverted) {
  for (const Board& b : {kCps1, kQsCps1, kCps2}) {
    Configure(b);
    nCpsDipA = 0x00;
    nCpsDipB = 0x81;
    nCpsDipC = 0xFF;
    EXPECT_EQ(CpsIoRead(0x01A), 0xFF);
    EXPECT_EQ(CpsIoRead(0x01C), 0x7E);
    EXPECT_EQ(CpsIoRead(0x01E), 0x00);
  }
  // TearDown does not set the DIP switches, so the test puts them back itself.
  nCpsDipA = nCpsDipB = nCpsDipC = 0;
}

}  // namespace
