// The Cave game sets, for the program's driver list.
#pragma once

#include "core/emu.h"

// A const object at namespace scope has internal linkage in C++ unless declared extern, so a file
// that defines one of these needs this declaration in sight.
extern const EmuDriver CaveDrv_agallet;
extern const EmuDriver CaveDrv_dfeveron;
extern const EmuDriver CaveDrv_ddonpach;
extern const EmuDriver CaveDrv_donpachi;
extern const EmuDriver CaveDrv_donpachk;
extern const EmuDriver CaveDrv_espradeo;
extern const EmuDriver CaveDrv_espradej;
extern const EmuDriver CaveDrv_esprade;
extern const EmuDriver CaveDrv_guwange;
extern const EmuDriver CaveDrv_sailormo;
extern const EmuDriver CaveDrv_sailormn;
extern const EmuDriver CaveDrv_uopoko;
