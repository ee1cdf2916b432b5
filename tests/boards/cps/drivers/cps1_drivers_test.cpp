// The CPS1 and CPS Changer sets as the front-end meets them: their tables
// through the descriptors' roles, and every set started on zero-filled ROMs
// of the right lengths, run, measured and stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/drivers/cps_files.h"
#include "boards/cps/drivers/cps1_sets.h"
#include "core/emu.h"
#include "core/sound/qsound/cps_qsound_seams.h"
#include "support/rom_images.h"
#include "support/scan_helper.h"
#include "support/test_drivers.h"

namespace {

// Every set of these files, the four the driver list leaves out included.
const std::vector<const EmuDriver*> kAllSets(Cps1Sets().begin(), Cps1Sets().end());

const EmuDriver* Set(const char* name) {
  for (const EmuDriver* d : kAllSets) {
    if (std::strcmp(d->szShortName, name) == 0) return d;
  }
  return nullptr;
}

std::vector<EmuRomInfo> Roms(const EmuDriver& d) {
  std::vector<EmuRomInfo> roms;
  for (EmuRomInfo ri{}; d.pGetRomInfo(&ri, static_cast<unsigned>(roms.size())) == 0;) {
    char* name = nullptr;
    d.pGetRomName(&name, static_cast<unsigned>(roms.size()), 0);
    std::strncpy(ri.szName, name, sizeof(ri.szName) - 1);
    roms.push_back(ri);
  }
  return roms;
}

std::vector<EmuInputInfo> Inputs(const EmuDriver& d) {
  std::vector<EmuInputInfo> inputs;
  for (EmuInputInfo ii{}; d.pGetInputInfo(&ii, static_cast<unsigned>(inputs.size())) == 0;) inputs.push_back(ii);
  return inputs;
}

std::vector<EmuDipInfo> Dips(const EmuDriver& d) {
  std::vector<EmuDipInfo> dips;
  if (!d.pGetDipInfo) return dips;
  for (EmuDipInfo di{}; d.pGetDipInfo(&di, static_cast<unsigned>(dips.size())) == 0;) dips.push_back(di);
  return dips;
}

// ---------------------------------------------------------------------------
// Tables

TEST(Cps1Tables, ShortNamesAreUniqueAndParentsResolve) {
  std::set<std::string> names;
  for (const EmuDriver* d : kAllSets) EXPECT_TRUE(names.insert(d->szShortName).second) << d->szShortName;
  for (const EmuDriver* d : kAllSets) {
    if (!d->szParent) continue;
    const EmuDriver* parent = Set(d->szParent);
    ASSERT_NE(parent, nullptr) << d->szShortName;
    EXPECT_EQ(parent->szParent, nullptr) << d->szShortName << ": parent is a clone";
  }
}

TEST(Cps1Tables, EveryListedSetIsInTheDriverList) {
  const std::set<std::string> hidden = {"cawingb", "kodb", "kl2d", "wofh"};
  std::set<std::string> listed;
  for (uint32_t i = 0; i < nEmuDriverListLen; ++i) listed.insert(pEmuDriverList[i]->szShortName);
  for (const EmuDriver* d : kAllSets) {
    EXPECT_EQ(listed.count(d->szShortName), hidden.count(d->szShortName) ? 0u : 1u) << d->szShortName;
  }
}

// The sets of the QSound-style board, as their descriptors give them: all
// working, the slammast file's without a comment and with the older
// hardware code. Every other set of these files is working but kodb and
// pang3j.
struct QsSet {
  const char* name;
  const char* fullName;
  const char* parent;
  const char* year;
  int players;
  const char* comment;  // null: no comment
  uint32_t hardware;
};
const QsSet kQsSets[] = {
    {"dino", "Cadillacs and Dinosaurs (World)", nullptr, "1993", 3, "", 0x01020000},
    {"dinoj", "Cadillacs Kyouryuu-Shinseiki (Japan)", "dino", "1993", 3, "", 0x01020000},
    {"dinou", "Cadillacs and Dinosaurs (US)", "dino", "1993", 3, "", 0x01020000},
    {"dinoh", "Cadillacs and Dinosaurs (Hack)", "dino", "1993", 3, "", 0x01020000},
    {"kl2d", "Cadillacs and Dinosaurs (Hack2)", "dino", "1993", 3, "Missing GFX, No Sound", 0x01020000},
    {"punisher", "The Punisher (World)", nullptr, "1993", 2, "", 0x01020000},
    {"punishru", "The Punisher (US)", "punisher", "1993", 2, "", 0x01020000},
    {"punishrj", "The Punisher (Japan)", "punisher", "1993", 2, "", 0x01020000},
    {"slammast", "Saturday Night Slam Masters (World)", nullptr, "1993", 4, nullptr, 0x01010000},
    {"slammasu", "Saturday Night Slam Masters (US)", "slammast", "1993", 4, nullptr, 0x01010000},
    {"mbomberj", "Muscle Bomber - The Body Explosion (Japan)", "slammast", "1993", 4, nullptr, 0x01010000},
    {"mbombrd", "Muscle Bomber Duo - Ultimate Team Battle (World)", "slammast", "1993", 4, nullptr, 0x01010000},
    {"mbombrdj", "Muscle Bomber Duo - Heat Up Warriors (Japan)", "slammast", "1993", 4, nullptr, 0x01010000},
    {"wof", "Warriors of Fate (World)", nullptr, "1992", 3, "", 0x01020000},
    {"wofa", "Sangokushi II (Asia)", "wof", "1992", 3, "", 0x01020000},
    {"wofu", "Warriors of Fate (US)", "wof", "1992", 3, "", 0x01020000},
    {"wofj", "Tenchi wo Kurau II - Sekiheki no Tatakai (Japan)", "wof", "1992", 3, "", 0x01020000},
    {"wofh", "Warriors of Fate (Hack)", "wof", "1992", 3, "Missing GFX, No Sound, Game crashes", 0x01020000},
};

void ExpectText(const char* got, const char* want, const char* what) {
  if (want) {
    EXPECT_STREQ(got, want) << what;
  } else {
    EXPECT_EQ(got, nullptr) << what;
  }
}

TEST(Cps1Tables, QSoundBoardSetsAndTheWorkingFlags) {
  for (const QsSet& q : kQsSets) {
    SCOPED_TRACE(q.name);
    const EmuDriver* d = Set(q.name);
    ASSERT_NE(d, nullptr);
    ExpectText(d->szFullName, q.fullName, "full name");
    ExpectText(d->szParent, q.parent, "parent");
    ExpectText(d->szDate, q.year, "year");
    ExpectText(d->szComment, q.comment, "comment");
    EXPECT_STREQ(d->szSystem, "CPS1");
    EXPECT_STREQ(d->szManufacturer, "Capcom");
    EXPECT_EQ(d->nPlayers, q.players);
    EXPECT_EQ(d->nHardwareCode, q.hardware);
    EXPECT_EQ(d->nFlags, EmuFlagWorking);
    EXPECT_EQ(d->pFrame, CpsFrameCps1);
  }
  const std::set<std::string> notWorking = {"kodb", "pang3j"};
  for (const EmuDriver* d : kAllSets) {
    EXPECT_EQ((d->nFlags & EmuFlagWorking) != 0, notWorking.count(d->szShortName) == 0) << d->szShortName;
  }
}

// The ROM tables printed in full for 1941, wof and sf2ce; every sf2ce-family
// set shares sf2ce's graphics, sound and sample ROMs.
TEST(Cps1Tables, GivenRomTablesArePresentExactly) {
  struct Given {
    const char* set;
    std::vector<std::pair<const char*, uint32_t>> roms;
  };
  const Given given[] = {
      {"1941",
       {{"41e_30.rom", 0x9DEB1E75}, {"41e_35.rom", 0xD63942B3}, {"41e_31.rom", 0xDF201112}, {"41e_36.rom", 0x816A818F},
        {"41_32.rom", 0x4E9648CA}, {"41_gfx5.rom", 0x01D1CB11}, {"41_gfx7.rom", 0xAEAA3509},
        {"41_gfx1.rom", 0xFF77985A}, {"41_gfx3.rom", 0x983BE58F}, {"41_09.rom", 0x0F9D8527},
        {"41_18.rom", 0xD1F15AEB}, {"41_19.rom", 0x15AEC3A6}}},
      {"wof",
       {{"tk2e_23b.rom", 0x11FB2ED1}, {"tk2e_22b.rom", 0x479B3F24}, {"tk2_gfx1.rom", 0x0D9CB9BF},
        {"tk2_gfx3.rom", 0x45227027}, {"tk2_gfx2.rom", 0xC5CA2460}, {"tk2_gfx4.rom", 0xE349551C},
        {"tk2_gfx5.rom", 0x291F0F0B}, {"tk2_gfx7.rom", 0x3EDEB949}, {"tk2_gfx6.rom", 0x1ABD14D6},
        {"tk2_gfx8.rom", 0xB27948E3}, {"tk2_qa.rom", 0xC9183A0D}, {"tk2_q1.rom", 0x611268CF},
        {"tk2_q2.rom", 0x20F55CA9}, {"tk2_q3.rom", 0xBFCF6F52}, {"tk2_q4.rom", 0x36642E88}}},
      {"sf2ce",
       {{"sf2ce.23", 0x3F846B74}, {"sf2ce.22", 0x99F1CCA4}, {"s92_21a.bin", 0x925A7877}, {"s92_01.bin", 0x03B0D852},
        {"s92_02.bin", 0x840289EC}, {"s92_03.bin", 0xCDB5F027}, {"s92_04.bin", 0xE2799472},
        {"s92_05.bin", 0xBA8A2761}, {"s92_06.bin", 0xE584BFB5}, {"s92_07.bin", 0x21E3F87D},
        {"s92_08.bin", 0xBEFC47DF}, {"s92_10.bin", 0x960687D5}, {"s92_11.bin", 0x978ECD18},
        {"s92_12.bin", 0xD6EC9A0A}, {"s92_13.bin", 0xED2C67F6}, {"s92_09.bin", 0x08F6B60E},
        {"s92_18.bin", 0x7F162009}, {"s92_19.bin", 0xBEADE53F}}},
  };
  for (const Given& g : given) {
    const std::vector<EmuRomInfo> roms = Roms(*Set(g.set));
    ASSERT_EQ(roms.size(), g.roms.size()) << g.set;
    for (std::size_t i = 0; i < roms.size(); ++i) {
      EXPECT_STREQ(roms[i].szName, g.roms[i].first) << g.set << " ROM " << i;
      EXPECT_EQ(roms[i].nCrc, g.roms[i].second) << g.set << " ROM " << i;
    }
  }
  const std::vector<EmuRomInfo> ce = Roms(*Set("sf2ce"));
  for (const EmuDriver* d : kAllSets) {
    if (d->pFrame != CpsFrameSf2ce) continue;
    const std::vector<EmuRomInfo> roms = Roms(*d);
    ASSERT_GE(roms.size(), 15u) << d->szShortName;
    // The last fifteen: twelve graphics, the sound program, two samples.
    for (std::size_t k = 0; k < 15; ++k) {
      const EmuRomInfo& a = roms[roms.size() - 15 + k];
      const EmuRomInfo& b = ce[ce.size() - 15 + k];
      EXPECT_STREQ(a.szName, b.szName) << d->szShortName;
      EXPECT_EQ(a.nCrc, b.nCrc) << d->szShortName;
    }
  }
}

TEST(Cps1Tables, RomKindsFollowTheLoadOrder) {
  for (const EmuDriver* d : kAllSets) {
    // Program, then graphics, then sound: the kind never steps back.
    int rank = 0;
    for (const EmuRomInfo& ri : Roms(*d)) {
      const int r = ri.nType == EmuRomEssential ? 0 : ri.nType == EmuRomGraphics ? 1 : ri.nType == EmuRomSound ? 2 : -1;
      ASSERT_GE(r, rank) << d->szShortName << " " << ri.szName;
      rank = r;
    }
  }
}

TEST(Cps1Tables, EnumeratorsRefuseIndexesPastTheEnd) {
  for (const EmuDriver* d : kAllSets) {
    EmuRomInfo ri{};
    EmuInputInfo ii{};
    EmuDipInfo di{};
    char* name = nullptr;
    EXPECT_EQ(d->pGetRomInfo(&ri, 0xFFFFFFFFu), 1) << d->szShortName;
    EXPECT_EQ(d->pGetRomName(&name, 0xFFFFFFFFu, 0), 1) << d->szShortName;
    EXPECT_EQ(d->pGetRomName(&name, 0, 1), 1) << d->szShortName;
    EXPECT_EQ(d->pGetInputInfo(&ii, 0xFFFFFFFFu), 1) << d->szShortName;
    if (d->pGetDipInfo) {
      EXPECT_EQ(d->pGetDipInfo(&di, 0xFFFFFFFFu), 1) << d->szShortName;
    }
  }
}

// Every DIP record that names a row names one of the three DIP bytes, and
// every option's bits lie in a non-empty mask.
TEST(Cps1Tables, DipRecordsResolveToADipByteAndMask) {
  for (const EmuDriver* d : kAllSets) {
    const std::vector<EmuInputInfo> inputs = Inputs(*d);
    for (const EmuDipInfo& di : Dips(*d)) {
      if (di.nFlags == EmuDipHeading) continue;
      ASSERT_GE(di.nInput, 0) << d->szShortName;
      ASSERT_LT(static_cast<std::size_t>(di.nInput), inputs.size()) << d->szShortName;
      const uint8_t* port = inputs[di.nInput].pVal;
      EXPECT_TRUE(port == &nCpsDipA || port == &nCpsDipB || port == &nCpsDipC) << d->szShortName << " " << di.nInput;
      EXPECT_NE(di.nMask, 0) << d->szShortName;
      EXPECT_EQ(di.nSetting & ~di.nMask, 0) << d->szShortName;
    }
  }
}

TEST(Cps1Tables, ListCountsAndPlacesAreThoseOfTheBoards) {
  struct Case {
    const char* set;
    std::size_t inputs;
    int32_t firstDipRow;  // row of the first DIP byte, -1 without DIP list
  };
  const Case cases[] = {{"megaman", 24, 21}, {"sf2", 30, 27},   {"sf2ue", 29, 26}, {"sf2ce", 29, 26},
                        {"sf2yyc", 29, 26},  {"captcomm", 38, 35}, {"slammast", 40, 39}, {"dino", 28, 27},
                        {"pang3", 20, 19},   {"qad", 18, 15},   {"forgottn", 28, 25}, {"sfzch", 25, -1}};
  for (const Case& c : cases) {
    const EmuDriver& d = *Set(c.set);
    EXPECT_EQ(Inputs(d).size(), c.inputs) << c.set;
    EXPECT_EQ(d.pGetInputInfo(nullptr, static_cast<unsigned>(c.inputs) - 1), 0) << c.set;
    EXPECT_EQ(d.pGetInputInfo(nullptr, static_cast<unsigned>(c.inputs)), 1) << c.set;
    const std::vector<EmuDipInfo> dips = Dips(d);
    if (c.firstDipRow < 0) {
      EXPECT_EQ(d.pGetDipInfo, nullptr) << c.set;
      continue;
    }
    int32_t lowest = 1 << 30;
    for (const EmuDipInfo& di : dips) {
      if (di.nFlags != EmuDipHeading) lowest = std::min(lowest, di.nInput);
    }
    EXPECT_EQ(lowest, c.firstDipRow) << c.set;
  }
}

TEST(Cps1Tables, MegamanDipListHas49RecordsAndItsDefaults) {
  const std::vector<EmuDipInfo> dips = Dips(*Set("megaman"));
  ASSERT_EQ(dips.size(), 49u);
  EXPECT_EQ(Set("megaman")->pGetDipInfo(nullptr, 48), 0);
  EXPECT_EQ(Set("megaman")->pGetDipInfo(nullptr, 49), 1);
  const std::vector<EmuInputInfo> inputs = Inputs(*Set("megaman"));
  uint8_t a = 0xEE, b = 0xEE, c = 0xEE;
  for (const EmuDipInfo& di : dips) {
    if (di.nFlags != EmuDipDefault) continue;
    uint8_t* v = inputs[di.nInput].pVal == &nCpsDipA ? &a : inputs[di.nInput].pVal == &nCpsDipB ? &b : &c;
    *v = EmuDipApply(*v, di);
  }
  EXPECT_EQ(a, 0x00);
  EXPECT_EQ(b, 0x05);
  EXPECT_EQ(c, 0x00);
  bool sawChute = false;
  for (const EmuDipInfo& di : dips) {
    if (di.nFlags == EmuDipHeading && std::strcmp(di.szText, "Chute Type") == 0) {
      EXPECT_EQ(di.nSetting, 3);
      sawChute = true;
    }
  }
  EXPECT_TRUE(sawChute);
}

TEST(Cps1Tables, SpecialRowsOfForgottnAndSfzch) {
  const std::vector<EmuInputInfo> fw = Inputs(*Set("forgottn"));
  int speeds = 0;
  for (const EmuInputInfo& ii : fw) {
    if (std::strstr(ii.szName, "Turn speed")) {
      EXPECT_EQ(ii.nType, EmuInputConstant);
      EXPECT_TRUE(!std::strcmp(ii.szInfo, "p1 dial speed") || !std::strcmp(ii.szInfo, "p2 dial speed"));
      ++speeds;
    }
  }
  EXPECT_EQ(speeds, 2);
  const std::vector<EmuInputInfo> ch = Inputs(*Set("sfzch"));
  const std::vector<EmuInputInfo> sf2 = Inputs(*Set("sf2"));
  for (const EmuInputInfo& ii : ch) EXPECT_EQ(std::strstr(ii.szName, "Coin"), nullptr) << ii.szName;
  // "P1 Mid Kick" reads the bit that is the first coin elsewhere.
  EXPECT_STREQ(ch[10].szName, "P1 Mid Kick");
  EXPECT_STREQ(sf2[0].szName, "P1 Coin");
  EXPECT_EQ(ch[10].pVal, sf2[0].pVal);
}

// ---------------------------------------------------------------------------
// Running the sets

// Runs sets of the given list on zero-filled ROMs of their lengths, with
// sound and a frame buffer.
class Cps1Run : public ::testing::Test {
 protected:
  Cps1Run() : scope_(kAllSets) {
    nEmuSoundRate = 44100;
    nEmuSoundLen = 735;
    sound_.assign(2 * 735, 0);
    frame_.assign(384 * 384 * 4, 0);
    nVidBytesPerPixel = 4;
    nVidColourDepth = 32;
    pEmuColourHook = EmuDefaultColourHook;
  }
  ~Cps1Run() override {
    pEmuSoundOut = nullptr;
    pEmuDraw = nullptr;
    nEmuPitch = 0;
    nEmuSoundRate = 0;
    nEmuSoundLen = 0;
    nVidBytesPerPixel = 0;
  }

