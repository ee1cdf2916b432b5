// The descriptors of the CPS2 game sets, in driver files of one layout each
// (cps2_sets_*.cpp): every set of a file shares its init, exit and input
// list and has a ROM table of its own.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_state.h"
#include "boards/cps/drivers/cps_files.h"
#include "boards/cps/render/cps_draw.h"
#include "core/driver_kit.h"
#include "core/emu.h"

// A set file's init and exit: run its layout.
template <const Cps2Layout& Layout>
int Cps2GameInit() {
  static_assert(Layout.Sound(), "a CPS2 layout whose runs do not fit its regions");
  return Cps2Init(Layout);
}

template <const Cps2Layout& Layout>
int Cps2GameExit() {
  return Cps2Exit(Layout);
}

// What the sets of one file show the front-end besides their ROMs.
struct Cps2Look {
  int (*pGetInputInfo)(EmuInputInfo* out, unsigned index);
  int32_t nPlayers;
  bool bVertical;
};

inline constexpr bool Cps2Listed = true;    // offered by the driver list
inline constexpr bool Cps2Unlisted = false;  // a complete descriptor the list does not offer

template <const Cps2Layout& Layout, const auto& Roms>
constexpr EmuDriver Cps2Set(const char* shortName, const char* fullName, const char* parent, const char* date,
                            bool listed, const Cps2Look& look) {
  static_assert(std::size(Roms) == static_cast<std::size_t>(Layout.RomCount()), "a ROM table that does not fit its layout");
  uint32_t flags = listed ? EmuFlagWorking : 0;
  if (look.bVertical) flags |= EmuFlagVertical;
  return EmuDriver{shortName, fullName, listed ? "" : "Encrypted", "Capcom", "CPS2", date, parent, nullptr, flags,
                   look.nPlayers, 0x01050000, nullptr, EmuKitRomInfo<Roms>, EmuKitRomName<Roms>, look.pGetInputInfo,
                   nullptr, Cps2GameInit<Layout>, Cps2GameExit<Layout>, CpsFrameCps2, CpsRedrawFrame, CpsScanState,
                   &bCpsRecalcPalette, look.bVertical ? 224 : 384, look.bVertical ? 384 : 224,
                   look.bVertical ? 3 : 4, look.bVertical ? 4 : 3};
}

// Each set file's descriptor table.
std::span<const EmuDriver> Cps2SetsA();
std::span<const EmuDriver> Cps2SetsB();
std::span<const EmuDriver> Cps2SetsC();
std::span<const EmuDriver> Cps2SetsD();

// Every CPS2 descriptor, listed or not, file by file.
EmuSetList Cps2Sets();
