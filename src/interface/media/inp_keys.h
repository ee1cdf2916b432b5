// The one table from SDL scancodes to the keyboard codes that bindings, files
// and key names use (the DirectInput keyboard codes, in scan-code order).
#pragma once

#include <cstdint>

// The keyboard code of an SDL scancode; 0 for a key without one.
int InpKeyFromScancode(int scancode);
