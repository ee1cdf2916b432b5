// Instruction results, charges and bus order: unprefixed, CB, ED and index
// forms, block instructions across page ends and handler pages.
#include <cstring>
#include <functional>
#include <string>

#include "cpu/z80/z80_fixture.h"

namespace z80test {
namespace {

using InstrTest = Z80Test;

// cycles is the whole charge of one instruction. setup may be null, as RunCases tests it first;
// check is called without a test and so must be set.
struct Case {
  std::string name;
  std::vector<uint8_t> code;  // placed at 0x0100
  std::function<void()> setup;
  int cycles;
  std::function<void()> check;
};

// Each case starts from cleared memory, a cleared event log and a reset processor, so cases do not
// lean on the registers or memory of earlier ones. gPortValues is not reset here, so the cases
// that need port bytes set it themselves.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(gRam.begin(), gRam.end(), 0);
    gEvents.clear();
    Z80Reset();
    // Pops and returns read 0xF000 and 0xF001; pushes land at 0xEFFF and 0xEFFE.
    KobzRegs.nSP = 0xF000;
    KobzRegs.nPC = 0x0100;
    std::copy(c.code.begin(), c.code.end(), gRam.begin() + 0x100);
    // setup comes last so that it can override the registers and SP given above, as the CALL case
    // with SP = 0x0103 does.
    if (c.setup) c.setup();
    // A budget of 1 still lets one instruction finish, and the run returns its full charge rather
    // than 1.
    EXPECT_EQ(Z80Run(1), c.cycles);
    c.check();
  }
}

