// The descriptors of the twenty Toaplan sets, one per set (toa_sets.cpp), and
// the DIP-list enumerators they use (toa_dips.cpp). kgpe is built like the
// others but the driver list leaves it out.
#pragma once

#include "core/emu.h"

extern const EmuDriver ToaDrv_tekipaki;
extern const EmuDriver ToaDrv_dogyuun;
extern const EmuDriver ToaDrv_truxton2;
extern const EmuDriver ToaDrv_vfive;
extern const EmuDriver ToaDrv_grindstm;
extern const EmuDriver ToaDrv_grindsta;
extern const EmuDriver ToaDrv_kbash;
extern const EmuDriver ToaDrv_batsugun;
extern const EmuDriver ToaDrv_batugnsp;
extern const EmuDriver ToaDrv_snowbro2;
extern const EmuDriver ToaDrv_mahoudai;
extern const EmuDriver ToaDrv_shippumd;
extern const EmuDriver ToaDrv_kgpe;
extern const EmuDriver ToaDrv_battleg;
extern const EmuDriver ToaDrv_battlega;
extern const EmuDriver ToaDrv_battlegb;
extern const EmuDriver ToaDrv_batrider;
extern const EmuDriver ToaDrv_batridra;
extern const EmuDriver ToaDrv_bbakraid;
extern const EmuDriver ToaDrv_bbakrada;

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