  // Selects the set and serves every ROM as zeros.
  void Serve(const char* name) {
    ASSERT_TRUE(zvtest::SelectDriver(name)) << name;
    const std::vector<EmuRomInfo> roms = Roms(*Set(name));
    for (std::size_t i = 0; i < roms.size(); ++i) roms_.Set(static_cast<int>(i), std::vector<uint8_t>(roms[i].nLen));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      pEmuSoundOut = sound_.data();
      pEmuDraw = frame_.data();
      nEmuPitch = 384 * 4;
      EmuDrvFrame();
      pEmuDraw = nullptr;
      nEmuPitch = 0;
    }
  }

  zvtest::DriverListScope scope_;
  zvtest::RomImages roms_;
  std::vector<int16_t> sound_;
  std::vector<uint8_t> frame_;
};

// What every set leaves behind once it has exited.
void ExpectPristine(const std::string& after) {
  SCOPED_TRACE("after " + after);
  for (int32_t v : {nCpsBoardGen, bCpsQsndBoard, nCpsGfxSize, nCpsProgramSize, nCpsOpcodeSize, nCpsSoundProgramSize,
                    nCpsOkiSampleSize, nCpsQsndSampleSize, bCpsEepromPort, bCpsQuirkSf2Hack, bCpsQuirkForgottn,
                    bCpsQuirkDinoh, bCpsQuirkGhouls, bCpsQuirkKnights, bCpsQuirkMercs, bCpsQuirkMsword,
                    bCpsQuirkSf2jc, bCpsQuirkQad, bCpsQuirkVarth, bCpsQuirk3wonders, bCpsQuirkKodb, bCpsQuirkSlammast,
                    bCpsFastSoundIrq, nCpsPenMaskReg[0], nCpsPenMaskReg[3], nCpsScroll2CodeMin, nCpsScroll3CodeMin}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(nCpsScroll2CodeMax, 0xFFFF);
  EXPECT_EQ(nCpsScroll3CodeMax, 0xFFFF);
  EXPECT_EQ(pCpsProgram, nullptr);
  EXPECT_EQ(pCpsStars, nullptr);
}

TEST_F(Cps1Run, EverySetStartsRunsScansAndStops) {
  for (const EmuDriver* d : kAllSets) {
    SCOPED_TRACE(d->szShortName);
    Serve(d->szShortName);
    ASSERT_EQ(EmuDrvInit(), 0);
    Frames(3);
    const zvtest::ScanMeasure m =
        zvtest::Measure([](int a, int* n) { EmuAreaScan(a, n); }, EmuScanVolatile | EmuScanNonVolatile);
    EXPECT_GT(m.nBytes, 0u);
    EXPECT_EQ(EmuDrvExit(), 0);
    ExpectPristine(d->szShortName);
  }
}

// The QSound-style sets run 600 frames on zero-filled ROMs with their sound
// program decoded by their family's decoder: a zero byte at 0x0800 decodes
// to the family's measured opcode and data bytes.
class Cps1QSoundRun : public Cps1Run, public ::testing::WithParamInterface<QsSet> {};

TEST_P(Cps1QSoundRun, Runs600Frames) {
  struct Family {
    const char* prefix;
    uint8_t opcode, data;
  };
  const Family families[] = {{"dino", 0x13, 0x23}, {"kl2d", 0x13, 0x23}, {"punish", 0x84, 0x21},
                             {"slammas", 0x58, 0xA4}, {"mbomb", 0x58, 0xA4}, {"wof", 0x43, 0x83}};
  const QsSet& q = GetParam();
  const Family* family = nullptr;
  for (const Family& f : families) {
    if (std::string(q.name).starts_with(f.prefix)) family = &f;
  }
  ASSERT_NE(family, nullptr);
  Serve(q.name);
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(bCpsQsndBoard, 1);
  ASSERT_EQ(nCpsSoundProgramSize, 0x40000);
  EXPECT_EQ(pCpsSoundProgram[0x0800], family->opcode);
  EXPECT_EQ(pCpsSoundProgram[0x0800 - 0x20000], family->data);
  Frames(600);
  EXPECT_EQ(EmuDrvExit(), 0);
  ExpectPristine(q.name);
}

INSTANTIATE_TEST_SUITE_P(Sets, Cps1QSoundRun, ::testing::ValuesIn(kQsSets),
                         [](const ::testing::TestParamInfo<QsSet>& info) { return std::string(info.param.name); });

// Every ROM load fits its region and the loads of a region leave no gap:
// with program and sound ROMs of 0xA5 and graphics ROMs of zeros (whose
// planes are stored inverted, as 0xFF), each region reads back full, but for
// the documented gaps and the bytes the patches write.
TEST_F(Cps1Run, RomLoadsFillTheirRegions) {
  struct Gap {
    const char* set;
    uint32_t from, to;  // program bytes left zero
  };
  const Gap gaps[] = {{"pnickj", 0x40000, 0x100000}, {"sf2accp2", 0x140000, 0x180000}, {"qad", 0x80000, 0x100000}};
  // Sets whose graphics fill less than their region: the bytes they fill.
  const std::pair<const char*, int32_t> shortGfx[] = {{"pang3", 0x600000}, {"pang3j", 0x600000}, {"qad", 0x100000}};
  for (const EmuDriver* d : kAllSets) {
    SCOPED_TRACE(d->szShortName);
    ASSERT_TRUE(zvtest::SelectDriver(d->szShortName));
    zvtest::RomImages images;
    const std::vector<EmuRomInfo> roms = Roms(*d);
    for (std::size_t i = 0; i < roms.size(); ++i) {
      const uint8_t fill = roms[i].nType == EmuRomGraphics ? 0x00 : 0xA5;
      images.Set(static_cast<int>(i), std::vector<uint8_t>(roms[i].nLen, fill));
    }
    ASSERT_EQ(EmuDrvInit(), 0);
    // The table lists no ROM that the init does not read.
    for (std::size_t i = 0; i < roms.size(); ++i) EXPECT_GT(images.Requests(static_cast<int>(i)), 0) << roms[i].szName;
    std::size_t zeros = 0;
    for (int32_t a = 0; a < nCpsProgramSize; ++a) {
      bool inGap = false;
      for (const Gap& g : gaps) {
        if (!std::strcmp(g.set, d->szShortName) && a >= static_cast<int32_t>(g.from) && a < static_cast<int32_t>(g.to)) {
          inGap = true;
        }
      }
      if (pCpsProgram[a] == 0 && !inGap) ++zeros;
    }
    EXPECT_LE(zeros, 8u) << "program bytes not loaded";
    // The tiles fill the region up to the star data at 4 M.
    const int32_t tiles = pCpsStars ? 0x400000 : nCpsGfxSize;
    int32_t filled = tiles;
    for (const auto& [set, bytes] : shortGfx) {
      if (!std::strcmp(set, d->szShortName)) filled = bytes;
    }
    EXPECT_EQ(std::count(pCpsGfx, pCpsGfx + tiles, 0xFF), filled) << "graphics bytes not loaded";
    if (nCpsOkiSampleSize > 0) {
      EXPECT_EQ(std::count(pCpsOkiSamples, pCpsOkiSamples + nCpsOkiSampleSize, 0xA5), nCpsOkiSampleSize);
    }
    if (nCpsQsndSampleSize > 0) {
      EXPECT_EQ(std::count(pCpsQsndSamples, pCpsQsndSamples + nCpsQsndSampleSize, 0xA5), nCpsQsndSampleSize);
    }
    EmuDrvExit();
  }
}

TEST_F(Cps1Run, ExitAfterAFailedStartLeavesNothingBehind) {
  // The program ROM is missing: the init stops after the engine's block
  // was allocated and its flags and sizes were set.
  for (const char* name : {"mercs", "slammast", "forgottn", "pang3", "sf2yyc", "ghouls", "mtwins"}) {
    SCOPED_TRACE(name);
    Serve(name);
    roms_.Remove(0);
    EXPECT_EQ(EmuDrvInit(), 1);
    EXPECT_EQ(EmuDrvExit(), 0);
    ExpectPristine(name);
  }
}

// Only a missing program ROM stops a start; missing graphics, sound
// programs and samples leave zeros.
TEST_F(Cps1Run, OnlyAMissingProgramRomStopsTheStart) {
  struct Case {
    const char* set;
    int missing;
    int result;
  };
  const Case cases[] = {{"1941", 4, 1},  {"1941", 5, 0}, {"1941", 9, 0},  {"1941", 11, 0},
                        {"wof", 10, 0},  {"wof", 14, 0}, {"sf2rb", 2, 1}, {"sfzch", 21, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " without ROM " + std::to_string(c.missing));
    Serve(c.set);
    roms_.Remove(c.missing);
    EXPECT_EQ(EmuDrvInit(), c.result);
    if (c.result == 0) Frames(1);
    EXPECT_EQ(EmuDrvExit(), 0);
    ExpectPristine(c.set);
  }
}

TEST_F(Cps1Run, ASetStartedAfterAnotherKeepsNoneOfItsSettings) {
  Serve("mercs");
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(bCpsQuirkMercs, 1);
  EXPECT_EQ(nCpsScroll2CodeMin, 0x600);
  EmuDrvExit();
  Serve("1941");
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(bCpsQuirkMercs, 0);
  EXPECT_EQ(nCpsScroll2CodeMin, 0);
  EXPECT_EQ(nCpsScroll2CodeMax, 0xFFFF);
  EXPECT_EQ(nCpsScroll3CodeMin, 0x400);
  EXPECT_EQ(nCpsScroll3CodeMax, 0x7FF);
  EmuDrvExit();
  // sf2jc stores no pen masks: it must not draw with the last set's.
  Serve("sf2jc");
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(bCpsQuirkSf2jc, 1);
  EXPECT_EQ(nCpsPenMaskReg[0], 0);
  EmuDrvExit();
}

// The fix-ups write their words in 68000 order over the loaded program.
TEST_F(Cps1Run, FixupsWriteTheirWords) {
  struct Case {
    const char* set;
    uint32_t address;  // 68000 address of a byte
    uint8_t value;
  };
  const Case cases[] = {
      {"dinoh", 0xAACF4, 0x4E}, {"dinoh", 0xAACF5, 0x71},   {"sf2rb", 0xE5464, 0x60},   {"sf2rb", 0xE5465, 0x12},
      {"sf2rb2", 0xE5332, 0x60}, {"sf2rb2", 0xE5333, 0x14}, {"sf2yyc", 0xE55D0, 0x4E},  {"sf2yyc", 0xE55DC, 0x00},
      {"wofh", 0x5D85A, 0x01},  {"wofh", 0x5D85B, 0xE6},   {"sf2accp2", 0x11754, 0x4E}, {"sf2accp2", 0x11755, 0x00},
      {"sf2accp2", 0x11757, 0x71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.address));
    Serve(c.set);
    ASSERT_EQ(EmuDrvInit(), 0);
    EXPECT_EQ(pCpsProgram[c.address ^ 1], c.value);
    EmuDrvExit();
  }
}

