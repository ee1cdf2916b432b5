/*
 * Runs one Cave set at a time on the emulator's global state. The constructor selects the driver
 * and gives each ROM a zero image, which a test may replace, or ServeProbe may, until Init loads
 * them. Frames lends the picture and sound buffers to the emulator for one frame at a time, and
 * the bus helpers open the 68000 for a single access. Since drivers, inputs and output settings
 * are globals, one Board must be gone before the next is made.
 */
#include "cave_run.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boards/cave/cave_config.h"
#include "cpu/m68000/m68k.h"
#include "support/fixtures.h"
#include "support/output_hash.h"
#include "support/scan_helper.h"
#include "support/test_drivers.h"

namespace cavetest {

const std::vector<std::string> kAllSets = {"agallet",  "dfeveron", "ddonpach", "donpachi", "donpachk", "espradeo",
                                           "espradej", "esprade",  "guwange",  "sailormo", "sailormn", "uopoko"};
const std::vector<std::string> kOneSetPerFile = {"ddonpach", "donpachi", "dfeveron", "esprade",
                                                 "uopoko",   "guwange",  "sailormn"};

namespace {

constexpr int kSoundLen = 761;  // not a multiple of 4: the frame renders a remainder

// Packs a colour as 0x00RRGGBB, so 0x12, 0x34, 0x56 give 0x123456 and the picture holds the
// colours unreduced.
uint32_t Identity(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

// What the probe program must be told about a board, as it is the same binary on all of them.
// Zeros in the three ymz fields are handed to it as they stand.
struct ProbeBoard {
  const char* set;
  uint32_t ram;        // 68000 RAM base
  uint32_t input0, input1;
  uint32_t videoAck;   // cause byte that acknowledges the video cause
  uint32_t ymzReg, ymzData, ymzStatus;
  bool twoHalves;      // program ROM as a high and a low byte ROM
};

constexpr ProbeBoard kProbeBoards[] = {
    {"ddonpach", 0x100000, 0xD00000, 0xD00002, 0x800000, 0x300001, 0x300003, 0x300003, true},
    {"donpachi", 0x100000, 0xC00000, 0xC00002, 0x900004, 0, 0, 0, false},
    {"donpachk", 0x100000, 0xC00000, 0xC00002, 0x900004, 0, 0, 0, false},
    {"dfeveron", 0x100000, 0xB00000, 0xB00002, 0x800004, 0x300001, 0x300003, 0x300003, true},
    {"esprade", 0x100000, 0xD00000, 0xD00002, 0x800004, 0x300001, 0x300003, 0x300003, true},
    {"espradej", 0x100000, 0xD00000, 0xD00002, 0x800004, 0x300001, 0x300003, 0x300003, true},
    {"espradeo", 0x100000, 0xD00000, 0xD00002, 0x800004, 0x300001, 0x300003, 0x300003, true},
    {"uopoko", 0x100000, 0x900000, 0x900002, 0x600004, 0x300001, 0x300003, 0x300003, true},
    {"guwange", 0x200000, 0xD00010, 0xD00012, 0x300004, 0x800001, 0x800003, 0x800003, true},
    {"sailormn", 0x100000, 0x600000, 0x600002, 0xB80004, 0, 0, 0, false},
    {"sailormo", 0x100000, 0x600000, 0x600002, 0xB80004, 0, 0, 0, false},
    {"agallet", 0x100000, 0x600000, 0x600002, 0xB80004, 0, 0, 0, false},
};

// Writes the high byte first, the order in which the 68000 reads a long: 0x0010FFF0 becomes 00 10
// FF F0.
void PutLong(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

Board::Board(const std::string& set) : set_(set) {
  EmuLibInit();
  // A fatal assertion cannot be used in a constructor, so an unknown set is recorded as a failure
  // and the object is left with empty buffers.
  if (!zvtest::SelectDriver(set.c_str())) {
    ADD_FAILURE() << set << " is not in the driver list";
    return;
  }
  // The front-end writes every input before each frame; a test starts
  // with none pressed.
  std::memset(CaveInputRow, 0, sizeof CaveInputRow);
  bCaveReset = 0;
  // Each image has the full length its descriptor asks for, so a test need only replace the ROMs
  // it cares about.
  for (int i = 0; i < RomCount(); ++i) images_.Set(i, std::vector<uint8_t>(RomLen(i), 0));
  pEmuColourHook = Identity;
  nVidBytesPerPixel = 4;
  nVidColourDepth = 32;
  nEmuSoundRate = 44100;
  nEmuSoundLen = kSoundLen;
  picture.assign(320 * 240 * 4, 0);
  sound.assign(2 * kSoundLen, 0);
}

// Exit does nothing if the test has stopped the driver already or Init failed. The globals are
// cleared because the buffers end with this object.
Board::~Board() {
  Exit();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
  nEmuPitch = 0;
  nEmuSoundRate = 0;
  nEmuSoundLen = 0;
}

uint32_t Board::RomLen(int index) const {
  EmuRomInfo ri{};
  return EmuDrvGetRomInfo(&ri, index) == 0 ? ri.nLen : 0;
}

// Counts upwards until the driver refuses an index; the null pointer asks only whether the entry
// exists.
int Board::RomCount() const {
  int n = 0;
  while (EmuDrvGetRomInfo(nullptr, n) == 0) ++n;
  return n;
}

bool Board::ServeProbe() {
  std::vector<uint8_t> program = zvtest::ReadFixture("cave_probe.bin");
  // A missing fixture is no failure here: the caller skips its test on false. A set without a row
  // in the table is one.
  if (program.empty()) return false;
  for (const ProbeBoard& b : kProbeBoards) {
    if (set_ != b.set) continue;
    // The results lie 0x8000 into RAM, well below the stack that starts at 0xFFF0 and grows down.
    results_ = b.ram + 0x8000;
    program.resize(b.twoHalves ? 2 * RomLen(0) : RomLen(0), 0);
    // The 68000 loads its stack pointer from the first long at reset; the start address in the
    // second stays as the program has it.
    PutLong(program, 0, b.ram + 0xFFF0);
    const uint32_t params[] = {results_, b.input0, b.input1, b.videoAck, b.ymzReg, b.ymzData, b.ymzStatus};
    // The order of params is fixed by the program: results at 0x400, the first input word at
    // 0x404, and so on to ymzStatus at 0x418.
    for (std::size_t i = 0; i < std::size(params); ++i) PutLong(program, 0x400 + 4 * i, params[i]);
    if (b.twoHalves) {
      std::vector<uint8_t> high(RomLen(0)), low(RomLen(0));
      for (std::size_t i = 0; i < high.size(); ++i) {
        // Even addresses are the high half of the 68000's bus, so they go to ROM 0 and odd ones to
        // ROM 1.
        high[i] = program[2 * i];
        low[i] = program[2 * i + 1];
      }
      images_.Set(0, high);
      images_.Set(1, low);
    } else {
      // A 16-bit ROM in host word order.
      for (std::size_t i = 0; i < program.size(); i += 2) std::swap(program[i], program[i + 1]);
      images_.Set(0, program);
    }
    return true;
  }
  ADD_FAILURE() << set_ << " has no probe parameters";
  return false;
}

int Board::Init() {
  const int r = EmuDrvInit();
  // Set only on success, so that a driver that failed to start is not stopped later.
  started_ = r == 0;
  return r;
}

void Board::Frames(int n, bool bDraw, bool bSound) {
  for (int i = 0; i < n; ++i) {
    pEmuDraw = bDraw ? picture.data() : nullptr;
    // Rows are 320 pixels apart for the upright sets too. Without bDraw the picture keeps the last
    // frame drawn, and Hash still counts it.
    nEmuPitch = 320 * 4;
    pEmuSoundOut = bSound ? sound.data() : nullptr;
    EmuDrvFrame();
    pEmuDraw = nullptr;
    pEmuSoundOut = nullptr;
  }
}

void Board::Exit() {
  if (started_) EmuDrvExit();
  started_ = false;
}

uint32_t Board::Read8(uint32_t a) {
  // The CPU is closed again on return, so a test that needs it open over several steps must open
  // it itself and use the M68k calls.
  M68kOpen(0);
  const uint32_t v = M68kReadByte(a) & 0xFF;
  M68kClose();
  return v;
}

uint32_t Board::Read16(uint32_t a) {
  M68kOpen(0);
  const uint32_t v = M68kReadWord(a) & 0xFFFF;
  M68kClose();
  return v;
}

uint32_t Board::Read32(uint32_t a) {
  M68kOpen(0);
  const uint32_t v = M68kReadLong(a);
  M68kClose();
  return v;
}

void Board::Write8(uint32_t a, uint32_t v) {
  M68kOpen(0);
  M68kWriteByte(a, v);
  M68kClose();
}

void Board::Write16(uint32_t a, uint32_t v) {
  M68kOpen(0);
  M68kWriteWord(a, v);
  M68kClose();
}

uint64_t Board::Hash() const {
  zvtest::OutputHash h;
  // The state goes in first, then both buffers whole, so two runs match only if they were drawn
  // and sounded alike.
  const std::vector<uint8_t> state = zvtest::Save([](int a, int* m) { EmuAreaScan(a, m); }, EmuScanVolatile);
  h.Bytes(state.data(), state.size());
  h.Bytes(picture.data(), picture.size());
  h.Bytes(sound.data(), sound.size() * sizeof(int16_t));
  return h.h;
}

}  // namespace cavetest
