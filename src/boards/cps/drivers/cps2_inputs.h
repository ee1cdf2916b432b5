// The CPS2 input lists: CpsSixButtonInputs, shared by the two-player
// six-button fighting games, and the lists of the other driver files, named
// after the root set of each file.
#pragma once

#include "core/emu.h"

extern const EmuInputInfo CpsSixButtonInputs[27];
extern const EmuInputInfo Cps2InputsArmwar[30];
extern const EmuInputInfo Cps2InputsBatcir[35];
extern const EmuInputInfo Cps2InputsCscluba[21];
extern const EmuInputInfo Cps2InputsDdsom[43];
extern const EmuInputInfo Cps2InputsDimahoo[21];
extern const EmuInputInfo Cps2InputsEcofghtr[21];
extern const EmuInputInfo Cps2InputsMegaman2[21];
extern const EmuInputInfo Cps2InputsRingdest[27];
extern const EmuInputInfo Cps2Inputs19xx[19];
extern const EmuInputInfo Cps2InputsAvsp[30];
extern const EmuInputInfo Cps2InputsCybots[23];
extern const EmuInputInfo Cps2InputsDdtod[43];
extern const EmuInputInfo Cps2InputsGigawing[19];
extern const EmuInputInfo Cps2InputsQndream[15];
extern const EmuInputInfo Cps2InputsSgemf[21];
extern const EmuInputInfo Cps2InputsSpf2t[19];