// F is read from bit 7 down as S, Z, bit 5, H, bit 3, P/V, N, C. ADD A,B with 0x7F + 1 gives 0x80
// and so 0x94: S, H and overflow.
TEST_F(InstrTest, UnprefixedResults) {
  RunCases({
      {"ADD A,n charges 8", {0xC6, 0x01}, [] { KobzRegs.nA = 0x0F; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0x10);
         EXPECT_EQ(KobzRegs.nF, 0x10);
       }},
      {"ADD A,B", {0x80}, [] { KobzRegs.nA = 0x7F, KobzRegs.nB = 1; }, 4,
       [] { EXPECT_EQ(KobzRegs.nF, 0x94); }},
      {"ADD A,(HL)", {0x86}, [] { SetHL(0x2000), gRam[0x2000] = 0x80, KobzRegs.nA = 0x80; }, 7,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0);
         EXPECT_EQ(KobzRegs.nF, 0x45);
       }},
      {"XOR A", {0xAF}, [] { KobzRegs.nA = 0x5A; }, 4,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0);
         EXPECT_EQ(KobzRegs.nF, 0x44);
       }},
      {"CP n takes bits 5 and 3 from the operand", {0xFE, 0x28}, [] { KobzRegs.nA = 0; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0);
         // 0 - 0x28 sets S, H, N and C, which is 0x93; the operand's bits 5 and 3 add 0x28. The
         // difference 0xD8 has bit 5 clear, so taking the bits from it would give 0x9B.
         EXPECT_EQ(KobzRegs.nF, 0xBB);
       }},
      {"SBC A,n", {0xDE, 0x01}, [] { KobzRegs.nA = 0x80, KobzRegs.nF = 0x01; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0x7E);
         // 0x80 - 1 - 1 crosses from negative to positive, so overflow is set with H and N (0x16);
         // bits 5 and 3 come from the result 0x7E.
         EXPECT_EQ(KobzRegs.nF, 0x3E);
       }},
      {"ADD HL,DE", {0x19}, [] { SetHL(0x0FFF), SetDE(1), KobzRegs.nF = 0xC4; }, 11,
       [] {
         EXPECT_EQ(HL(), 0x1000);
         // S, Z and P/V (0xC4) are kept by the 16-bit ADD; the carry out of bit 11 adds H.
         EXPECT_EQ(KobzRegs.nF, 0xD4);
       }},
      {"SCF clears bits 5 and 3", {0x37}, [] { KobzRegs.nA = 0xFF, KobzRegs.nF = 0x28; }, 4,
       [] { EXPECT_EQ(KobzRegs.nF, 0x01); }},
      {"CCF moves C into H", {0x3F}, [] { KobzRegs.nF = 0xC5; }, 4, [] { EXPECT_EQ(KobzRegs.nF, 0xD4); }},
      {"CPL", {0x2F}, [] { KobzRegs.nA = 0x5A, KobzRegs.nF = 0x01; }, 4,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0xA5);
         EXPECT_EQ(KobzRegs.nF, 0x33);
       }},
      {"RLCA", {0x07}, [] { KobzRegs.nA = 0x81, KobzRegs.nF = 0xC4; }, 4,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0x03);
         EXPECT_EQ(KobzRegs.nF, 0xC5);
       }},
      {"DAA after an addition", {0x27}, [] { KobzRegs.nA = 0x3C; }, 4,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0x42);
         // The units digit 0xC is above 9, so 6 is added; that carries into the tens and sets H,
         // and 0x42 has even parity.
         EXPECT_EQ(KobzRegs.nF, 0x14);
       }},
      {"POP AF loads all of F", {0xF1}, [] { gRam[0xF000] = 0xFF, gRam[0xF001] = 0x12; }, 10,
       [] {
         EXPECT_EQ(KobzRegs.nF, 0xFF);
         EXPECT_EQ(KobzRegs.nA, 0x12);
         EXPECT_EQ(KobzRegs.nSP, 0xF002);
       }},
      {"DJNZ falls through at B = 1", {0x10, 0x10}, [] { KobzRegs.nB = 1; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nB, 0);
         EXPECT_EQ(KobzRegs.nPC, 0x102);
       }},
      {"DJNZ jumps at B = 0", {0x10, 0x10}, [] { KobzRegs.nB = 0; }, 13,
       [] {
         // B is decremented before the test, so 0 wraps to 0xFF and counts as not finished. The
         // target is 0x102 + 0x10.
         EXPECT_EQ(KobzRegs.nB, 0xFF);
         EXPECT_EQ(KobzRegs.nPC, 0x112);
       }},
      {"JR to itself", {0x18, 0xFE}, nullptr, 12, [] { EXPECT_EQ(KobzRegs.nPC, 0x100); }},
      {"JR NZ not taken", {0x20, 0x10}, [] { KobzRegs.nF = 0x40; }, 7, [] { EXPECT_EQ(KobzRegs.nPC, 0x102); }},
      {"JP PE taken", {0xEA, 0x34, 0x12}, [] { KobzRegs.nF = 0x04; }, 10, [] { EXPECT_EQ(KobzRegs.nPC, 0x1234); }},
      {"CALL M not taken", {0xFC, 0x34, 0x12}, nullptr, 10,
       [] {
         EXPECT_EQ(KobzRegs.nPC, 0x103);
         EXPECT_EQ(KobzRegs.nSP, 0xF000);
       }},
      {"RET C taken", {0xD8}, [] { KobzRegs.nF = 1, gRam[0xF000] = 0x78, gRam[0xF001] = 0x56; }, 11,
       [] { EXPECT_EQ(KobzRegs.nPC, 0x5678); }},
      {"RET NC not taken", {0xD0}, [] { KobzRegs.nF = 1; }, 5, [] { EXPECT_EQ(KobzRegs.nPC, 0x101); }},
      // The target is read before the push, as on the chip, so a stack over
      // the operand bytes does not change where the call goes.
      {"CALL with the stack over its operand", {0xCD, 0x34, 0x12}, [] { KobzRegs.nSP = 0x0103; }, 17,
       [] {
         EXPECT_EQ(KobzRegs.nPC, 0x1234);
         // The return address 0x0103 lands on the operand bytes at 0x0101 and 0x0102, high byte at
         // the higher address.
         EXPECT_EQ(gRam[0x0102], 0x01);
         EXPECT_EQ(gRam[0x0101], 0x03);
       }},
      {"RST 38h", {0xFF}, nullptr, 11,
       [] {
         EXPECT_EQ(KobzRegs.nPC, 0x38);
         EXPECT_EQ(gRam[0xEFFF], 0x01);
         EXPECT_EQ(gRam[0xEFFE], 0x01);
       }},
      {"EX (SP),HL", {0xE3}, [] { SetHL(0x1234), gRam[0xF000] = 0x78, gRam[0xF001] = 0x56; }, 19,
       [] {
         EXPECT_EQ(HL(), 0x5678);
         EXPECT_EQ(gRam[0xF001], 0x12);
         EXPECT_EQ(gRam[0xF000], 0x34);
       }},
      {"EXX and EX AF,AF'", {0xD9}, [] { SetBC(0x1111), KobzRegs.nBC2 = 0x2222, KobzRegs.nHL2 = 0x3333; }, 4,
       [] {
         EXPECT_EQ(BC(), 0x2222);
         EXPECT_EQ(KobzRegs.nBC2, 0x1111);
         EXPECT_EQ(HL(), 0x3333);
       }},
  });
}

