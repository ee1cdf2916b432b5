// The descriptors the program runs with. A board library offers its drivers'
// descriptors through a header of its drivers/ folder; they join the table
// below in the order of EmuListedShortNames (the driver-list test checks the
// order, the names and each descriptor's tables).
#include <iterator>

#include "boards/cps/drivers/cps1_sets.h"
#include "boards/rainbow/drivers/rainbow_drivers.h"
#include "core/emu.h"

namespace {

constexpr const EmuDriver* kBuiltDrivers[] = {
    &CpsDrv_1941j,
    &CpsDrv_1941,
    &CpsDrv_area88,
    &CpsDrv_dinoj,
    &CpsDrv_dinoh,
    &CpsDrv_dinou,
    &CpsDrv_dino,
    &CpsDrv_cworld2j,
    &CpsDrv_captcomj,
    &CpsDrv_captcomu,
    &CpsDrv_captcomm,
    &CpsDrv_cawing,
    &CpsDrv_chikij,
    &CpsDrv_daimakai,
    &CpsDrv_dw,
    &CpsDrv_ffightj,
    &CpsDrv_ffightu,
    &CpsDrv_ffight,
    &CpsDrv_forgottn,
    &CpsDrv_ghoulsu,
    &CpsDrv_ghouls,
    &CpsDrv_knightsh,
    &CpsDrv_knightsj,
    &CpsDrv_knightsu,
    &CpsDrv_knights,
    &CpsDrv_lostwrld,
    &CpsDrv_mswordj,
    &CpsDrv_mswordu,
    &CpsDrv_msword,
    &CpsDrv_megaman,
    &CpsDrv_mtwins,
    &CpsDrv_mercsu,
    &CpsDrv_mercs,
    &CpsDrv_mbomberj,
    &CpsDrv_mbombrdj,
    &CpsDrv_mbombrd,
    &CpsDrv_nemoj,
    &CpsDrv_nemo,
    &CpsDrv_pang3,
    &CpsDrv_pang3j,
    &CpsDrv_pnickj,
    &CpsDrv_qadj,
    &CpsDrv_qad,
    &CpsDrv_qtono2,
    &RainbowDriver,
    &CpsDrv_rockmanj,
    &CpsDrv_wofa,
    &CpsDrv_slammasu,
    &CpsDrv_slammast,
    &CpsDrv_mercsj,
    &CpsDrv_sf2accp2,
    &CpsDrv_sf2m_4,
    &CpsDrv_sf2m_5,
    &CpsDrv_sf2m_6,
    &CpsDrv_sf2m_7,
    &CpsDrv_sf2rb,
    &CpsDrv_sf2rb2,
    &CpsDrv_sf2red,
    &CpsDrv_sf2v004,
    &CpsDrv_sf2yyc,
    &CpsDrv_kouryu,
    &CpsDrv_sf2cej,
    &CpsDrv_sf2ceua,
    &CpsDrv_sf2ceub,
    &CpsDrv_sf2ce,
    &CpsDrv_sf2t,
    &CpsDrv_sf2ja,
    &CpsDrv_sf2jc,
    &CpsDrv_sf2j,
    &CpsDrv_sf2ua,
    &CpsDrv_sf2ub,
    &CpsDrv_sf2ue,
    &CpsDrv_sf2ud,
    &CpsDrv_sf2uf,
    &CpsDrv_sf2ui,
    &CpsDrv_sf2,
    &CpsDrv_sf2tj,
    &CpsDrv_sfzch,
    &CpsDrv_strider,
    &CpsDrv_striderj,
    &CpsDrv_stridrja,
    &CpsDrv_dwj,
    &CpsDrv_wofj,
    &CpsDrv_kodj,
    &CpsDrv_kodu,
    &CpsDrv_kod,
    &CpsDrv_punishrj,
    &CpsDrv_punishru,
    &CpsDrv_punisher,
    &CpsDrv_3wonderu,
    &CpsDrv_3wonders,
    &CpsDrv_unsquad,
    &CpsDrv_cawingj,
    &CpsDrv_varthj,
    &CpsDrv_varthu,
    &CpsDrv_varth,
    &CpsDrv_wofu,
    &CpsDrv_wof,
    &CpsDrv_willow,
    &CpsDrv_willowj,
    &CpsDrv_wonder3,
    nullptr,  // end of the list
};

// Installed during static initialisation, over the core's empty list; a test
// may still install a list of its own before EmuLibInit.
[[maybe_unused]] const bool bInstalled = [] {
  pEmuDriverList = kBuiltDrivers;
  nEmuDriverListLen = static_cast<uint32_t>(std::size(kBuiltDrivers) - 1);
  return true;
}();

}  // namespace
