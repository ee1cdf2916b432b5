/*
 * Implements the sound boards' start, stop, run and scan calls without running the Z80. Starts,
 * stops and runs report to an optional trace callback, held with the counters in the one object
 * behind CpsSound(); scans pass on the Z80 state.
 */
#include "support/cps_sound_standin.h"

#include "boards/cps/cps_sound.h"
#include "core/emu.h"
#include "cpu/z80/z80.h"

uint8_t PsndCode = 0;
uint8_t PsndFade = 0;

namespace zvtest {

CpsSoundStandin& CpsSound() {
  static CpsSoundStandin s;
  return s;
}

// Assigning a new object also drops the trace callback and failStart.
void CpsSoundStandinReset() { CpsSound() = CpsSoundStandin{}; }

}  // namespace zvtest

namespace {

void Trace(const char* call, int start = 0, int end = 0) {
  if (zvtest::CpsSound().trace) zvtest::CpsSound().trace(call, start, end);
}

// A forced failure is still traced and counted, but returns before Z80Init.
int Start(const char* call) {
  Trace(call);
  auto& s = zvtest::CpsSound();
  s.starts += 1;
  if (s.failStart) return 1;
  Z80Init();
  PsndCode = PsndFade = 0;
  return 0;
}

int Stop(const char* call) {
  Trace(call);
  zvtest::CpsSound().stops += 1;
  Z80Exit();
  return 0;
}

}  // namespace

int PsndBoardStart() { return Start("psnd start"); }
int PsndBoardStop() { return Stop("psnd stop"); }
int PsndBoardRun(int nStart, int nEnd) {
  Trace("psnd run", nStart, nEnd);
  return 0;
}
int PsndBoardScan(int nAction) {
  Z80Scan(nAction);
  EmuScanVar(PsndCode, "PsndCode");
  EmuScanVar(PsndFade, "PsndFade");
  return 0;
}

int QsndBoardStart() { return Start("qsnd start"); }
int QsndBoardStop() { return Stop("qsnd stop"); }
int QsndBoardRun(int nStart, int nEnd) {
  Trace("qsnd run", nStart, nEnd);
  return 0;
}
int QsndBoardScan(int nAction) {
  Z80Scan(nAction);
  return 0;
}
