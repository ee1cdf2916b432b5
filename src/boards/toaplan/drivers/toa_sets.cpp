// The Toaplan sets' descriptors: texts, picture size and hardware code per
// set, each set's ROM table (toa_roms_gen.h) and DIP list (toa_dips.cpp), and
// the role functions and input list of the driver file that runs it.
//
// Every set is marked working and two-player (snowbro2 too, although its
// input list has four players). The vertical games draw turned themselves
// into a 240x320 picture, so none carries EmuFlagVertical. No set names
// archives of its own: they are its short name's and its parent's.
#include "boards/toaplan/drivers/toa_sets.h"

#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/drivers/toa_roms_gen.h"
#include "boards/toaplan/toa_config.h"
#include "core/driver_kit.h"

namespace {

// Hardware codes: the Toaplan family with the board's sound.
constexpr uint32_t kZ80Sound = (EmuHwToaplan << 24) | 0x010000;
// The family sits in the top byte and the kind of sound in the byte below it: 1 for a Z80, 2 for
// none, 3 for chips on the 68000's bus.
constexpr uint32_t kNoSound = (EmuHwToaplan << 24) | 0x020000;
// Given to truxton2 and snowbro2. In toa_snowbro2.cpp the 68000's own handlers write the YM2151
// and the OKIM6295, with no second CPU between.
constexpr uint32_t kBusSound = (EmuHwToaplan << 24) | 0x030000;

// What a set takes from its driver file.
using ToaFile = EmuKitFileRoles;

// The order is start, exit, frame, redraw, scan, input list. The first four share the type int(),
// so two of them swapped would still compile and then run the wrong role.
constexpr ToaFile kTekipaki = {ToaTekipakiInit, ToaTekipakiExit, ToaTekipakiFrame,
                               ToaTekipakiRedraw, ToaTekipakiScan, ToaTekipakiInputInfo};
constexpr ToaFile kDogyuun = {ToaDogyuunInit, ToaDogyuunExit, ToaDogyuunFrame,
                              ToaDogyuunRedraw, ToaDogyuunScan, ToaDogyuunInputInfo};
constexpr ToaFile kTruxton2 = {ToaTruxton2Init, ToaTruxton2Exit, ToaTruxton2Frame,
                               ToaTruxton2Redraw, ToaTruxton2Scan, ToaTruxton2InputInfo};
// Serves vfive, grindstm and grindsta. Their descriptors differ in ROM table and texts, and the
// two grind sets take ToaGrindstmDipInfo in place of the vfive DIP list.
constexpr ToaFile kVfive = {ToaVfiveInit, ToaVfiveExit, ToaVfiveFrame,
                            ToaVfiveRedraw, ToaVfiveScan, ToaVfiveInputInfo};
constexpr ToaFile kKbash = {ToaKbashInit, ToaKbashExit, ToaKbashFrame,
                            ToaKbashRedraw, ToaKbashScan, ToaKbashInputInfo};
// Serves batsugun and batugnsp, which also share one DIP list, so a change to that list reaches
// both.
constexpr ToaFile kBatsugun = {ToaBatsugunInit, ToaBatsugunExit, ToaBatsugunFrame,
                               ToaBatsugunRedraw, ToaBatsugunScan, ToaBatsugunInputInfo};
constexpr ToaFile kSnowbro2 = {ToaSnowbro2Init, ToaSnowbro2Exit, ToaSnowbro2Frame,
                               ToaSnowbro2Redraw, ToaSnowbro2Scan, ToaSnowbro2InputInfo};
constexpr ToaFile kMahoudai = {ToaMahoudaiInit, ToaMahoudaiExit, ToaMahoudaiFrame,
                               ToaMahoudaiRedraw, ToaMahoudaiScan, ToaMahoudaiInputInfo};
// Serves shippumd and kgpe with the same DIP list; the ROM table and the texts tell them apart.
constexpr ToaFile kShippumd = {ToaShippumdInit, ToaShippumdExit, ToaShippumdFrame,
                               ToaShippumdRedraw, ToaShippumdScan, ToaShippumdInputInfo};
// Serves three sets, each with a DIP list of its own, so the list has to be picked along with the
// ROM table.
constexpr ToaFile kBattleg = {ToaBattlegInit, ToaBattlegExit, ToaBattlegFrame,
                              ToaBattlegRedraw, ToaBattlegScan, ToaBattlegInputInfo};
constexpr ToaFile kBatrider = {ToaBatriderInit, ToaBatriderExit, ToaBatriderFrame,
                               ToaBatriderRedraw, ToaBatriderScan, ToaBatriderInputInfo};
constexpr ToaFile kBbakraid = {ToaBbakraidInit, ToaBbakraidExit, ToaBbakraidFrame,
                               ToaBbakraidRedraw, ToaBbakraidScan, ToaBbakraidInputInfo};

enum class Screen { Wide, Tall };  // 320x240 at 4:3, or turned: 240x320 at 3:4

// Roms is a template argument because the descriptor holds plain function pointers, which can't
// carry a table along. EmuKitRomInfo<Roms> and EmuKitRomName<Roms> become separate functions for
// each table. A reference argument of this kind needs a table with static storage.
template <const auto& Roms>
constexpr EmuDriver Set(const EmuKitTexts& t, const ToaFile& f, int (*pDipInfo)(EmuDipInfo*, unsigned),
                        uint32_t nHardwareCode, Screen screen) {
  const bool tall = screen == Screen::Tall;
  // Fields are filled by position, and the order isn't that of ToaFile: the input list and the DIP
  // list come before the start. The fixed "Toaplan" follows the manufacturer, so a Raizing set
  // carries both names. The screen choice sets four values together: Tall gives 240, 320, 3, 4 and
  // Wide gives 320, 240, 4, 3.
  return EmuDriver{t.szShortName, t.szFullName, t.szComment, t.szManufacturer, "Toaplan", t.szDate, t.szParent,
                   nullptr, EmuFlagWorking, 2, nHardwareCode, nullptr, EmuKitRomInfo<Roms>, EmuKitRomName<Roms>,
                   f.pInputInfo, pDipInfo, f.pInit, f.pExit, f.pFrame, f.pRedraw, f.pScan, &bToaPaletteDirty,
                   tall ? 240 : 320, tall ? 320 : 240, tall ? 3 : 4, tall ? 4 : 3};
}

// Shared by the sets whose sound MCU has no dump. kbash has its own text, since its MCU is dumped
// but not emulated.
constexpr const char* kNoSoundDumped = "No sound (sound MCU not dumped)";

}  // namespace

