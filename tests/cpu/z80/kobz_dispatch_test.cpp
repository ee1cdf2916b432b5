// The seven dispatch tables against the run loop: every entry of every table,
// on random states (registers, memory, budget, R), ends where the run loop
// ends from the same instruction bytes.
//
// The loop runs from the first byte of the instruction. The table entry starts
// where the loop's prefix steps leave off: PC past the prefix, displacement and
// code bytes, R advanced once per opcode fetch, the prefix steps' cycles
// charged. When the entry leaves budget, the run goes on through the loop, as
// the loop itself would go on. The budget always covers the entry (13 cycles
// or more: an index prefix before another prefix and EI), so no entry ends a
// run in the middle of what it runs.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "cpu/z80/z80_fixture.h"

namespace z80test {
namespace {

struct TableForm {
  const char* name;
  std::vector<uint8_t> prefix;  // bytes before the code (a displacement after DD CB / FD CB)
  uint8_t nFetches;             // opcode fetches, the code's included
  int32_t nCharged;             // cycles of the prefix steps
};

const TableForm kForms[7] = {
    {"unprefixed", {}, 1, 0},       {"CB", {0xCB}, 2, 4},
    {"ED", {0xED}, 2, 4},           {"DD", {0xDD}, 2, 4},
    {"FD", {0xFD}, 2, 4},           {"DD CB", {0xDD, 0xCB, 0x00}, 2, 8},
    {"FD CB", {0xFD, 0xCB, 0x00}, 2, 8},
};

struct Outcome {
  KobzContext regs;
  int32_t nCyclesLeft;
  std::vector<uint8_t> ram;
  std::vector<BusEvent> events;
};

Outcome Finish() { return {Z80DebugGetState(), nKobzCyclesLeft, gRam, gEvents}; }

void Expect(const Outcome& got, const Outcome& want) {
  EXPECT_EQ(std::memcmp(&got.regs, &want.regs, sizeof(KobzContext)), 0)
      << "PC " << got.regs.nPC << " vs " << want.regs.nPC << ", AF " << Z80DebugPair(got.regs.nA, got.regs.nF)
      << " vs " << Z80DebugPair(want.regs.nA, want.regs.nF) << ", R " << +got.regs.nR << " vs " << +want.regs.nR;
  EXPECT_EQ(got.nCyclesLeft, want.nCyclesLeft);
  EXPECT_TRUE(got.ram == want.ram) << "memory differs";
  EXPECT_TRUE(got.events == want.events) << "bus accesses differ";
}

using DispatchTest = Z80Test;

TEST_F(DispatchTest, EveryTableEntryRunsAsTheRunLoop) {
  std::mt19937 rng(0x5A80);
  auto byte = [&] { return static_cast<uint8_t>(rng()); };
  auto word = [&] { return static_cast<uint16_t>(rng()); };
  // A quarter of the address space goes through the board's handlers, so
  // entries call out as well.
  HandlerPages(0x40, 0x7F);
  std::vector<uint8_t> image(0x10000);
  for (int t = 0; t < 7; ++t) {
    const TableForm& form = kForms[t];
    for (int op = 0; op < 256; ++op) {
      for (int trial = 0; trial < 2; ++trial) {
        SCOPED_TRACE(testing::Message() << form.name << " table, code 0x" << std::hex << op << std::dec << ", trial "
                                        << trial);
        std::generate(image.begin(), image.end(), byte);
        KobzContext s{};
        s.nF = byte(), s.nA = byte(), s.nC = byte(), s.nB = byte(), s.nE = byte(), s.nD = byte();
        s.nL = byte(), s.nH = byte();
        s.nIX = word(), s.nIY = word(), s.nPC = word(), s.nSP = word();
        s.nAF2 = word(), s.nBC2 = word(), s.nDE2 = word(), s.nHL2 = word();
        s.nR = byte(), s.nI = byte(), s.nIFF1 = byte() & 1, s.nIFF2 = byte() & 1;
        s.nIM = static_cast<uint16_t>(rng() % 3);
        const int32_t budget = 13 + static_cast<int32_t>(rng() % 64);
        // The instruction's bytes at PC: prefix (with a random displacement), code.
        uint16_t a = s.nPC;
        for (std::size_t k = 0; k < form.prefix.size(); ++k) image[a++] = k == 2 ? byte() : form.prefix[k];
        image[a++] = static_cast<uint8_t>(op);
        const uint16_t pcAfter = a;
        const std::vector<uint8_t> ports = {byte(), byte(), byte(), byte()};

        auto start = [&](int32_t nCycles) {
          gRam = image;
          gEvents.clear();
          gPortValues = ports;
          gNextPort = 0;
          Z80DebugSetState(s);
          nKobzIrqWait = 0;
          nKobzCyclesLeft = nCycles;
        };

        start(budget);
        KobzExecute();
        const Outcome loop = Finish();

        start(budget - form.nCharged);
        KobzRegs.nPC = pcAfter;
        nKobzRAdd = form.nFetches;
        KobzDispatch[t][op]();
        if (nKobzCyclesLeft > 0) KobzExecute();
        else KobzSyncR();
        Expect(Finish(), loop);
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace z80test
