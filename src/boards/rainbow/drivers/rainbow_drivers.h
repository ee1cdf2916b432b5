// The rainbow board's game set, for the program's driver list.
#pragma once

#include "core/emu.h"

extern const EmuDriver RainbowDriver;