TEST_F(InstrTest, CbResults) {
  RunCases({
      {"RLC B", {0xCB, 0x00}, [] { KobzRegs.nB = 0x80; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nB, 0x01);
         EXPECT_EQ(KobzRegs.nF, 0x01);
       }},
      {"SRA B", {0xCB, 0x28}, [] { KobzRegs.nB = 0x80; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nB, 0xC0);
         EXPECT_EQ(KobzRegs.nF, 0x84);
       }},
      {"SRL B", {0xCB, 0x38}, [] { KobzRegs.nB = 0x01; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nB, 0x00);
         EXPECT_EQ(KobzRegs.nF, 0x45);
       }},
      // CB 30-37 shift left and put 1 into bit 0, as the chip does.
      {"SLL A", {0xCB, 0x37}, [] { KobzRegs.nA = 0x81; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0x03);
         EXPECT_EQ(KobzRegs.nF, 0x05);
       }},
      {"SLL (HL)", {0xCB, 0x36}, [] { SetHL(0x2000), gRam[0x2000] = 0x00; }, 15,
       [] {
         EXPECT_EQ(gRam[0x2000], 0x01);
         EXPECT_EQ(KobzRegs.nF, 0x00);
       }},
      {"RL with C set", {0xCB, 0x10}, [] { KobzRegs.nB = 0x80, KobzRegs.nF = 0x01; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nB, 0x01);
         EXPECT_EQ(KobzRegs.nF, 0x01);
       }},
      {"BIT 7 on 0x80", {0xCB, 0x78}, [] { KobzRegs.nB = 0x80, KobzRegs.nF = 0x01; }, 8,
       [] { EXPECT_EQ(KobzRegs.nF, 0x91); }},
      {"BIT 0 on 0x00", {0xCB, 0x40}, [] { KobzRegs.nB = 0x00; }, 8, [] { EXPECT_EQ(KobzRegs.nF, 0x54); }},
      {"BIT 7 on 0x7F", {0xCB, 0x78}, [] { KobzRegs.nB = 0x7F, KobzRegs.nF = 0x01; }, 8,
       [] { EXPECT_EQ(KobzRegs.nF, 0x55); }},
      {"BIT 3,(HL)", {0xCB, 0x5E}, [] { SetHL(0x2000), gRam[0x2000] = 0x08; }, 12,
       [] { EXPECT_EQ(KobzRegs.nF, 0x10); }},
      {"SET 7,(HL) keeps F", {0xCB, 0xFE}, [] { SetHL(0x2000), KobzRegs.nF = 0xA5; }, 15,
       [] {
         EXPECT_EQ(gRam[0x2000], 0x80);
         EXPECT_EQ(KobzRegs.nF, 0xA5);
         EXPECT_EQ(KobzRegs.nR, 2);
       }},
      {"RES 0,A keeps F", {0xCB, 0x87}, [] { KobzRegs.nA = 0xFF, KobzRegs.nF = 0x5A; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0xFE);
         EXPECT_EQ(KobzRegs.nF, 0x5A);
       }},
  });
}

