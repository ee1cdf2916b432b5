// The boards whose descriptors the program carries.
#pragma once

#include <span>

#include "core/driver_kit.h"

// Each board's descriptor list, listed sets and the others alike.
std::span<const EmuSetList> BuiltBoardSets();
