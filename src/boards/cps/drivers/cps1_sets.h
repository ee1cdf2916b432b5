// The descriptors of the CPS1 and CPS Changer sets, one row per set in the
// group files beside this header, and the maker of such a row.
#pragma once

#include <cstdint>
#include <span>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_state.h"
#include "boards/cps/drivers/cps_files.h"
#include "boards/cps/render/cps_draw.h"
#include "core/driver_kit.h"
#include "core/emu.h"

// A set's init: runs its board plan.
template <const CpsSetPlan& Plan>
int CpsDrvInitOf() {
  return CpsDrvInit(Plan);
}

// ---------------------------------------------------------------------------
// Descriptors: a set's texts and roles, and what its kind of board shows

struct CpsSetText {
  const char* szShortName;
  const char* szFullName;
  const char* szParent;  // nullptr for a parent set
  const char* szDate;
  int32_t nPlayers;
};

struct CpsSetRoles {
  int (*pGetRomInfo)(EmuRomInfo*, unsigned);
  int (*pGetRomName)(char**, unsigned, int);
  int (*pGetInputInfo)(EmuInputInfo*, unsigned);
  int (*pGetDipInfo)(EmuDipInfo*, unsigned);
  int (*pInit)();
};

struct CpsSetKind {
  bool bVertical = false;
  bool bWorking = true;
  uint32_t nHardware = 0x01010000;
  const char* szComment = "";
  const char* szManufacturer = "Capcom";
  const char* szSystem = "CPS1";
  int (*pFrame)() = nullptr;  // CpsFrameCps1 unless given
};

constexpr EmuDriver CpsDriver(const CpsSetText& t, const CpsSetRoles& r, const CpsSetKind& k = {}) {
  return EmuDriver{t.szShortName,
                   t.szFullName,
                   k.szComment,
                   k.szManufacturer,
                   k.szSystem,
                   t.szDate,
                   t.szParent,
                   nullptr,
                   (k.bWorking ? EmuFlagWorking : 0u) | (k.bVertical ? EmuFlagVertical : 0u),
                   t.nPlayers,
                   k.nHardware,
                   nullptr,
                   r.pGetRomInfo,
                   r.pGetRomName,
                   r.pGetInputInfo,
                   r.pGetDipInfo,
                   r.pInit,
                   CpsDrvExit,
                   k.pFrame ? k.pFrame : CpsFrameCps1,
                   CpsRedrawFrame,
                   CpsScanState,
                   &bCpsRecalcPalette,
                   k.bVertical ? 224 : 384,
                   k.bVertical ? 384 : 224,
                   k.bVertical ? 3 : 4,
                   k.bVertical ? 4 : 3};
}

// ---------------------------------------------------------------------------
// The set lists

// Each group file's descriptor table.
std::span<const EmuDriver> Cps1SetsA();
std::span<const EmuDriver> Cps1SetsB();
std::span<const EmuDriver> Cps1SetsQsound();
std::span<const EmuDriver> Cps1SetsSf2();

// Every CPS1 and CPS Changer descriptor, listed or not, file by file.
EmuSetList Cps1Sets();