TEST_F(InstrTest, EdResults) {
  RunCases({
      {"IN A,(C)", {0xED, 0x78}, [] { SetBC(0x1234), KobzRegs.nF = 0x01, gPortValues = {0x00}, gNextPort = 0; }, 12,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0);
         EXPECT_EQ(KobzRegs.nF, 0x45);
         // All of BC goes out as the port address, B in the upper half.
         EXPECT_EQ(gEvents.at(0), (BusEvent{'i', 0x1234, 0}));
       }},
      {"OUT (C),0", {0xED, 0x71}, [] { SetBC(0x5678); }, 12,
       [] { EXPECT_EQ(gEvents.at(0), (BusEvent{'o', 0x5678, 0})); }},
      {"ADC HL,DE", {0xED, 0x5A}, [] { SetHL(0x7FFF), SetDE(1); }, 15,
       [] {
         EXPECT_EQ(HL(), 0x8000);
         EXPECT_EQ(KobzRegs.nF, 0x94);
       }},
      {"SBC HL,DE", {0xED, 0x52}, [] { SetHL(0), SetDE(1); }, 15,
       [] {
         EXPECT_EQ(HL(), 0xFFFF);
         // The borrows out of bits 11 and 15 set H and C, and 0 - 1 is no signed overflow, so P/V
         // stays clear.
         EXPECT_EQ(KobzRegs.nF, 0xBB);
       }},
      {"SBC HL,HL, C clear", {0xED, 0x62}, [] { SetHL(0x1234); }, 15,
       [] {
         EXPECT_EQ(HL(), 0);
         EXPECT_EQ(KobzRegs.nF, 0x42);
       }},
      {"SBC HL,HL, C set", {0xED, 0x62}, [] { SetHL(0x1234), KobzRegs.nF = 1; }, 15,
       [] {
         EXPECT_EQ(HL(), 0xFFFF);
         EXPECT_EQ(KobzRegs.nF, 0xBB);
       }},
      {"NEG 0x80", {0xED, 0x44}, [] { KobzRegs.nA = 0x80; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0x80);
         // 0x80 has no positive counterpart in 8 bits: it negates to itself, with overflow and C
         // set.
         EXPECT_EQ(KobzRegs.nF, 0x87);
       }},
      {"NEG 0", {0xED, 0x4C}, [] { KobzRegs.nA = 0; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0);
         EXPECT_EQ(KobzRegs.nF, 0x42);
       }},
      {"NEG 1", {0xED, 0x7C}, [] { KobzRegs.nA = 1; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0xFF);
         EXPECT_EQ(KobzRegs.nF, 0xBB);
       }},
      {"RRD", {0xED, 0x67}, [] { KobzRegs.nA = 0x12, SetHL(0x2000), gRam[0x2000] = 0x34; }, 18,
       [] {
         // The nibbles move round: A's low 2 enters memory's upper half, memory's 3 drops to its
         // lower half, and memory's 4 goes to A. A's upper nibble stays.
         EXPECT_EQ(gRam[0x2000], 0x23);
         EXPECT_EQ(KobzRegs.nA, 0x14);
       }},
      {"RLD", {0xED, 0x6F}, [] { KobzRegs.nA = 0x12, SetHL(0x2000), gRam[0x2000] = 0x34; }, 18,
       [] {
         EXPECT_EQ(gRam[0x2000], 0x42);
         EXPECT_EQ(KobzRegs.nA, 0x13);
       }},
      {"IM 2", {0xED, 0x5E}, nullptr, 8, [] { EXPECT_EQ(KobzRegs.nIM, 2); }},
      {"IM 0 (ED 6E)", {0xED, 0x6E}, [] { KobzRegs.nIM = 2; }, 8, [] { EXPECT_EQ(KobzRegs.nIM, 0); }},
      {"IM 1 (ED 76)", {0xED, 0x76}, nullptr, 8, [] { EXPECT_EQ(KobzRegs.nIM, 1); }},
      {"ED 77 is a no-operation", {0xED, 0x77}, nullptr, 8,
       [] {
         EXPECT_EQ(KobzRegs.nR, 2);
         EXPECT_EQ(KobzRegs.nPC, 0x102);
       }},
      {"ED FF is a no-operation", {0xED, 0xFF}, nullptr, 8, [] { EXPECT_EQ(KobzRegs.nPC, 0x102); }},
      {"RETN copies IFF2 into IFF1", {0xED, 0x45}, [] { KobzRegs.nIFF2 = 1, gRam[0xF001] = 0x12; }, 14,
       [] {
         EXPECT_EQ(KobzRegs.nIFF1, 1);
         EXPECT_EQ(KobzRegs.nPC, 0x1200);
       }},
      {"LD (nn),SP", {0xED, 0x73, 0x00, 0x30}, nullptr, 20,
       [] {
         EXPECT_EQ(gRam[0x3000], 0x00);
         EXPECT_EQ(gRam[0x3001], 0xF0);
       }},
      {"LD I,A then LD A,I", {0xED, 0x47}, [] { KobzRegs.nA = 0x9C; }, 9, [] { EXPECT_EQ(KobzRegs.nI, 0x9C); }},
      {"INI", {0xED, 0xA2}, [] { SetBC(0x0101), SetHL(0x2000), gPortValues = {0x80}, gNextPort = 0; }, 16,
       [] {
         EXPECT_EQ(KobzRegs.nB, 0);
         // Z comes from B reaching 0 and N from bit 7 of the byte read, 0x80.
         EXPECT_EQ(KobzRegs.nF, 0x42);
         EXPECT_EQ(gRam[0x2000], 0x80);
         EXPECT_EQ(HL(), 0x2001);
       }},
      {"INI carry", {0xED, 0xA2}, [] { SetBC(0x0510), SetHL(0x2000), gPortValues = {0xFF}, gNextPort = 0; }, 16,
       [] { EXPECT_EQ(KobzRegs.nF & 0x11, 0x11); }},
      {"CPI", {0xED, 0xA1}, [] { KobzRegs.nA = 0x10, SetHL(0x2000), SetBC(2), gRam[0x2000] = 0x10; }, 16,
       [] {
         EXPECT_EQ(KobzRegs.nF & 0xD6, 0x46);  // Z, P/V (BC = 1), N
         EXPECT_EQ(BC(), 1);
       }},
  });
  // The IN and INI cases leave their bytes in gPortValues, and RunCases does not remove them.
  gPortValues.clear();
}

