// The descriptors of the twenty Toaplan sets, one per set (toa_sets.cpp), and
// the DIP-list enumerators they use (toa_dips.cpp). kgpe is built like the
// others but the driver list leaves it out.
#pragma once

#include "core/driver_kit.h"
#include "core/emu.h"

// Every Toaplan descriptor, kgpe included.
EmuSetList ToaSets();

// The DIP lists, enumerated as the descriptors' pGetDipInfo: 1 past the last
// record, the record copied when out is not NULL.
int ToaTekipakiDipInfo(EmuDipInfo* out, unsigned index);
int ToaDogyuunDipInfo(EmuDipInfo* out, unsigned index);
int ToaTruxton2DipInfo(EmuDipInfo* out, unsigned index);
int ToaVfiveDipInfo(EmuDipInfo* out, unsigned index);
int ToaGrindstmDipInfo(EmuDipInfo* out, unsigned index);  // the vfive list and its own tail
int ToaKbashDipInfo(EmuDipInfo* out, unsigned index);
int ToaBatsugunDipInfo(EmuDipInfo* out, unsigned index);
int ToaSnowbro2DipInfo(EmuDipInfo* out, unsigned index);
int ToaMahoudaiDipInfo(EmuDipInfo* out, unsigned index);
int ToaShippumdDipInfo(EmuDipInfo* out, unsigned index);
int ToaBattlegDipInfo(EmuDipInfo* out, unsigned index);
int ToaBattlegaDipInfo(EmuDipInfo* out, unsigned index);
int ToaBattlegbDipInfo(EmuDipInfo* out, unsigned index);
int ToaBatriderDipInfo(EmuDipInfo* out, unsigned index);
int ToaBbakraidDipInfo(EmuDipInfo* out, unsigned index);
