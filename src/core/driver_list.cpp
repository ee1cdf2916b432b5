// The list of the sets the program carries, in list order, and the driver
// list the interface works on: empty here, until the driver library
// (boards/built_drivers.cpp) or a test installs one.
#include "core/emu.h"

// Fixed table of set names, plus the two variables through which the built drivers reach the
// interface. The table holds names only and pEmuDriverList holds the descriptors, so a name here
// does not mean that a driver for it is present. Until a list is installed, the pair describes a
// valid list of length zero.
const char* const EmuListedShortNames[EmuListedDriverCount] = {
    "1941j", "1941", "19xxh", "19xx", "agallet", "avsp", "avspj", "avspu", "area88", "armwar",
    "armwaru", "batrider", "batridra", "batsugun", "batugnsp", "bbakraid", "bbakrada", "batcir",
    "batcirj", "battlega", "battlegb", "battleg", "dinoj", "dinoh", "dinou", "dino", "cscluba",
    "csclubj", "cworld2j", "captcomj", "captcomu", "captcomm", "cawing", "chikij", "cybotsj",
    "cybots", "daimakai", "dfeveron", "dstlka", "dstlk", "dstlkur1", "dstlku", "dimahoo",
    "ddonpach", "dogyuun", "donpachi", "donpachk", "ddsom", "ddsomjr1", "ddsomur1", "ddsomu",
    "ddtod", "ddtodh", "ddtodj", "ddtodur1", "ddtodu", "dw", "espradeo", "espradej", "esprade",
    "ecofghtr", "ffightj", "ffightu", "ffight", "forgottn", "ghoulsu", "ghouls", "gwingj",
    "gigawing", "gmahou", "grindstm", "grindsta", "guwange", "knightsh", "knightsj", "knightsu",
    "knights", "kbash", "lostwrld", "mswordj", "mswordu", "msword", "mahoudai", "msha", "mshh",
    "mshj", "msh", "mshvsfj1", "mshvsfj", "mshvsfu1", "mshvsf", "mvsca", "mvscjr1", "mvscj", "mvsc",
    "megaman", "mtwins", "megaman2", "mercsu", "mercs", "mbomberj", "mbombrdj", "mbombrd", "nemoj",
    "nemo", "nwarr", "pang3", "pang3j", "pnickj", "pfghtj", "pgearr1", "pgear", "sailormo",
    "sailormn", "qadj", "qad", "qndream", "qtono2", "rainbow", "ringdest", "rockmanj", "rckman2j",
    "wofa", "slammasu", "slammast", "mercsj", "shippumd", "snowbro2", "sfa2", "sfa3r1", "sfa3",
    "sfar2", "sfa", "sfau", "sf2accp2", "sf2m-4", "sf2m-5", "sf2m-6", "sf2m-7", "sf2rb", "sf2rb2",
    "sf2red", "sf2v004", "sf2yyc", "kouryu", "sf2cej", "sf2ceua", "sf2ceub", "sf2ce", "sf2t",
    "sf2ja", "sf2jc", "sf2j", "sf2ua", "sf2ub", "sf2ue", "sf2ud", "sf2uf", "sf2ui", "sf2", "sf2tj",
    "sfzch", "sfzjr2", "sfzjr1", "sfzj", "sfz2a", "sfz2j", "sfz2aa", "sfz2aj", "sfz3a", "sfz3jr1",
    "sfz3j", "strider", "striderj", "stridrja", "sgemfa", "sgemf", "smbombr1", "smbomb", "spf2t",
    "spf2xj", "ssf2ta", "ssf2tu", "ssf2t", "ssf2xj", "ssf2ar1", "ssf2a", "ssf2jr2", "ssf2jr1",
    "ssf2j", "ssf2", "ssf2tb", "tekipaki", "dwj", "wofj", "kodj", "kodu", "kod", "punishrj",
    "punishru", "punisher", "3wonderu", "3wonders", "truxton2", "unsquad", "cawingj", "uopoko",
    "vfive", "vhunt2", "vhuntjr1", "vhuntj", "vsav2", "vsava", "vsav", "vsavj", "vsavu", "vampjr1",
    "vampja", "vampj", "varthj", "varthu", "varth", "wofu", "wof", "willow", "willowj", "wonder3",
    "xmvsf", "xmvsfu", "xmcotaa", "xmcota", "xmcotajr", "xmcotaj1", "xmcotaj", "xmcotau",
};

namespace {
// C++ has no zero-length arrays, so the empty list is one null entry that the length of 0 keeps
// out of reach.
constexpr const EmuDriver* kNoDrivers[] = {nullptr};
}  // namespace

// Set to a constant address, so it already holds this value before any run-time initialiser
// starts; a list installed before main is therefore not overwritten by this line.
const EmuDriver* const* pEmuDriverList = kNoDrivers;
// Must change together with pEmuDriverList. EmuLibInit copies it into nEmuDriverCount, so a length
// set later has no effect on lookups until EmuLibInit runs again.
uint32_t nEmuDriverListLen = 0;
