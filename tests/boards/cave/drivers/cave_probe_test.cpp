// The probe program on every driver file: the video interrupt once a frame
// at the vertical-blank point of the last slice, the cause byte each file's
// handler reads, the input words, and the YMZ280B's sample-end interrupt
// raising level 1 once for each end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "boards/cave/cave_config.h"
#include "cave_run.h"
#include "cpu/m68000/m68k.h"

namespace {

using cavetest::Board;

struct ProbeCase {
  const char* set;
  int32_t cycles, vblank;  // a frame's 68000 cycles and the vertical-blank point
  uint32_t cause;          // the cause byte read with the video cause pending
  int soundIrqs;           // sample ends seen in ten frames
  uint16_t pressed[2];     // the input words' bits for P1 Up and P2 Button 1 (both in word 0 on guwange)
};

constexpr ProbeCase kCases[] = {
    {"ddonpach", 278'016, 265'728, 6, 3, {0x0001, 0x0010}},
    {"donpachi", 278'016, 265'728, 2, 0, {0x0001, 0x0010}},
    {"dfeveron", 284'572, 271'995, 2, 3, {0x0001, 0x0010}},
    {"esprade", 278'016, 265'728, 2, 3, {0x0001, 0x0010}},
    {"uopoko", 278'016, 265'728, 2, 3, {0x0001, 0x0010}},
    {"guwange", 278'016, 265'728, 2, 3, {0x2002, 0x0000}},
    {"sailormn", 278'016, 265'728, 2, 0, {0x0001, 0x0010}},
    {"agallet", 278'016, 265'728, 2, 0, {0x0001, 0x0010}},
};

constexpr int kPassCycles = 30;  // addq.l #1,(a0) and bra.s
constexpr int kSlack = 30;  // passes lost to the interrupt handlers

TEST(CaveProbe, InterruptsInputsAndSlicesOnEveryFile) {
  for (const ProbeCase& c : kCases) {
    SCOPED_TRACE(c.set);
    Board run(c.set);
    if (!run.ServeProbe()) GTEST_SKIP() << "the probe program was not built";
    ASSERT_EQ(run.Init(), 0);
    const uint32_t r = run.ProbeResults();

    run.Frames(1);
    const uint32_t before = Board::Read32(r + 4);
    run.Frames(1);
    const uint32_t atIrq = Board::Read32(r + 12);
    const uint32_t after = Board::Read32(r + 4);
    // The interrupt comes at the vertical-blank point, the frame ends at its
    // full count of cycles.
    EXPECT_LE(std::abs(static_cast<int>(atIrq - before) - c.vblank / kPassCycles), kSlack);
    EXPECT_LE(std::abs(static_cast<int>(after - before) - c.cycles / kPassCycles), kSlack);
    EXPECT_EQ(Board::Read8(r + 20), c.cause);

    // P1 Up and P2 Button 1 pressed, as the program reads them in its handler.
    EmuInputInfo up{}, fire{};
    ASSERT_EQ(EmuDrvGetInputInfo(&up, 2), 0);
    ASSERT_EQ(EmuDrvGetInputInfo(&fire, 15), 0);
    *up.pVal = *fire.pVal = 1;
    run.Frames(8);
    *up.pVal = *fire.pVal = 0;
    EXPECT_EQ(Board::Read32(r + 8), 10u);
    EXPECT_EQ(Board::Read32(r + 16), static_cast<uint32_t>(c.soundIrqs));
    EXPECT_EQ(~Board::Read16(r + 0) & 0xFFFF & ~0x0800u & ~0x0080u, c.pressed[0]);
    EXPECT_EQ(~Board::Read16(r + 2) & 0xFFFF & ~0x0800u & ~0x0080u, c.pressed[1]);
  }
}

// Without a sound buffer the chips run all the same: the sample ends still
// interrupt, so the game goes the same way with sound off.
TEST(CaveProbe, SoundChipsRunWithoutAnOutputBuffer) {
  Board run("ddonpach");
  if (!run.ServeProbe()) GTEST_SKIP() << "the probe program was not built";
  ASSERT_EQ(run.Init(), 0);
  run.Frames(10, false, false);
  EXPECT_EQ(Board::Read32(run.ProbeResults() + 16), 3u);
  EXPECT_EQ(Board::Read32(run.ProbeResults() + 8), 10u);
}

// The frame's four slices: only the last passes the vertical-blank point,
// where it stops to draw and raise the video cause before running on.
int nSlice;
int32_t* pDone;
int nDrawnSlice;
int32_t nDrawnAt;
int Record() {
  nDrawnSlice = nSlice;
  nDrawnAt = *pDone;
  return 0;
}

TEST(CaveFrame, DrawComesInsideTheLastSliceAtTheVerticalBlank) {
  for (const auto& [set, cycles, vblank] : {std::tuple{"ddonpach", 278'016, 265'728},
                                            std::tuple{"dfeveron", 284'572, 271'995}}) {
    SCOPED_TRACE(set);
    Board run(set);
    ASSERT_EQ(run.Init(), 0);
    int32_t done = 0;
    uint8_t vblankFlag = 0;
    pDone = &done;
    nDrawnSlice = 0;
    pEmuDraw = run.picture.data();
    M68kOpen(0);
    for (nSlice = 1; nSlice <= 4; ++nSlice) {
      CaveRunSlice(nSlice, cycles, vblank, done, Record, vblankFlag);
      EXPECT_EQ(vblankFlag, nSlice == 4);
    }
    M68kClose();
    pEmuDraw = nullptr;
    EXPECT_EQ(nDrawnSlice, 4);
    // Cut at the point, give or take the instruction that passed it.
    EXPECT_GE(nDrawnAt, vblank);
    EXPECT_LT(nDrawnAt, vblank + 40);
    EXPECT_GE(done, cycles);
    EXPECT_LT(done, cycles + 40);
    EXPECT_EQ(nCaveVideoIRQ, 0);
  }
}

}  // namespace
