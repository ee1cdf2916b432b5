// The cheat services that the driver interface calls at game start, before
// every frame and at game stop. The front-end's cheat engine installs its
// implementation in pCheatServices; without one the calls do nothing.
#pragma once

struct CheatServices {
  int (*pClear)();      // free the whole list and clear the continuous flag
  int (*pReapply)();    // write the continuous cheats into 68000 memory again
  void (*pFreeList)();  // free the list, keep the continuous flag
};

extern const CheatServices* pCheatServices;

int CheatClear();
int CheatReapply();
void CheatFreeList();
