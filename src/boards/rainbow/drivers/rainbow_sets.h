// The rainbow board's game set, for the program's driver list.
#pragma once

#include "core/driver_kit.h"
#include "core/emu.h"

// The rainbow board's one descriptor.
EmuSetList RainbowSets();
