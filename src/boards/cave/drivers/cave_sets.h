// The Cave game sets, for the program's driver list.
#pragma once

#include "core/driver_kit.h"
#include "core/emu.h"

// Every Cave descriptor.
EmuSetList CaveSets();