// constinit makes the compiler reject an entry that can't be built at compile time, so the table
// is complete before any start-up code runs. A clone names its parent by short name, as grindstm
// does with "vfive", so renaming a parent means changing its clones too. The ROM table, the role
// set and the DIP list are separate arguments that nothing here checks against each other: a new
// entry has to pair them by hand.
constinit const EmuDriver kSets[] = {
    Set<kToaRoms_tekipaki>(
        {"tekipaki", "Teki Paki", kNoSoundDumped, "Toaplan", "1991", nullptr}, kTekipaki, ToaTekipakiDipInfo, kNoSound,
        Screen::Wide),
    Set<kToaRoms_dogyuun>(
        {"dogyuun", "Dogyuun", kNoSoundDumped, "Toaplan", "1992", nullptr}, kDogyuun, ToaDogyuunDipInfo, kNoSound,
        Screen::Tall),
    Set<kToaRoms_truxton2>(
        {"truxton2", "Truxton II /  Tatsujin Oh", nullptr, "Toaplan", "1992", nullptr}, kTruxton2, ToaTruxton2DipInfo,
        kBusSound, Screen::Tall),
    Set<kToaRoms_vfive>(
        {"vfive", "V-Five", kNoSoundDumped, "Toaplan", "1993", nullptr}, kVfive, ToaVfiveDipInfo, kNoSound,
        Screen::Tall),
    Set<kToaRoms_grindstm>(
        {"grindstm", "Grind Stormer", kNoSoundDumped, "Toaplan", "1992", "vfive"}, kVfive, ToaGrindstmDipInfo, kNoSound,
        Screen::Tall),
    Set<kToaRoms_grindsta>(
        {"grindsta", "Grind Stormer (older set)", kNoSoundDumped, "Toaplan", "1992", "vfive"}, kVfive,
        ToaGrindstmDipInfo, kNoSound, Screen::Tall),
    Set<kToaRoms_kbash>(
        {"kbash", "Knuckle Bash", "No sound (sound MCU not emulated)", "Toaplan", "1993", nullptr}, kKbash,
        ToaKbashDipInfo, kNoSound, Screen::Wide),
    Set<kToaRoms_batsugun>(
        {"batsugun", "Batsugun", kNoSoundDumped, "Toaplan", "1993", nullptr}, kBatsugun, ToaBatsugunDipInfo, kNoSound,
        Screen::Tall),
    Set<kToaRoms_batugnsp>(
        {"batugnsp", "Batsugun Special Ver.", kNoSoundDumped, "Toaplan", "1993", "batsugun"}, kBatsugun,
        ToaBatsugunDipInfo, kNoSound, Screen::Tall),
    Set<kToaRoms_snowbro2>(
        {"snowbro2", "Snow Bros. 2 - With New Elves", nullptr, "[Toaplan] Hanafram", "1994", nullptr}, kSnowbro2,
        ToaSnowbro2DipInfo, kBusSound, Screen::Wide),
    Set<kToaRoms_mahoudai>(
        {"mahoudai", "Mahou Daisakusen", nullptr, "Raizing", "1993", nullptr}, kMahoudai, ToaMahoudaiDipInfo, kZ80Sound,
        Screen::Tall),
    Set<kToaRoms_shippumd>(
        {"shippumd", "Shippu Mahou Daisakusen", nullptr, "Raizing", "1994", nullptr}, kShippumd, ToaShippumdDipInfo,
        kZ80Sound, Screen::Tall),
    Set<kToaRoms_kgpe>(
        {"kgpe", "Kingdom Grand Prix", "Graphics hack for English language regions", "Raizing", "1994", "shippumd"},
        kShippumd, ToaShippumdDipInfo, kZ80Sound, Screen::Tall),
    Set<kToaRoms_battleg>(
        {"battleg", "Battle Garegga (ver. Tue Apr 2 1996)", "Type 2 (China/Denmark region only, round bullets only)",
         "Raizing", "1996", nullptr},
        kBattleg, ToaBattlegDipInfo, kZ80Sound, Screen::Tall),
    Set<kToaRoms_battlega>(
        {"battlega", "Battle Garegga (ver. Sat Feb 3 1996)", nullptr, "Raizing", "1996", "battleg"}, kBattleg,
        ToaBattlegaDipInfo, kZ80Sound, Screen::Tall),
    // The full name lacks its closing parenthesis, as the set has always shown it.
    Set<kToaRoms_battlegb>(
        {"battlegb", "Battle Garegga (ver. Sat Mar 2 1996",
         "New version (Austria/Hong Kong region only, round bullets only)", "Raizing", "1996", "battleg"},
        kBattleg, ToaBattlegbDipInfo, kZ80Sound, Screen::Tall),
    Set<kToaRoms_batrider>(
        {"batrider", "Batrider (ver. Fri Feb 13 1998)", "B Version", "Raizing", "1998", nullptr}, kBatrider,
        ToaBatriderDipInfo, kZ80Sound, Screen::Tall),
    Set<kToaRoms_batridra>(
        {"batridra", "Batrider (ver. Mon Dec 22 1997)", nullptr, "Raizing", "1998", "batrider"}, kBatrider,
        ToaBatriderDipInfo, kZ80Sound, Screen::Tall),
    Set<kToaRoms_bbakraid>(
        {"bbakraid", "Battle Bakraid (ver. Tue Jun 8 1999)", "Unlimited version", "Eighting", "1999", nullptr},
        kBbakraid, ToaBbakraidDipInfo, kZ80Sound, Screen::Tall),
    Set<kToaRoms_bbakrada>(
        {"bbakrada", "Battle Bakraid (ver. Wed Apr 7 1999)", nullptr, "Eighting", "1999", "bbakraid"}, kBbakraid,
        ToaBbakraidDipInfo, kZ80Sound, Screen::Tall),
};

std::span<const EmuDriver* const> ToaSets() {
  // Built on the first call and kept until the program ends. It has to be static because the
  // returned span refers to the vector's memory and would dangle with a local one. Later calls
  // return the same list, and the language makes the first build happen once even when threads
  // race for it.
  static const std::vector<const EmuDriver*> sets = EmuKitJoinSets({kSets});
  return sets;
}
