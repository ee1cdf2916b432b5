/*
 * Starts one driver file on a made-up ROM set and lets a test reach its bus through the probe
 * program. Files describes each driver file, and ProgramImages lays the probe out as that file's
 * ROMs. Board then publishes the ROM table, builds a driver around the file's entry points, sets
 * the core's globals and runs the init. After that, each access is posted in a mailbox in work RAM
 * and frames are run until the probe has counted it done. The ROM table and the core's settings
 * are globals, so a second Board replaces those of the first.
 */
#include "toa_board.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"
#include "support/fixtures.h"
#include "support/scan_helper.h"

namespace toatest {

namespace {

// Null while no board is set up, which makes both ROM callbacks report the end of the list.
const std::vector<EmuRomInfo>* pRoms = nullptr;
char szRomName[16] = "test.rom";

// Returns 0 for an entry that exists and 1 past the end; out may be null when just the answer is
// wanted.
int RomInfo(EmuRomInfo* out, unsigned index) {
  if (!pRoms || index >= pRoms->size()) return 1;
  if (out) *out = (*pRoms)[index];
  return 0;
}

int RomName(char** out, unsigned index, int alias) {
  if (!pRoms || index >= pRoms->size() || alias != 0) return 1;
  if (out) *out = szRomName;
  return 0;
}

int NoDips(EmuDipInfo*, unsigned) { return 1; }

// The callbacks are plain functions with no object to ask, so the table sits here rather than in
// Board.
std::vector<EmuRomInfo> RomTable;

uint32_t Identity(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

using L = std::vector<uint32_t>;
constexpr uint32_t kG = 0x1000;  // a graphics ROM
constexpr uint32_t kP = 0x8000;  // a plain program ROM

}  // namespace

// Built once and kept for the whole run: File returns references into it and Board holds on to
// one.
const std::vector<FileDef>& Files() {
  static const std::vector<FileDef> files = {
      {"tekipaki", ToaTekipakiInit, ToaTekipakiExit, ToaTekipakiFrame, ToaTekipakiRedraw, ToaTekipakiScan,
       ToaTekipakiInputInfo, L{0x4000, 0x4000, kG, kG}, ProgramLoad::Split, 2, -1, 0x080000, false},
      {"dogyuun", ToaDogyuunInit, ToaDogyuunExit, ToaDogyuunFrame, ToaDogyuunRedraw, ToaDogyuunScan,
       ToaDogyuunInputInfo, L{kP, kG, kG, kG, kG, 0x100}, ProgramLoad::Plain68k, 1, -1, 0x100000, true},
      {"truxton2", ToaTruxton2Init, ToaTruxton2Exit, ToaTruxton2Frame, ToaTruxton2Redraw, ToaTruxton2Scan,
       ToaTruxton2InputInfo, L{kP, kG, kG, 0x1000}, ProgramLoad::Plain68k, 1, -1, 0x100000, true},
      {"vfive", ToaVfiveInit, ToaVfiveExit, ToaVfiveFrame, ToaVfiveRedraw, ToaVfiveScan, ToaVfiveInputInfo,
       L{kP, kG, kG}, ProgramLoad::PlainHost, 1, -1, 0x100000, true},
      {"kbash", ToaKbashInit, ToaKbashExit, ToaKbashFrame, ToaKbashRedraw, ToaKbashScan, ToaKbashInputInfo,
       L{kP, kG, kG, kG, kG}, ProgramLoad::PlainHost, 1, -1, 0x100000, false},
      {"batsugun", ToaBatsugunInit, ToaBatsugunExit, ToaBatsugunFrame, ToaBatsugunRedraw, ToaBatsugunScan,
       ToaBatsugunInputInfo, L{kP, kG, kG, kG, kG, kG, kG}, ProgramLoad::PlainHost, 1, -1, 0x100000, true},
      {"snowbro2", ToaSnowbro2Init, ToaSnowbro2Exit, ToaSnowbro2Frame, ToaSnowbro2Redraw, ToaSnowbro2Scan,
       ToaSnowbro2InputInfo, L{kP, kG, kG, kG, kG, 0x1000}, ProgramLoad::PlainHost, 1, -1, 0x100000, false},
      {"mahoudai", ToaMahoudaiInit, ToaMahoudaiExit, ToaMahoudaiFrame, ToaMahoudaiRedraw, ToaMahoudaiScan,
       ToaMahoudaiInputInfo, L{kP, kG, kG, 0x1000, 0x10000, 0x1000}, ProgramLoad::PlainHost, 1, 4, 0x100000, true},
      {"shippumd", ToaShippumdInit, ToaShippumdExit, ToaShippumdFrame, ToaShippumdRedraw, ToaShippumdScan,
       ToaShippumdInputInfo, L{0x4000, 0x4000, kG, kG, 0x1000, 0x10000, 0x80000}, ProgramLoad::Split, 2, 5,
       0x100000, true},
      {"battleg", ToaBattlegInit, ToaBattlegExit, ToaBattlegFrame, ToaBattlegRedraw, ToaBattlegScan,
       ToaBattlegInputInfo, L{0x4000, 0x4000, kG, kG, kG, kG, 0x1000, 0x20000, 0x1000}, ProgramLoad::Split, 2, 7,
       0x100000, true},
      {"batrider", ToaBatriderInit, ToaBatriderExit, ToaBatriderFrame, ToaBatriderRedraw, ToaBatriderScan,
       ToaBatriderInputInfo, L{0x2000, 0x2000, 0x2000, 0x2000, kG, kG, kG, kG, 0x40000, 0x1000, 0x1000},
       ProgramLoad::Split, 4, 8, 0x208000, true},
      {"bbakraid", ToaBbakraidInit, ToaBbakraidExit, ToaBbakraidFrame, ToaBbakraidRedraw, ToaBbakraidScan,
       ToaBbakraidInputInfo, L{0x2000, 0x2000, 0x2000, 0x2000, kG, kG, kG, kG, 0x20000, 0x1000, 0x1000, 0x1000},
       ProgramLoad::Split, 4, 8, 0x208000, true},
  };
  return files;
}

const FileDef& File(const std::string& name) {
  for (const FileDef& f : Files()) {
    if (name == f.szName) return f;
  }
  // Fails the test but carries on, so the first entry is returned to keep the reference valid.
  ADD_FAILURE() << "no file " << name;
  return Files()[0];
}

bool FixturesBuilt() {
  return !zvtest::ReadFixture("toa_probe.bin").empty() && !zvtest::ReadFixture("toa_sound.bin").empty();
}

namespace {

// Stores the long high byte first, as the 68000 reads it. The caller makes sure four bytes fit at
// that offset.
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

void ProgramImages(const FileDef& def, zvtest::RomImages& images, std::vector<uint8_t> bin) {
  uint32_t nTotal = 0;
  for (int i = 0; i < def.nProgramRoms; ++i) nTotal += def.romLens[static_cast<std::size_t>(i)];
  // A short program is padded with 0xFF and a long one is cut, so the image fills the program ROMs
  // exactly: four of 0x2000 for batrider make 0x8000.
  bin.resize(nTotal, 0xFF);
  // The long at 0 is the 68000's initial stack pointer: a mailbox at 0x100000 gives 0x102000,
  // growing down. The one at 0x400, just past the vector table, is the mailbox address. Both go in
  // before the swap or split below, while the bytes are still in 68000 order.
  Put32(bin, 0, def.nMailbox + 0x2000);
  Put32(bin, 0x400, def.nMailbox);
  switch (def.load) {
    case ProgramLoad::Plain68k:
      images.Set(0, bin);
      break;
    case ProgramLoad::PlainHost:
      // Exchanges the bytes of every word: 0x12 0x34 is stored as 0x34 0x12.
      for (std::size_t i = 0; i + 1 < bin.size(); i += 2) std::swap(bin[i], bin[i + 1]);
      images.Set(0, bin);
      break;
    case ProgramLoad::Split: {
      // ROM i holds the even bytes and ROM nHalf + i the odd ones. With four ROMs the pairs are 0
      // with 2 and 1 with 3, and the second pair starts at 0x4000. Both ROMs of a pair must be
      // equally long, because only the first one's length is read.
      const int nHalf = def.nProgramRoms / 2;
      std::size_t at = 0;
      for (int i = 0; i < nHalf; ++i) {
        const uint32_t n = def.romLens[static_cast<std::size_t>(i)];
        std::vector<uint8_t> even(n), odd(n);
        for (uint32_t k = 0; k < n; ++k) {
          even[k] = bin[at + 2 * k];
          odd[k] = bin[at + 2 * k + 1];
        }
        images.Set(i, even);
        images.Set(nHalf + i, odd);
        at += 2 * n;
      }
      break;
    }
  }
}

Board::Board(const FileDef& def, int nSoundLen, const char* shortName,
             const std::function<void(zvtest::RomImages&)>& adjust)
    : def_(def) {
  RomTable.clear();
  for (std::size_t i = 0; i < def.romLens.size(); ++i) {
    EmuRomInfo ri{};
    std::snprintf(ri.szName, sizeof ri.szName, "rom%u", static_cast<unsigned>(i % 100));
    ri.nLen = def.romLens[i];
    ri.nType = EmuRomEssential;
    RomTable.push_back(ri);
  }
  pRoms = &RomTable;
  for (std::size_t i = 0; i < def.romLens.size(); ++i) {
    images_.Set(static_cast<int>(i), std::vector<uint8_t>(def.romLens[i], 0));
  }
  // Leaves init_ at -1, by which the destructor knows that the core was never started.
  if (!FixturesBuilt()) return;
  ProgramImages(def, images_, zvtest::ReadFixture("toa_probe.bin"));
  if (def.nZ80Rom >= 0) {
    std::vector<uint8_t> z80 = zvtest::ReadFixture("toa_sound.bin");
    // The program is fitted to its ROM first. The marks start at bank 2, above the first 32 KB: a
    // 0x20000 ROM gets 2 at 0x8000 and so on up to 7 at 0x1C000.
    z80.resize(def.romLens[static_cast<std::size_t>(def.nZ80Rom)], 0);
    // A mark at the start of every 16 KB bank: the bank's number.
    for (std::size_t b = 2; b * 0x4000 < z80.size(); ++b) z80[b * 0x4000] = static_cast<uint8_t>(b);
    images_.Set(def.nZ80Rom, z80);
  }
  // Runs after all the images are in place, so it can replace or remove any of them before the
  // init loads them.
  if (adjust) adjust(images_);

  driver_.szShortName = shortName ? shortName : def.szName;
  driver_.szFullName = def.szName;
  driver_.szSystem = "Toaplan";
  driver_.nFlags = EmuFlagWorking;
  driver_.nPlayers = 2;
  driver_.nHardwareCode = 0x04000000;
  driver_.pGetRomInfo = RomInfo;
  driver_.pGetRomName = RomName;
  driver_.pGetInputInfo = def.pInput;
  driver_.pGetDipInfo = NoDips;
  driver_.pInit = def.pInit;
  driver_.pExit = def.pExit;
  driver_.pFrame = def.pFrame;
  driver_.pRedraw = def.pRedraw;
  driver_.pAreaScan = def.pScan;
  driver_.pbRecalcPalette = &bToaPaletteDirty;
  driver_.nWidth = def.bRotated ? 240 : 320;
  driver_.nHeight = def.bRotated ? 320 : 240;
  driver_.nAspectX = def.bRotated ? 3 : 4;
  driver_.nAspectY = def.bRotated ? 4 : 3;
  // The list holds the address of a member, one reason why a Board must not be copied.
  list_ = std::make_unique<zvtest::DriverListScope>(std::vector<const EmuDriver*>{&driver_});
  nEmuActiveDriver = 0;

  pEmuColourHook = Identity;
  nVidBytesPerPixel = 4;
  nEmuPitch = (def.bRotated ? 240 : 320) * 4;
  nEmuSoundRate = 44100;
  nEmuSoundLen = nSoundLen;
  // The pitch is in bytes, so both orientations come to 307,200: 1280 * 240 or 960 * 320.
  draw_.assign(static_cast<std::size_t>(nEmuPitch) * (def.bRotated ? 320 : 240), 0);
  // Two samples, left and right, for each of the nSoundLen positions.
  sound_.assign(2 * static_cast<std::size_t>(nSoundLen), 0);
  // The file's input bytes outlive its boards: each test starts released.
  EmuInputInfo ii{};
  for (int i = 0; EmuDrvGetInputInfo(&ii, i) == 0; ++i) *ii.pVal = 0;
  init_ = EmuDrvInit();
  started_ = init_ == 0;
}

Board::~Board() {
  // A failed init is still followed by an exit; only a board that never tried is skipped. The exit
  // comes before the driver leaves the list.
  if (init_ >= 0) EmuDrvExit();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
  list_.reset();
  pRoms = nullptr;
}

void Board::Frame(bool bDraw, bool bSound) {
  pEmuDraw = bDraw ? draw_.data() : nullptr;
  pEmuSoundOut = bSound ? sound_.data() : nullptr;
  EmuDrvFrame();
}

uint32_t Board::MailLong(uint32_t off) const { return M68kReadLong(def_.nMailbox + off); }
void Board::SetMailLong(uint32_t off, uint32_t v) { M68kWriteLong(def_.nMailbox + off, v); }

// Posts the operands and the command word, then runs up to four frames until the done count moves.
// Every access therefore costs at least one frame. If the count does not rise by exactly one the
// test fails, and the returned result may be an old one.
uint32_t Board::Command(uint16_t cmd, uint32_t a, uint32_t v) {
  const uint32_t nDone = Done();
  SetMailLong(4, a);
  SetMailLong(8, v);
  M68kWriteWord(def_.nMailbox, cmd);
  for (int i = 0; i < 4 && Done() == nDone; ++i) Frame();
  EXPECT_EQ(Done(), nDone + 1) << "the probe did not make the access";
  return MailLong(12);
}

uint32_t Board::ReadByte(uint32_t a) { return Command(1, a, 0); }
uint32_t Board::ReadWord(uint32_t a) { return Command(2, a, 0); }
void Board::WriteByte(uint32_t a, uint32_t v) { Command(3, a, v); }
void Board::WriteWord(uint32_t a, uint32_t v) { Command(4, a, v); }
// Posts the command without running a frame or waiting for it; the caller's next Frame carries it
// out.
void Board::Stop() {
  SetMailLong(4, 0);
  M68kWriteWord(def_.nMailbox, 5);
}
// One long per level from 0x20, so level 4 is counted at 0x30.
uint32_t Board::Irqs(int level) const { return MailLong(0x20 + 4 * static_cast<uint32_t>(level)); }
uint32_t Board::Done() const { return MailLong(0x10); }

uint8_t* Board::Input(unsigned index) {
  EmuInputInfo ii{};
  if (EmuDrvGetInputInfo(&ii, static_cast<int>(index)) != 0) return nullptr;
  return ii.pVal;
}

void Board::SetInput(unsigned index, uint8_t v) {
  uint8_t* p = Input(index);
  // The assertion leaves only this function, so after a bad index the calling test goes on with
  // the input unset.
  ASSERT_NE(p, nullptr);
  *p = v;
}

// Calls the file's own scan with both the volatile and non-volatile flags; LoadState has to pass
// the same ones to read the bytes back.
std::vector<uint8_t> Board::SaveState() const {
  return zvtest::Save([this](int a, int* m) { def_.pScan(a, m); }, EmuScanVolatile | EmuScanNonVolatile);
}

bool Board::LoadState(const std::vector<uint8_t>& bytes) const {
  return zvtest::Load([this](int a, int* m) { def_.pScan(a, m); }, EmuScanVolatile | EmuScanNonVolatile, bytes);
}

}  // namespace toatest