TEST_F(Cps1Run, ProgramRomsLandWhereTheBoardReadsThem) {
  // sf2rb2 loads odd ROMs on the high bytes and swaps afterwards: the
  // result is the program a pair load gives (ROM 0 the even addresses).
  Serve("sf2rb2");
  roms_.Set(0, std::vector<uint8_t>(0x20000, 0xAA));
  roms_.Set(1, std::vector<uint8_t>(0x20000, 0x55));
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(pCpsProgram[0 ^ 1], 0xAA);
  EXPECT_EQ(pCpsProgram[1 ^ 1], 0x55);
  EmuDrvExit();
  // sf2yyc reads ROMs 2 and 3 twice: 0x140000 on mirrors 0x100000 on.
  Serve("sf2yyc");
  roms_.Set(2, std::vector<uint8_t>(0x20000, 0x12));
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(pCpsProgram[0x100000 ^ 1], 0x12);
  EXPECT_EQ(pCpsProgram[0x140000 ^ 1], 0x12);
  EmuDrvExit();
}

TEST_F(Cps1Run, Sf2ceFramesRunAtTheLowerClock) {
  Serve("sf2ce");
  ASSERT_EQ(EmuDrvInit(), 0);
  Frames(1);
  EXPECT_EQ(nCpsCyclesPerFrame, 0);  // set for the frame only
  EmuDrvExit();
}

