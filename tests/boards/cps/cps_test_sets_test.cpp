// The kit's test-only CPS sets, started through the driver interface with
// assembled programs and encoded graphics served by ROM index: what each init
// leaves in the regions, what its exit clears, and the fixture programs
// running from the regions they were loaded into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"
#include "support/cps_gfx_encode.h"
#include "support/cps_test_drivers.h"
#include "support/fixtures.h"
#include "support/output_hash.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace {

using zvtest::CpsRom;

// The same seed gives the same bytes on every run. The tests give each ROM its own seed, so data
// loaded into the wrong region does not compare equal.
std::vector<uint8_t> Random(std::size_t n, uint32_t seed) {
  zvtest::Lcg lcg{seed};
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(lcg.Next());
  return v;
}

CpsRom Padded(std::vector<uint8_t> v, std::size_t n) {
  v.resize(n, 0);
  return v;
}

// The 68000 word at address a of the program region (host 16-bit order).
uint16_t ProgramWord(uint32_t a) {
  // Copying the two bytes reads the word without needing pCpsProgram + a to be aligned for a
  // 16-bit access.
  uint16_t w;
  std::memcpy(&w, pCpsProgram + a, 2);
  return w;
}

bool Zero(const uint8_t* p, std::size_t n) {
  return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

// TearDown runs while the driver list and the ROM images still exist, as members are destroyed
// after it. It also runs after tests that have already called the exit themselves, so a second
// exit has to be harmless.
class CpsTestSets : public ::testing::Test {
 protected:
  zvtest::DriverListScope scope{zvtest::CpsTestDrivers()};
  zvtest::RomImages roms;
  std::vector<uint8_t> main = zvtest::ReadFixture("cps_main.bin");
  std::vector<uint8_t> even = zvtest::ReadFixture("cps_main.even");
  std::vector<uint8_t> odd = zvtest::ReadFixture("cps_main.odd");
  std::vector<uint8_t> swapped = zvtest::ReadFixture("cps_main.swap");
  std::vector<uint8_t> sound = zvtest::ReadFixture("cps_sound.bin");

  void SetUp() override {
    // A fixture of any other length counts as missing. The even and odd halves are 0x400 bytes
    // each and together make the 0x800 bytes of the whole program.
    if (main.size() != 0x800 || even.size() != 0x400 || odd.size() != 0x400 || swapped.size() != 0x800 ||
        sound.size() != 0x8000) {
      GTEST_SKIP() << "the assembled test programs are missing (binutils-m68k-linux-gnu, z80asm)";
    }
  }
  void TearDown() override { EmuDrvExit(); }

  // Images take consecutive ROM indexes: four images served from 2 become ROMs 2 to 5. The index
  // each test starts from therefore has to match its set's ROM order.
  void Serve(int first, const std::vector<CpsRom>& images) {
    for (std::size_t k = 0; k < images.size(); ++k) roms.Set(first + static_cast<int>(k), images[k]);
  }
  // The program as the 68000 sees it, word by word.
  void ExpectProgram() {
    // The fixture is in 68000 byte order, so bytes 0x12, 0x34 must read as the host word 0x1234. A
    // failed assertion leaves only this helper, and the calling test goes on.
    for (uint32_t a = 0; a < main.size(); a += 2) {
      ASSERT_EQ(ProgramWord(a), main[a] << 8 | main[a + 1]) << "68000 address " << a;
    }
  }
};

TEST_F(CpsTestSets, Cps1WithStars) {
  const std::vector<uint8_t> gfx = Random(0x40000, 1);
  std::vector<CpsRom> g = zvtest::CpsGfxEncodeWide4(gfx);
  const std::vector<uint8_t> stars = Random(8192, 2);
  // This puts the star bytes into the already encoded ROMs 0 and 2, so the tiles in the region no
  // longer match gfx. The test instead encodes the region again and compares the result with g.
  zvtest::CpsStarEncode(g[0], g[2], stars);
  const CpsRom oki0 = Random(0x20000, 3), oki1 = Random(0x20000, 4);
  Serve(0, {even, odd});
  Serve(2, g);
  Serve(6, {sound, oki0, oki1});
  ASSERT_TRUE(zvtest::SelectDriver("tcps1"));
  ASSERT_EQ(EmuDrvInit(), 0);
  ExpectProgram();
  EXPECT_TRUE(Zero(pCpsProgram + 0x800, 0x100000 - 0x800));
  ASSERT_EQ(pCpsStars, pCpsGfx + 0x400000);
  EXPECT_TRUE(std::equal(stars.begin(), stars.end(), pCpsStars));
  // The tiles as the ROMs hold them, star bytes included.
  EXPECT_EQ(zvtest::CpsGfxEncodeWide4(std::span<const uint8_t>(pCpsGfx, 0x40000)), g);
  EXPECT_TRUE(Zero(pCpsGfx + 0x40000, 0x400000 - 0x40000));
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), pCpsSoundProgram));
  EXPECT_TRUE(std::equal(oki0.begin(), oki0.end(), pCpsOkiSamples));
  EXPECT_TRUE(std::equal(oki1.begin(), oki1.end(), pCpsOkiSamples + 0x20000));
  EXPECT_EQ(nCpsStarEnableMask[0], 0x30);
  EXPECT_EQ(nCpsPenMaskReg[3], 0x6E);
  EXPECT_EQ(nCpsGfxAddrMask, 0x7FFFFF);
  EXPECT_EQ(bCpsQuirkForgottn, 1);
}

