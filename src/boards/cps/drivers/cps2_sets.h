// The descriptors of the CPS2 game sets, in driver files of one layout each
// (cps2_sets_*.cpp): every set of a file shares its init, exit and input
// list and has a ROM table of its own.
#pragma once

#include <cstdint>
#include <iterator>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/drivers/cps2_init.h"
#include "boards/cps/render/cps_draw.h"
#include "core/driver_kit.h"
#include "core/emu.h"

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

extern const EmuDriver Cps2Drv_armwar;
extern const EmuDriver Cps2Drv_armwaru;
extern const EmuDriver Cps2Drv_pgear;
extern const EmuDriver Cps2Drv_pgearr1;
extern const EmuDriver Cps2Drv_armwara;
extern const EmuDriver Cps2Drv_batcirj;
extern const EmuDriver Cps2Drv_batcira;
extern const EmuDriver Cps2Drv_batcir;
extern const EmuDriver Cps2Drv_cscluba;
extern const EmuDriver Cps2Drv_csclubj;
extern const EmuDriver Cps2Drv_ddsom;
extern const EmuDriver Cps2Drv_ddsomur1;
extern const EmuDriver Cps2Drv_ddsomjr1;
extern const EmuDriver Cps2Drv_ddsomj;
extern const EmuDriver Cps2Drv_ddsoma;
extern const EmuDriver Cps2Drv_ddsomu;
extern const EmuDriver Cps2Drv_dimahoo;
extern const EmuDriver Cps2Drv_gmahou;
extern const EmuDriver Cps2Drv_vampj;
extern const EmuDriver Cps2Drv_vampja;
extern const EmuDriver Cps2Drv_vampjr1;
extern const EmuDriver Cps2Drv_dstlk;
extern const EmuDriver Cps2Drv_dstlku;
extern const EmuDriver Cps2Drv_dstlkur1;
extern const EmuDriver Cps2Drv_dstlka;
extern const EmuDriver Cps2Drv_ecofghtr;
extern const EmuDriver Cps2Drv_uecology;
extern const EmuDriver Cps2Drv_mshvsf;
extern const EmuDriver Cps2Drv_mshvsfu1;
extern const EmuDriver Cps2Drv_mshvsfj;
extern const EmuDriver Cps2Drv_mshvsfj1;
extern const EmuDriver Cps2Drv_mshvsfh;
extern const EmuDriver Cps2Drv_mshvsfa;
extern const EmuDriver Cps2Drv_mshvsfa1;
extern const EmuDriver Cps2Drv_megaman2;
extern const EmuDriver Cps2Drv_rckman2j;
extern const EmuDriver Cps2Drv_ringdest;
extern const EmuDriver Cps2Drv_smbomb;
extern const EmuDriver Cps2Drv_smbombr1;
extern const EmuDriver Cps2Drv_19xx;
extern const EmuDriver Cps2Drv_19xxh;
extern const EmuDriver Cps2Drv_19xxj;
extern const EmuDriver Cps2Drv_19xxjr1;
extern const EmuDriver Cps2Drv_avsp;
extern const EmuDriver Cps2Drv_avspj;
extern const EmuDriver Cps2Drv_avspu;
extern const EmuDriver Cps2Drv_avspa;
extern const EmuDriver Cps2Drv_cybotsj;
extern const EmuDriver Cps2Drv_cybots;
extern const EmuDriver Cps2Drv_ddtod;
extern const EmuDriver Cps2Drv_ddtodu;
extern const EmuDriver Cps2Drv_ddtodur1;
extern const EmuDriver Cps2Drv_ddtodj;
extern const EmuDriver Cps2Drv_ddtoda;
extern const EmuDriver Cps2Drv_ddtodh;
extern const EmuDriver Cps2Drv_gigawing;
extern const EmuDriver Cps2Drv_gwingj;
extern const EmuDriver Cps2Drv_msh;
extern const EmuDriver Cps2Drv_mshh;
extern const EmuDriver Cps2Drv_mshj;
extern const EmuDriver Cps2Drv_msha;
extern const EmuDriver Cps2Drv_mvsc;
extern const EmuDriver Cps2Drv_mvscj;
extern const EmuDriver Cps2Drv_mvscjr1;
extern const EmuDriver Cps2Drv_mvsca;
extern const EmuDriver Cps2Drv_mvsch;
extern const EmuDriver Cps2Drv_nwarr;
extern const EmuDriver Cps2Drv_nwarrh;
extern const EmuDriver Cps2Drv_vhuntj;
extern const EmuDriver Cps2Drv_vhuntjr1;
extern const EmuDriver Cps2Drv_qndream;
extern const EmuDriver Cps2Drv_sfa;
extern const EmuDriver Cps2Drv_sfar2;
extern const EmuDriver Cps2Drv_sfar1;
extern const EmuDriver Cps2Drv_sfau;
extern const EmuDriver Cps2Drv_sfzj;
extern const EmuDriver Cps2Drv_sfzjr1;
extern const EmuDriver Cps2Drv_sfzjr2;
extern const EmuDriver Cps2Drv_sfzh;
extern const EmuDriver Cps2Drv_sfa2;
extern const EmuDriver Cps2Drv_sfz2aj;
extern const EmuDriver Cps2Drv_sfz2j;
extern const EmuDriver Cps2Drv_sfz2a;
extern const EmuDriver Cps2Drv_sfz2ah;
extern const EmuDriver Cps2Drv_sfz2aa;
extern const EmuDriver Cps2Drv_sfa3;
extern const EmuDriver Cps2Drv_sfa3r1;
extern const EmuDriver Cps2Drv_sfz3j;
extern const EmuDriver Cps2Drv_sfz3jr1;
extern const EmuDriver Cps2Drv_sfz3a;
extern const EmuDriver Cps2Drv_sgemf;
extern const EmuDriver Cps2Drv_pfghtj;
extern const EmuDriver Cps2Drv_sgemfa;
extern const EmuDriver Cps2Drv_sgemfh;
extern const EmuDriver Cps2Drv_spf2xj;
extern const EmuDriver Cps2Drv_spf2t;
extern const EmuDriver Cps2Drv_ssf2;
extern const EmuDriver Cps2Drv_ssf2j;
extern const EmuDriver Cps2Drv_ssf2jr1;
extern const EmuDriver Cps2Drv_ssf2jr2;
extern const EmuDriver Cps2Drv_ssf2tb;
extern const EmuDriver Cps2Drv_ssf2ar1;
extern const EmuDriver Cps2Drv_ssf2a;
extern const EmuDriver Cps2Drv_ssf2tbj;
extern const EmuDriver Cps2Drv_ssf2t;
extern const EmuDriver Cps2Drv_ssf2ta;
extern const EmuDriver Cps2Drv_ssf2tu;
extern const EmuDriver Cps2Drv_ssf2xj;
extern const EmuDriver Cps2Drv_vhunt2;
extern const EmuDriver Cps2Drv_vsav;
extern const EmuDriver Cps2Drv_vsavj;
extern const EmuDriver Cps2Drv_vsavu;
extern const EmuDriver Cps2Drv_vsava;
extern const EmuDriver Cps2Drv_vsavh;
extern const EmuDriver Cps2Drv_vsav2;
extern const EmuDriver Cps2Drv_xmcota;
extern const EmuDriver Cps2Drv_xmcotau;
extern const EmuDriver Cps2Drv_xmcotaj;
extern const EmuDriver Cps2Drv_xmcotaj1;
extern const EmuDriver Cps2Drv_xmcotajr;
extern const EmuDriver Cps2Drv_xmcotah;
extern const EmuDriver Cps2Drv_xmcotaa;
extern const EmuDriver Cps2Drv_xmvsf;
extern const EmuDriver Cps2Drv_xmvsfu;
extern const EmuDriver Cps2Drv_xmvsfj;
extern const EmuDriver Cps2Drv_xmvsfa;
extern const EmuDriver Cps2Drv_xmvsfh;

// Every CPS2 descriptor, listed or not, file by file.
inline constexpr int Cps2SetCount = 127;
extern const EmuDriver* const Cps2AllSets[Cps2SetCount];