// A plan whose patch or swap falls outside the program region is refused
// before anything is written.
TEST(Cps1Init, FixupsOutsideTheProgramAreRefused) {
  static constexpr CpsFixup kInside[] = {CpsPatch(0x10, 0x1234)};
  static constexpr CpsFixup kPatchPast[] = {CpsPatch(0x10, 0x1234), CpsPatch(0x1000, 0x4E71)};
  static constexpr CpsFixup kSwapPast[] = {CpsPatch(0x10, 0x1234), CpsSwapFix(0x800, 0x802)};
  static constexpr CpsFixup kOddPatch[] = {CpsPatch(0x10, 0x1234), CpsPatch(0xFFF, 0x4E71)};
  using Fixups = std::span<const CpsFixup>;
  for (Fixups fixups : {Fixups(kInside), Fixups(kPatchPast), Fixups(kSwapPast), Fixups(kOddPatch)}) {
    CpsSetPlan plan{};
    plan.nProgramSize = 0x1000;
    plan.nGfxSize = 0x1000;
    plan.fixups = fixups;
    const int result = CpsDrvInit(plan);
    ASSERT_NE(pCpsProgram, nullptr);
    const bool inside = fixups.size() == 1;
    if (!inside) {
      EXPECT_EQ(result, 1);
    }
    // The good first patch is written only when every fix-up is inside.
    EXPECT_EQ(pCpsProgram[0x10] == 0x34 && pCpsProgram[0x11] == 0x12, inside);
    CpsDrvExit();
  }
}

}  // namespace
