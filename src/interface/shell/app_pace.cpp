/*
 * Restarts clock pacing from now, or from 0 while audio runs, with no part-frame carried over.
 */
#include "interface/shell/app_pace.h"

#include "interface/media/aud_output.h"
#include "interface/shell/app_host.h"

uint32_t nPaceBase = 0;
uint32_t nPaceRemainder = 0;

int AppResetClock() {
  nPaceRemainder = 0;
  nPaceBase = bAudRunning ? 0 : AppTicks();
  return 0;
}
