// The whole CPS machine in a save state.
#pragma once

// The descriptors' area-scan slot: 1 while the engine is stopped, else 0.
// Stores CpsStateMinVersion through pnMin when it is not null.
int CpsScanState(int nAction, int* pnMin);