TEST_F(InstrTest, IndexResults) {
  RunCases({
      {"LD B,(IX-1) wraps", {0xDD, 0x46, 0xFF}, [] { KobzRegs.nIX = 0, gRam[0xFFFF] = 0x3C; }, 19,
       [] { EXPECT_EQ(KobzRegs.nB, 0x3C); }},
      {"LD B,(IX+1) wraps", {0xDD, 0x46, 0x01}, [] { KobzRegs.nIX = 0xFFFF, gRam[0] = 0x3D; }, 19,
       [] { EXPECT_EQ(KobzRegs.nB, 0x3D); }},
      {"LD C,(IY-128)", {0xFD, 0x4E, 0x80}, [] { KobzRegs.nIY = 0x2080, gRam[0x2000] = 0x3E; }, 19,
       [] { EXPECT_EQ(KobzRegs.nC, 0x3E); }},
      {"LD (IX+5),n", {0xDD, 0x36, 0x05, 0x12}, [] { KobzRegs.nIX = 0x2000; }, 19,
       [] {
         // The displacement 0x05 comes before the immediate 0x12 in the code bytes; swapped, 5
         // would be written to 0x2012.
         EXPECT_EQ(gRam[0x2005], 0x12);
         EXPECT_EQ(KobzRegs.nPC, 0x104);
       }},
      {"LD H,(IX+d) changes H", {0xDD, 0x66, 0x00}, [] { KobzRegs.nIX = 0x2000, gRam[0x2000] = 0x77; }, 19,
       [] {
         // With a memory operand the register field still means H itself. Without one, as in LD
         // IXh,B in the next case, the same code means the upper half of IX.
         EXPECT_EQ(KobzRegs.nH, 0x77);
         EXPECT_EQ(KobzRegs.nIX, 0x2000);
       }},
      {"LD IXh,B", {0xDD, 0x60}, [] { KobzRegs.nIX = 0x1234, KobzRegs.nB = 0xAB; }, 8,
       [] { EXPECT_EQ(KobzRegs.nIX, 0xAB34); }},
      {"LD IYl,n", {0xFD, 0x2E, 0x99}, [] { KobzRegs.nIY = 0x1234; }, 11, [] { EXPECT_EQ(KobzRegs.nIY, 0x1299); }},
      {"INC IXh", {0xDD, 0x24}, [] { KobzRegs.nIX = 0x7F00, KobzRegs.nF = 1; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nIX, 0x8000);
         EXPECT_EQ(KobzRegs.nF, 0x95);
       }},
      {"DD 64 changes nothing", {0xDD, 0x64}, [] { KobzRegs.nIX = 0x1234; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nIX, 0x1234);
         EXPECT_EQ(KobzRegs.nR, 2);
       }},
      {"ADD A,IYl", {0xFD, 0x85}, [] { KobzRegs.nA = 1, KobzRegs.nIY = 0x00FF; }, 8,
       [] {
         EXPECT_EQ(KobzRegs.nA, 0);
         // 1 + 0xFF carries out of both nibbles; as signed numbers 1 + -1 is 0, so P/V is clear.
         EXPECT_EQ(KobzRegs.nF, 0x51);
       }},
      {"ADD IX,IX", {0xDD, 0x29}, [] { KobzRegs.nIX = 0x8800; }, 15, [] { EXPECT_EQ(KobzRegs.nIX, 0x1000); }},
      {"INC (IX+2)", {0xDD, 0x34, 0x02}, [] { KobzRegs.nIX = 0x2000, gRam[0x2002] = 0x7F; }, 23,
       [] { EXPECT_EQ(gRam[0x2002], 0x80); }},
      {"JP (IX)", {0xDD, 0xE9}, [] { KobzRegs.nIX = 0x4321; }, 8, [] { EXPECT_EQ(KobzRegs.nPC, 0x4321); }},
      {"LD SP,IY", {0xFD, 0xF9}, [] { KobzRegs.nIY = 0x4321; }, 10, [] { EXPECT_EQ(KobzRegs.nSP, 0x4321); }},
      {"PUSH IX", {0xDD, 0xE5}, [] { KobzRegs.nIX = 0xA1B2; }, 15,
       [] {
         EXPECT_EQ(gRam[0xEFFF], 0xA1);
         EXPECT_EQ(gRam[0xEFFE], 0xB2);
       }},
      {"RLC (IX+1)", {0xDD, 0xCB, 0x01, 0x06}, [] { KobzRegs.nIX = 0x2000, gRam[0x2001] = 0x80; }, 23,
       [] {
         EXPECT_EQ(gRam[0x2001], 0x01);
         EXPECT_EQ(KobzRegs.nF, 0x01);
         // Register code 6 names memory alone, so no register receives the result; the next case
         // uses code 0 and gets it in B too.
         EXPECT_EQ(KobzRegs.nB, 0);
         EXPECT_EQ(KobzRegs.nR, 3);
         EXPECT_EQ(KobzRegs.nPC, 0x104);
       }},
      {"RLC (IX+1) copied into B", {0xDD, 0xCB, 0x01, 0x00}, [] { KobzRegs.nIX = 0x2000, gRam[0x2001] = 0x80; }, 23,
       [] {
         EXPECT_EQ(gRam[0x2001], 0x01);
         EXPECT_EQ(KobzRegs.nF, 0x01);
         EXPECT_EQ(KobzRegs.nB, 0x01);
       }},
      {"RES 0,(IY+0) copied into H", {0xFD, 0xCB, 0x00, 0x84}, [] { KobzRegs.nIY = 0x2000, gRam[0x2000] = 0xFF; },
       23,
       [] {
         EXPECT_EQ(gRam[0x2000], 0xFE);
         // Register code 4 is H, not the upper half of IY, in this copy.
         EXPECT_EQ(KobzRegs.nH, 0xFE);
         EXPECT_EQ(KobzRegs.nIY, 0x2000);
         // IX is not set by this case: 0xFFFF is its value after the reset, so this shows that the
         // FD form left it alone.
         EXPECT_EQ(KobzRegs.nIX, 0xFFFF);
       }},
      {"BIT 0,(IX+d) with operand code 7", {0xDD, 0xCB, 0xFF, 0x47},
       [] { KobzRegs.nIX = 0x2001, gRam[0x2000] = 0x00, KobzRegs.nA = 0x66; }, 24,
       [] {
         // Displacement 0xFF is -1, so 0x2000 is tested. A clear bit gives Z, H and P/V, and A is
         // not written although the code's register field names it.
         EXPECT_EQ(KobzRegs.nF, 0x54);
         EXPECT_EQ(KobzRegs.nA, 0x66);
       }},
  });
}

