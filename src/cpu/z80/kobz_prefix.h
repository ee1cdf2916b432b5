// Kobz's prefix steps and the per-byte steps the byte switches run, shared by
// the run loop (kobz_kernel.cpp) and the dispatch tables (kobz_tables.cpp).
// Included by those two only.
#pragma once

#include "cpu/z80/kobz_cb.h"
#include "cpu/z80/kobz_core.h"
#include "cpu/z80/kobz_ed.h"
#include "cpu/z80/kobz_main.h"
#include "cpu/z80/kobz_switch.h"

namespace kobz {

// Runs the table entry of one code with the module state complete.
[[gnu::always_inline]] inline void RunFromTable(Ctx& c, int nTable, uint8_t nOp) {
  Spill(c);
  KobzDispatch[nTable][nOp]();
  Reload(c);
}

// An index prefix: 4 cycles without a budget test, then the next byte. The
// codes that use the index register run here; any other code is returned, to
// be run as the unprefixed instruction it is. An index prefix followed by
// another prefix (DD, FD or ED) has nothing to modify: it ends as a 4-cycle
// step, the next prefix's fetch undone, and the next prefix is dispatched as an
// instruction of its own, so a run of prefixes never nests and never hides
// operand bytes. Returns -1 when nothing is left to run.
template <int Idx>
struct IndexStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] int operator()() const {
    if constexpr (Op == 0xDD || Op == 0xFD || Op == 0xED) {
      c.pc = static_cast<uint16_t>(c.pc - 1);
      --c.radd;
      return -1;
    } else if constexpr (UsesIndex(Op)) {
      Main<Idx, Op>(c);
      return -1;
    } else {
      return Op;
    }
  }
};
template <int Idx>
[[gnu::always_inline]] inline int PrefixIndex(Ctx& c) {
  Charge(c, 4);
  return Switch256<int>(FetchOpcode(c), IndexStep<Idx>{c});
}

struct EdStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] void operator()() const {
    if constexpr (EdDefined(Op)) Ed<Op>(c);
    else Main<kHL, 0x00>(c);
  }
};

template <int Idx>
struct IndexCbStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] void operator()() const {
    IndexCb<Idx, Op>(c);
  }
};

struct CbStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] void operator()() const {
    Cb<Op>(c);
  }
};

// Prefix steps: 4 cycles without a budget test, then the next byte through
// the instructions of the prefix.
[[gnu::always_inline]] inline void PrefixCB(Ctx& c) {
  Charge(c, 4);
  Switch256<void>(FetchOpcode(c), CbStep{c});
}

[[gnu::always_inline]] inline void PrefixED(Ctx& c) {
  Charge(c, 4);
  Switch256<void>(FetchOpcode(c), EdStep{c});
}

// DD CB / FD CB: the fourth byte is an operand byte; PC moves past the whole
// instruction.
template <int Idx>
[[gnu::always_inline]] inline void PrefixIndexCb(Ctx& c) {
  Charge(c, 4);
  const uint16_t pc = c.pc;
  const uint8_t op = OperandAt(static_cast<uint16_t>(pc + 1));
  c.pc = static_cast<uint16_t>(pc + 2);
  Switch256<void>(op, IndexCbStep<Idx>{c});
}

}  // namespace kobz
