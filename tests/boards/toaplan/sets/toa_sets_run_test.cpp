// Every Toaplan set as the front-end runs it: started on zero-filled ROMs of
// its table's lengths, three frames with a picture and sound, a measuring
// state scan and the exit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boards/toaplan/drivers/toa_sets.h"
#include "core/emu.h"
#include "support/rom_images.h"
#include "support/scan_helper.h"
#include "support/test_drivers.h"

namespace {

// A Toaplan descriptor by its short name.
const EmuDriver* Toa(const char* name) { return EmuKitFindSet(ToaSets(), name); }

// Every Toaplan set, kgpe included.
const std::vector<const EmuDriver*> kSets(ToaSets().begin(), ToaSets().end());

// Until the board files are built here their stand-ins have no input list
// and refuse to start.
bool BoardFilesBuilt() { return Toa("tekipaki")->pGetInputInfo(nullptr, 0) == 0; }

// ROMs of boards that run without their sound: the init never asks for them.
bool NeverLoaded(const char* set, int index) {
  const std::string s = set;
  return (s == "dogyuun" && index == 5) || (s == "kbash" && (index == 5 || index == 6)) ||
         ((s == "batsugun" || s == "batugnsp") && index == 7);
}

class ToaplanSets : public ::testing::Test {
 protected:
  ToaplanSets() : scope_(kSets) {
    nEmuSoundRate = 44100;
    nEmuSoundLen = 735;
    nVidBytesPerPixel = 4;
    pEmuColourHook = EmuDefaultColourHook;
  }
  ~ToaplanSets() override {
    pEmuSoundOut = nullptr;
    pEmuDraw = nullptr;
    nEmuPitch = 0;
    nEmuSoundRate = 0;
    nEmuSoundLen = 0;
    nVidBytesPerPixel = 0;
  }
  void SetUp() override {
    if (!BoardFilesBuilt()) GTEST_SKIP() << "the Toaplan board files are not built yet";
  }

  // Selects the set and serves every ROM of its table as zeros.
  int Serve(const EmuDriver& d) {
    if (!zvtest::SelectDriver(d.szShortName)) return -1;
    int n = 0;
    for (EmuRomInfo ri{}; d.pGetRomInfo(&ri, static_cast<unsigned>(n)) == 0; ++n) {
      roms_.Set(n, std::vector<uint8_t>(ri.nLen));
    }
    return n;
  }

  // One frame as the video and audio layers run it: the renderers write
  // whole rows of the set's width, so the pitch is that width.
  void Frame(const EmuDriver& d) {
    std::vector<uint8_t> picture(static_cast<std::size_t>(d.nWidth) * d.nHeight * 4);
    std::vector<int16_t> sound(2 * 735, 0);
    pEmuDraw = picture.data();
    nEmuPitch = d.nWidth * 4;
    pEmuSoundOut = sound.data();
    EXPECT_EQ(EmuDrvFrame(), 0);
    pEmuDraw = nullptr;
    nEmuPitch = 0;
    pEmuSoundOut = nullptr;
  }

  zvtest::DriverListScope scope_;
  zvtest::RomImages roms_;
};

TEST_F(ToaplanSets, EverySetStartsRunsScansAndStops) {
  for (const EmuDriver* d : kSets) {
    SCOPED_TRACE(d->szShortName);
    const int roms = Serve(*d);
    ASSERT_GT(roms, 0);
    ASSERT_EQ(EmuDrvInit(), 0);
    // The init asks for its ROMs by the indexes of the set's table.
    for (int i = 0; i < roms; ++i) {
      EXPECT_EQ(roms_.Requests(i) > 0, !NeverLoaded(d->szShortName, i)) << "ROM " << i;
    }
    for (int f = 0; f < 3; ++f) Frame(*d);
    const zvtest::ScanMeasure m =
        zvtest::Measure([](int a, int* n) { EmuAreaScan(a, n); }, EmuScanVolatile | EmuScanNonVolatile);
    EXPECT_GT(m.nBytes, 0u);
    EXPECT_GT(m.nMin, 0);
    EXPECT_EQ(EmuDrvExit(), 0);
  }
}

// A set started after another builds its board again from its own tables.
TEST_F(ToaplanSets, ASetStartsAgainAfterAnother) {
  for (const EmuDriver* d : {Toa("batrider"), Toa("snowbro2"), Toa("batrider")}) {
    SCOPED_TRACE(d->szShortName);
    Serve(*d);
    ASSERT_EQ(EmuDrvInit(), 0);
    Frame(*d);
    EXPECT_EQ(EmuDrvExit(), 0);
  }
}

}  // namespace