// The order in which board handlers see the accesses of an instruction.
TEST_F(InstrTest, HandlerAccessOrder) {
  // Each event is a kind ('r', 'w', 'i' or 'o'), an address and a value, in the order they happen.
  // setup must be set here, since the loop calls it without a test.
  struct OrderCase {
    std::string name;
    std::vector<uint8_t> code;
    std::function<void()> setup;
    std::vector<BusEvent> events;
  };
  // The word accesses in the table go high byte first, then low. For LD (0xFFFF),HL the high
  // byte's address wraps to 0x0000, and it is still written first.
  const std::vector<OrderCase> cases = {
      {"LD (0xFFFF),HL", {0x22, 0xFF, 0xFF}, [] { SetHL(0x1234); }, {{'w', 0x0000, 0x12}, {'w', 0xFFFF, 0x34}}},
      {"INC (HL)", {0x34}, [] { SetHL(0x8000), gRam[0x8000] = 0x41; }, {{'r', 0x8000, 0x41}, {'w', 0x8000, 0x42}}},
      {"CALL", {0xCD, 0x00, 0x20}, [] { KobzRegs.nSP = 0x8010; }, {{'w', 0x800F, 0x01}, {'w', 0x800E, 0x03}}},
      {"LD (nn),BC", {0xED, 0x43, 0x00, 0x80}, [] { SetBC(0xABCD); }, {{'w', 0x8001, 0xAB}, {'w', 0x8000, 0xCD}}},
      {"LD BC,(nn)", {0xED, 0x4B, 0x00, 0x80}, [] { gRam[0x8000] = 1, gRam[0x8001] = 2; },
       {{'r', 0x8001, 2}, {'r', 0x8000, 1}}},
      {"EX (SP),IX", {0xDD, 0xE3}, [] { KobzRegs.nSP = 0x8000, KobzRegs.nIX = 0x5566; },
       {{'r', 0x8001, 0}, {'r', 0x8000, 0}, {'w', 0x8001, 0x55}, {'w', 0x8000, 0x66}}},
      {"LD (nn),IX", {0xDD, 0x22, 0x10, 0x80}, [] { KobzRegs.nIX = 0x5566; }, {{'w', 0x8011, 0x55}, {'w', 0x8010, 0x66}}},
      {"BIT 0,(HL)", {0xCB, 0x46}, [] { SetHL(0x8000); }, {{'r', 0x8000, 0}}},
      {"SET 1,(HL)", {0xCB, 0xCE}, [] { SetHL(0x8000); }, {{'r', 0x8000, 0}, {'w', 0x8000, 2}}},
      {"IN A,(0x40)", {0xDB, 0x40}, [] { KobzRegs.nA = 0x12; }, {{'i', 0x1240, 0xFF}}},
      {"OUTI", {0xED, 0xA3}, [] { SetBC(0x0210), SetHL(0x8000), gRam[0x8000] = 0x99; },
       {{'r', 0x8000, 0x99}, {'o', 0x0110, 0x99}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(gRam.begin(), gRam.end(), 0);
    // The flat map comes first, and the three handler ranges are laid over it. Code at 0x100 lies
    // outside them, so its fetches do not appear in the events.
    MapFlatRam();
    HandlerPages(0x8000, 0x80FF);
    HandlerPages(0x0000, 0x00FF);
    HandlerPages(0xFF00, 0xFFFF);
    Z80Reset();
    KobzRegs.nSP = 0xF000;
    KobzRegs.nPC = 0x100;
    std::copy(c.code.begin(), c.code.end(), gRam.begin() + 0x100);
    c.setup();
    gEvents.clear();
    Z80Run(1);
    EXPECT_EQ(gEvents, c.events);
  }
}

// While a board handler runs, KobzRegs holds PC past the instruction.
TEST_F(InstrTest, HandlersSeeTheCurrentRegisters) {
  // The handler lambda captures nothing, so it hands its readings back through these statics.
  static uint16_t pcSeen = 0;
  static uint8_t rSeen = 0;
  HandlerPages(0x8000, 0x80FF);
  Poke(0x100, {0xCD, 0x00, 0x20});
  KobzRegs.nPC = 0x100;
  KobzRegs.nSP = 0x8010;
  KobzRegs.nR = 0x10;
  // CALL writes twice, so the values kept are those of the second push.
  gOnWrite = [](uint16_t, uint8_t) {
    pcSeen = KobzRegs.nPC;
    rSeen = KobzRegs.nR;
  };
  Z80Run(1);
  // The jump to 0x2000 has not taken effect yet: PC is still the return address past the 3-byte
  // CALL, and R has counted its one fetch.
  EXPECT_EQ(pcSeen, 0x103);
  EXPECT_EQ(rSeen, 0x11);
  EXPECT_EQ(KobzRegs.nPC, 0x2000);
}

// --- Block instructions ---------------------------------------------------

TEST_F(InstrTest, LdirChargesAndAdvancesRPerPass) {
  Poke(0x100, {0xED, 0xB0});
  KobzRegs.nPC = 0x100;
  SetHL(0x2000);
  SetDE(0x3000);
  SetBC(3);
  Poke(0x2000, {1, 2, 3});
  EXPECT_EQ(Z80Run(58), 58);
  // R moves by 3 for a pass that repeats and by 2 for the last: 3 + 3 + 2.
  EXPECT_EQ(KobzRegs.nR, 8);
  EXPECT_EQ(KobzRegs.nPC, 0x102);
  EXPECT_EQ(BC(), 0);
  EXPECT_EQ(gRam[0x3002], 3);
  // P/V tells whether BC is still non-zero, so it is clear here and set in the cut-off run below.
  EXPECT_EQ(KobzRegs.nF & 0x04, 0);

  // A run that ends after the first pass leaves PC on the ED byte.
  Z80Reset();
  KobzRegs.nPC = 0x100;
  SetHL(0x2000);
  SetDE(0x3000);
  SetBC(3);
  EXPECT_EQ(Z80Run(21), 21);
  EXPECT_EQ(KobzRegs.nPC, 0x100);
  EXPECT_EQ(BC(), 2);
  EXPECT_EQ(KobzRegs.nR, 3);
  EXPECT_EQ(KobzRegs.nF & 0x04, 0x04);
}

TEST_F(InstrTest, LdirWithBcZeroCopiesTheWholeSpace) {
  Poke(0x100, {0xED, 0xB0});
  KobzRegs.nPC = 0x100;
  SetHL(0x4000);
  // With DE equal to HL each byte is copied onto itself, so the copy can pass over its own opcode
  // at 0x100 without changing it.
  SetDE(0x4000);
  // BC is decremented before it is tested, so 0 means 65,536 passes.
  SetBC(0);
  const int cycles = 65535 * 21 + 16;
  EXPECT_EQ(Z80Run(cycles), cycles);
  EXPECT_EQ(KobzRegs.nPC, 0x102);
  EXPECT_EQ(HL(), 0x4000);
  EXPECT_EQ(BC(), 0);
}

TEST_F(InstrTest, InirWithBZeroMakes256Passes) {
  Poke(0x100, {0xED, 0xB2, 0x76});
  KobzRegs.nPC = 0x100;
  SetHL(0x2000);
  // B = 0 becomes 0xFF on the first pass, so there are 256 passes, 255 of which repeat; C is the
  // port's lower half.
  SetBC(0x0007);
  const int cycles = 255 * 21 + 16;
  EXPECT_EQ(Z80Run(cycles), cycles);
  EXPECT_EQ(KobzRegs.nPC, 0x102);
  EXPECT_EQ(HL(), 0x2100);
  EXPECT_EQ(std::count_if(gEvents.begin(), gEvents.end(), [](const BusEvent& e) { return e.kind == 'i'; }), 256);
  EXPECT_EQ(KobzRegs.nF & 0x44, 0x44);  // Z and, after the last pass, P/V
}

TEST_F(InstrTest, CpirStopsOnAMatchOrWhenBcRunsOut) {
  Poke(0x100, {0xED, 0xB1, 0x76});
  Poke(0x2000, {5, 6, 7, 8});
  KobzRegs.nPC = 0x100;
  KobzRegs.nA = 7;
  SetHL(0x2000);
  SetBC(4);
  EXPECT_EQ(Z80Run(21 + 21 + 16), 58);
  // HL has already moved past the match at 0x2002, and BC counts the one byte left. Z reports the
  // match and P/V the non-zero BC.
  EXPECT_EQ(HL(), 0x2003);
  EXPECT_EQ(BC(), 1);
  EXPECT_EQ(KobzRegs.nF & 0x44, 0x44);

  Z80Reset();
  KobzRegs.nPC = 0x100;
  KobzRegs.nA = 9;
  SetHL(0x2000);
  SetBC(4);
  EXPECT_EQ(Z80Run(3 * 21 + 16), 79);
  EXPECT_EQ(BC(), 0);
  // With no 9 in the four bytes, BC ends the search, and both Z and P/V are clear.
  EXPECT_EQ(KobzRegs.nF & 0x44, 0x00);
}

TEST_F(InstrTest, OtirPortsCarryTheDecrementedB) {
  Poke(0x100, {0xED, 0xB3, 0x76});
  Poke(0x2000, {0xA0, 0xA1, 0xA2});
  KobzRegs.nPC = 0x100;
  SetHL(0x2000);
  SetBC(0x0330);
  Z80Run(21 + 21 + 16);
  // B is decremented before the output, so B = 3 sends 0x02, 0x01 and 0x00 in the upper half of
  // the port address.
  EXPECT_EQ(gEvents, (std::vector<BusEvent>{{'o', 0x0230, 0xA0}, {'o', 0x0130, 0xA1}, {'o', 0x0030, 0xA2}}));
  EXPECT_EQ(KobzRegs.nF & 0x44, 0x44);
}

// The passes of LDIR that run in one go give what single passes give: the
// same bytes, registers, cycles and handler calls, across page ends, buffers
// of their own and handler pages.
TEST_F(InstrTest, LdirAcrossPagesMatchesSinglePasses) {
  // Everything is held by value: the second run refills gRam and other, so the first run's
  // contents must be kept apart.
  struct Result {
    KobzContext regs;
    int cycles;
    std::vector<uint8_t> ram;
    std::vector<uint8_t> other;
    std::vector<BusEvent> events;
  };
  std::vector<uint8_t> other(0x100);
  auto run = [&](bool single) {
    std::fill(gRam.begin(), gRam.end(), 0);
    for (int i = 0; i < 0x400; ++i) gRam[0x40F0 + i] = static_cast<uint8_t>(i * 3 + 1);
    for (int i = 0; i < 0x100; ++i) other[i] = static_cast<uint8_t>(0x80 | i);
    MapFlatRam();
    // Reads from page 0x41 come from other and writes to page 0x93 go to it. The copy reads the
    // page in passes 0x10 to 0x10F and first writes it in pass 0x210, so the two uses do not mix.
    Z80Map(0x4100, 0x41FF, 0, other.data());  // a source page with a buffer of its own
    Z80Map(0x9300, 0x93FF, 1, other.data());  // and a destination page too
    HandlerPages(0x9200, 0x92FF);             // the board's handlers
    Poke(0x100, {0xED, 0xB0, 0x76});
    Z80Reset();
    KobzRegs.nPC = 0x100;
    KobzRegs.nA = 0x0F;
    SetHL(0x40F0);
    SetDE(0x90F0);
    SetBC(0x300);
    gEvents.clear();
    int cycles = 0;
    // With a budget of 1 each call runs a single pass, and PC stays on the instruction until BC
    // runs out.
    if (single) {
      while (KobzRegs.nPC != 0x102) cycles += Z80Run(1);
    } else {
      cycles = Z80Run(0x2FF * 21 + 16);
    }
    return Result{KobzRegs, cycles, gRam, other, gEvents};
  };
  const Result once = run(false);
  const Result passes = run(true);
  EXPECT_EQ(once.cycles, 0x2FF * 21 + 16);
  EXPECT_EQ(passes.cycles, once.cycles);
  EXPECT_EQ(std::memcmp(&once.regs, &passes.regs, sizeof once.regs), 0);
  EXPECT_EQ(once.ram, passes.ram);
  EXPECT_EQ(once.other, passes.other);
  EXPECT_EQ(once.events, passes.events);
  EXPECT_EQ(once.events.size(), 0x100u);
  // 0x2FF repeating passes add 3 each and the last adds 2; R counts in its lower seven bits, and
  // bit 7 was clear after the reset.
  EXPECT_EQ(once.regs.nR, (0x2FF * 3 + 2) & 0x7F);
  EXPECT_EQ(once.events.front(), (BusEvent{'w', 0x9200, static_cast<uint8_t>(0x110 * 3 + 1)}));
  // Page 0x41 was read from its own buffer, and page 0x93 written into it.
  EXPECT_EQ(once.ram[0x9100], 0x80);
  EXPECT_EQ(once.other[0x00], static_cast<uint8_t>(0x210 * 3 + 1));
}

// An LDIR that overwrites its own opcode bytes stops repeating: the next
// fetch sees what was written.
TEST_F(InstrTest, LdirOverwritingItself) {
  Poke(0x1000, {0xED, 0xB0, 0x76});
  KobzRegs.nPC = 0x1000;
  SetHL(0x2000);  // zeros
  // The third pass writes 0x1000 and turns the ED byte into 0, which leaves BC at 2 and DE at
  // 0x1001.
  SetDE(0x0FFE);
  SetBC(5);
  Z80Run(200);
  EXPECT_EQ(gRam[0x1000], 0x00);
  EXPECT_EQ(gRam[0x1001], 0xB0);
  EXPECT_EQ(BC(), 2);
  EXPECT_EQ(DE(), 0x1001);
  EXPECT_EQ(KobzRegs.nPC, 0x1002);  // NOP, OR B, then the HALT
}

}  // namespace
}  // namespace z80test