TEST_F(CpsTestSets, Cps1WithoutSampleRoms) {
  const std::vector<uint8_t> wide = Random(0x20000, 5), narrow = Random(0x20000, 6);
  Serve(0, {main});
  // The wide ROMs take indexes 1 to 4 and the eight narrow ones 5 to 12, which leaves 13 for the
  // sound program. The narrow tiles are expected from 0x200000 on.
  Serve(1, zvtest::CpsGfxEncodeWide4(wide));
  Serve(5, zvtest::CpsGfxEncodeNarrow8(narrow));
  Serve(13, {sound});
  ASSERT_TRUE(zvtest::SelectDriver("tghouls"));
  ASSERT_EQ(EmuDrvInit(), 0);
  ExpectProgram();
  EXPECT_TRUE(std::equal(wide.begin(), wide.end(), pCpsGfx));
  EXPECT_TRUE(std::equal(narrow.begin(), narrow.end(), pCpsGfx + 0x200000));
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), pCpsSoundProgram));
  // No sample ROMs, yet the chip's whole window is the block's and zero.
  EXPECT_EQ(nCpsOkiSampleSize, 0);
  EXPECT_TRUE(Zero(pCpsOkiSamples, CpsOkiWindowSize));
}

TEST_F(CpsTestSets, Cps1WithTheEepromPort) {
  const std::vector<uint8_t> gfx = Random(0x400000, 7);
  const CpsRom oki = Random(0x40000, 8);
  Serve(0, {swapped});
  Serve(1, zvtest::CpsGfxEncodeSplit2(gfx));
  Serve(3, {sound, oki});
  ASSERT_TRUE(zvtest::SelectDriver("tpang3"));
  ASSERT_EQ(EmuDrvInit(), 0);
  ExpectProgram();
  EXPECT_TRUE(std::equal(gfx.begin(), gfx.end(), pCpsGfx));
  EXPECT_TRUE(std::equal(oki.begin(), oki.end(), pCpsOkiSamples));
  EXPECT_EQ(bCpsFastSoundIrq, 1) << "set after Alloc, it stays";
  EXPECT_EQ(bCpsEepromPort, 1);
}

TEST_F(CpsTestSets, QsoundCps1WithThe68000SoundImage) {
  const std::vector<uint8_t> gfx = Random(0x400000, 9);
  const CpsRom q0 = Random(0x80000, 10), q1 = Random(0x80000, 11);
  Serve(0, {even, odd});
  Serve(2, zvtest::CpsGfxEncodeQuarters(gfx));
  Serve(4, {sound, q0, q1});
  ASSERT_TRUE(zvtest::SelectDriver("tslam"));
  ASSERT_EQ(EmuDrvInit(), 0);
  ExpectProgram();
  EXPECT_TRUE(std::equal(gfx.begin(), gfx.end(), pCpsGfx));
  // The sound ROM is expected twice, once in the 68000 image and once in the sound program 0x80000
  // bytes further on.
  EXPECT_EQ(pCpsSoundProgram - pCpsSoundImage68k, 2 * 0x40000);
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), pCpsSoundImage68k));
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), pCpsSoundProgram));
  EXPECT_TRUE(std::equal(q0.begin(), q0.end(), pCpsQsndSamples));
  EXPECT_TRUE(std::equal(q1.begin(), q1.end(), pCpsQsndSamples + 0x80000));
  EXPECT_EQ(nCpsQsndSampleSize, 0x100000) << "the size the QSound chip reads";
  EXPECT_EQ(pCpsOkiSamples - pCpsQsndSamples, 0x100000);
}

