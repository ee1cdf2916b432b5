// A stand-in for the CPS sound boards, for engine tests that do not need
// sound: it keeps the two latches, records every call, can be made to fail
// its start, and offers the sound CPU's registers and the latches as its
// state. The sound CPU never runs.
#pragma once

#include <functional>
#include <string>

namespace zvtest {

struct CpsSoundStandin {
  bool failStart = false;
  int starts = 0;
  int stops = 0;
  // Called for every board call: "psnd start", "qsnd run" and so on, with
  // the run's frame positions (0, 0 for the others).
  std::function<void(const std::string& call, int start, int end)> trace;
};

// The stand-in's settings; reset them with CpsSoundStandinReset.
CpsSoundStandin& CpsSound();
void CpsSoundStandinReset();

}  // namespace zvtest
