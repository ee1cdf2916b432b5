// The twelve Toaplan driver files as their sets' descriptors reach them: each
// file owns one board (memory block, 68000, sound where it has one, the
// GP9001 set-up) and offers its role functions and its input list here.
#pragma once

#include "core/emu.h"

// The descriptors' palette flag is bToaPaletteDirty (toa_config.h).

int ToaTekipakiInit();
int ToaTekipakiExit();
int ToaTekipakiFrame();
int ToaTekipakiRedraw();
int ToaTekipakiScan(int nAction, int* pnMin);
int ToaTekipakiInputInfo(EmuInputInfo* out, unsigned index);

int ToaDogyuunInit();
int ToaDogyuunExit();
int ToaDogyuunFrame();
int ToaDogyuunRedraw();
int ToaDogyuunScan(int nAction, int* pnMin);
int ToaDogyuunInputInfo(EmuInputInfo* out, unsigned index);

int ToaTruxton2Init();
int ToaTruxton2Exit();
int ToaTruxton2Frame();
int ToaTruxton2Redraw();
int ToaTruxton2Scan(int nAction, int* pnMin);
int ToaTruxton2InputInfo(EmuInputInfo* out, unsigned index);

// vfive, grindstm, grindsta.
int ToaVfiveInit();
int ToaVfiveExit();
int ToaVfiveFrame();
int ToaVfiveRedraw();
int ToaVfiveScan(int nAction, int* pnMin);
int ToaVfiveInputInfo(EmuInputInfo* out, unsigned index);

int ToaKbashInit();
int ToaKbashExit();
int ToaKbashFrame();
int ToaKbashRedraw();
int ToaKbashScan(int nAction, int* pnMin);
int ToaKbashInputInfo(EmuInputInfo* out, unsigned index);

// batsugun, batugnsp.
int ToaBatsugunInit();
int ToaBatsugunExit();
int ToaBatsugunFrame();
int ToaBatsugunRedraw();
int ToaBatsugunScan(int nAction, int* pnMin);
int ToaBatsugunInputInfo(EmuInputInfo* out, unsigned index);

int ToaSnowbro2Init();
int ToaSnowbro2Exit();
int ToaSnowbro2Frame();
int ToaSnowbro2Redraw();
int ToaSnowbro2Scan(int nAction, int* pnMin);
int ToaSnowbro2InputInfo(EmuInputInfo* out, unsigned index);

int ToaMahoudaiInit();
int ToaMahoudaiExit();
int ToaMahoudaiFrame();
int ToaMahoudaiRedraw();
int ToaMahoudaiScan(int nAction, int* pnMin);
int ToaMahoudaiInputInfo(EmuInputInfo* out, unsigned index);

// shippumd and the unlisted kgpe.
int ToaShippumdInit();
int ToaShippumdExit();
int ToaShippumdFrame();
int ToaShippumdRedraw();
int ToaShippumdScan(int nAction, int* pnMin);
int ToaShippumdInputInfo(EmuInputInfo* out, unsigned index);

// battleg, battlega, battlegb.
int ToaBattlegInit();
int ToaBattlegExit();
int ToaBattlegFrame();
int ToaBattlegRedraw();
int ToaBattlegScan(int nAction, int* pnMin);
int ToaBattlegInputInfo(EmuInputInfo* out, unsigned index);

// batrider, batridra.
int ToaBatriderInit();
int ToaBatriderExit();
int ToaBatriderFrame();
int ToaBatriderRedraw();
int ToaBatriderScan(int nAction, int* pnMin);
int ToaBatriderInputInfo(EmuInputInfo* out, unsigned index);

// bbakraid, bbakrada.
int ToaBbakraidInit();
int ToaBbakraidExit();
int ToaBbakraidFrame();
int ToaBbakraidRedraw();
int ToaBbakraidScan(int nAction, int* pnMin);
int ToaBbakraidInputInfo(EmuInputInfo* out, unsigned index);