TEST_F(CpsTestSets, Cps2) {
  const CpsRom program0 = Padded(swapped, 0x80000), program1 = Random(0x80000, 12);
  const CpsRom xorTable = Random(0x80000, 13);
  const std::vector<uint8_t> gfx = Random(0x400000, 14);
  const CpsRom q0 = Random(0x80000, 15), q1 = Random(0x80000, 16);
  Serve(0, {xorTable, program0, program1});
  Serve(3, zvtest::CpsGfxEncodeCps2(gfx));
  Serve(7, {sound, q0, q1});
  ASSERT_TRUE(zvtest::SelectDriver("tcps2"));
  ASSERT_EQ(EmuDrvInit(), 0);
  ExpectProgram();
  EXPECT_TRUE(std::equal(program1.begin(), program1.end(), pCpsProgram + 0x80000));
  // Opcodes are the program XORed byte by byte with the table, while the program region keeps the
  // plain bytes for data reads. Past the 0x800 bytes of the fixture program0 is zero, so the
  // opcodes there equal the table itself.
  for (std::size_t i = 0; i < 0x80000; ++i) {
    ASSERT_EQ(pCpsOpcodes[i], program0[i] ^ xorTable[i]) << i;
  }
  EXPECT_TRUE(std::equal(gfx.begin(), gfx.end(), pCpsGfx));
  EXPECT_TRUE(Zero(pCpsGfx + 0x400000, 0x400000));
  // The samples land with the bytes of each pair exchanged: region byte 0 is q0[1], and region
  // byte 0x80001 is q1[0]. The loop checks the even bytes of the first ROM's half and the odd
  // bytes of the second's.
  for (std::size_t i = 0; i < 0x80000; i += 2) {
    ASSERT_EQ(pCpsQsndSamples[i], q0[i + 1]);
    ASSERT_EQ(pCpsQsndSamples[0x80000 + i + 1], q1[i]);
  }
  EXPECT_EQ(nCpsScroll1GfxBase, 0x800000);
  EXPECT_EQ(nCpsCyclesPerFrame, 196666);
}

TEST_F(CpsTestSets, MissingProgramFailsTheInitAndTheExitStillFrees) {
  for (const EmuDriver* d : zvtest::CpsTestDrivers()) {
    SCOPED_TRACE(d->szShortName);
    ASSERT_TRUE(zvtest::SelectDriver(d->szShortName));
    EXPECT_EQ(EmuDrvInit(), 1);  // no ROM is served at all
    EXPECT_NE(pCpsGfx, nullptr) << "the block stays until the exit";
    // The failed init leaves its block allocated, so each pass must exit before the next set is
    // started.
    EXPECT_EQ(EmuDrvExit(), 0);
  }
}

TEST_F(CpsTestSets, MissingGraphicsAndSoundLeaveZerosAndTheSetStarts) {
  Serve(0, {even, odd});
  ASSERT_TRUE(zvtest::SelectDriver("tcps1"));
  ASSERT_EQ(EmuDrvInit(), 0);
  // The range covers 0x400000 bytes of tiles and the 8192 bytes of star data behind them.
  EXPECT_TRUE(Zero(pCpsGfx, 0x402000));
  EXPECT_EQ(std::memcmp(pCpsSoundProgram, CpsSoundStub, sizeof(CpsSoundStub)), 0)
      << "without a sound ROM the sound CPU keeps the stub";
  EXPECT_TRUE(Zero(pCpsOkiSamples, 0x40000));
}

