// The list of every CPS2 descriptor, file by file.
#include "boards/cps/drivers/cps2_sets.h"

EmuSetList Cps2Sets() {
  static const std::vector<const EmuDriver*> sets = EmuKitJoinSets({Cps2SetsA(), Cps2SetsB(), Cps2SetsC(), Cps2SetsD()});
  return sets;
}
