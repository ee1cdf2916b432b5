// The list of every CPS1 and CPS Changer descriptor, file by file.
#include "boards/cps/drivers/cps1_sets.h"

EmuSetList Cps1Sets() {
  static const std::vector<const EmuDriver*> sets =
      EmuKitJoinSets({Cps1SetsA(), Cps1SetsB(), Cps1SetsQsound(), Cps1SetsSf2()});
  return sets;
}