TEST_F(CpsTestSets, ExitClearsWhatTheInitSet) {
  // Starting each set after every other leaves none of the other's values in force.
  Serve(0, {even, odd});
  for (const EmuDriver* d : zvtest::CpsTestDrivers()) {
    SCOPED_TRACE(d->szShortName);
    ASSERT_TRUE(zvtest::SelectDriver(d->szShortName));
    // The result is not checked: ROMs 0 and 1 hold the even and odd halves, which suit tcps1 but
    // not a set such as tcps2. The exit has to clear everything whether the init succeeded or not.
    EmuDrvInit();
    EXPECT_EQ(EmuDrvExit(), 0);
    EXPECT_EQ(pCpsGfx, nullptr);
    EXPECT_EQ(pCpsStars, nullptr);
    EXPECT_EQ(nCpsGfxSize + nCpsProgramSize + nCpsOpcodeSize + nCpsSoundProgramSize + nCpsOkiSampleSize +
                  nCpsQsndSampleSize,
              0);
    EXPECT_EQ(nCpsBoardGen + bCpsQsndBoard + bCpsQuirkSlammast + bCpsQuirkForgottn + bCpsQuirkGhouls +
                  bCpsEepromPort + bCpsFastSoundIrq,
              0);
    EXPECT_EQ(nCpsCyclesPerFrame, 0);
  }
}

// The assembled programs run from the regions they were loaded into.
uint8_t gSoundRam[0x800];
// 0xF008 lies outside the ranges mapped below, so the read reaches this handler, and the 0x5A it
// returns must turn up in the first byte of sound RAM.
uint8_t SoundRead(uint16_t a) { return a == 0xF008 ? 0x5A : 0; }

TEST_F(CpsTestSets, FixtureProgramsRunFromTheirRegions) {
  Serve(0, {even, odd});
  Serve(6, {sound});
  ASSERT_TRUE(zvtest::SelectDriver("tcps1"));
  ASSERT_EQ(EmuDrvInit(), 0);

  std::vector<uint8_t> work(0x10000);
  ASSERT_EQ(M68kInit(1), 0);
  M68kOpen(0);
  // The end address is inclusive, hence the size less one.
  M68kMap(pCpsProgram, 0, static_cast<uint32_t>(nCpsProgramSize) - 1, M68kMapRom);
  M68kMap(work.data(), 0xFF0000, 0xFFFFFF, M68kMapRam);
  // The reset comes after the mapping because the 68000 fetches its stack pointer and start
  // address from the vectors at address 0.
  M68kReset();
  M68kRun(1000);
  M68kSetIrq(2);
  M68kRun(100);
  M68kSetIrq(4);
  M68kRun(100);
  M68kClose();
  M68kExit();
  // Work RAM holds words in host order, low byte first: 0x34, 0x12 reads as 0x1234.
  auto word = [&](uint32_t a) { return static_cast<uint16_t>(work[a] | work[a + 1] << 8); };
  EXPECT_EQ(word(0), 0x1234);  // the long 0x12345678 at 0xFF0000, high word first
  EXPECT_EQ(word(2), 0x5678);
  EXPECT_GT(word(6), 0) << "idle passes";
  EXPECT_EQ(word(8), 1) << "level 2 interrupts";
  EXPECT_EQ(word(10), 1) << "level 4 interrupts";

  // The buffer is a global, so it is cleared to keep an earlier run's command byte or interrupt
  // count from satisfying the checks.
  std::memset(gSoundRam, 0, sizeof(gSoundRam));
  pZ80ReadHandler = SoundRead;
  Z80Init();
  // Data reads and opcode fetches are mapped separately, and both need the program here because
  // its code is not encrypted.
  Z80Map(0x0000, 0x7FFF, Z80MapRead, pCpsSoundProgram);
  Z80Map(0x0000, 0x7FFF, Z80MapFetch, pCpsSoundProgram);
  for (int type : Z80MapEveryType) Z80Map(0xD000, 0xD7FF, type, gSoundRam);
  Z80MapDone();
  Z80Reset();
  Z80Run(1000);
  // The line is raised, the CPU is run for 0 cycles, and the line is set to -1 before the longer
  // run. The handler's counter must then stand at exactly 1.
  Z80SetIrq(0xFF);
  Z80Run(0);
  Z80SetIrq(-1);
  Z80Run(100);
  Z80Exit();
  EXPECT_EQ(gSoundRam[0], 0x5A) << "the sound command copied";
  EXPECT_EQ(gSoundRam[1], 1) << "interrupts taken";
}

}  // namespace
