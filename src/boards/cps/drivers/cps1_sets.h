// The descriptors of the CPS1 and CPS Changer sets, one row per set in the
// group files beside this header.
#pragma once

#include <span>

#include "core/driver_kit.h"
#include "core/emu.h"

// Each group file's descriptor table.
std::span<const EmuDriver> Cps1SetsA();
std::span<const EmuDriver> Cps1SetsB();
std::span<const EmuDriver> Cps1SetsQsound();
std::span<const EmuDriver> Cps1SetsSf2();

// Every CPS1 and CPS Changer descriptor, listed or not, file by file.
EmuSetList Cps1Sets();
