// The entry points of the rainbow board's driver file, for its set's
// descriptor.
#pragma once

int RainbowInit();
int RainbowExit();
int RainbowFrame();
int RainbowScan(int nAction, int* pnMin);
