// Shippu Mahou Daisakusen (and Kingdom Grand Prix): the Mahou Daisakusen
// board with a larger program, a 512 KB sample ROM switched in halves by the
// 68000 and Z80 program above the sound chips.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/drivers/toa_mahouboard.h"
#include "boards/toaplan/drivers/toa_z80snd.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
ToaMahouBlock B;
ToaInputs In;
uint8_t bDrawReady = 0;

// Against toa_mahoudai.cpp the program, the graphics and the samples are each twice as large; the
// Z80 and text sizes are equal.
constexpr ToaMahouSizes kSizes{0x100000, 0x10000, 0x400000, 0x8000, 0x80000};

void Layout(EmuBlockLayout& l) { ToaMahouLayout(l, kSizes, B); }

uint32_t Read(uint32_t a, bool bWord) { return ToaMahouRead(B, In.Input, a, bWord); }

void Write(uint32_t a, uint32_t v, bool bWord) {
  // The bank register is caught before the shared handler, which has no case for it. Bit 4 picks
  // the half: 0x10 selects the samples from 0x40000, 0x0F those from 0.
  if (ToaBus(a) == (bWord ? 0x21C01Cu : 0x21C01Du)) {
    ToaOkiBank(0, B.Samples + (v & 0x10 ? 0x40000 : 0));
  } else {
    // Passes the address as it came, since ToaMahouWrite applies ToaBus itself.
    ToaMahouWrite(B, a, v, bWord);
  }
}

void Z80Slice(int i) { ToaZ80RunTo(i, 4); }
void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 1); }

constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 2, false, true, ToaResetWithZ80, Z80Slice, Sound, nullptr, nullptr,
                             ToaShippumdRedraw};

}  // namespace

int ToaShippumdInit() {
  if (!ToaStartBlock(Block, Layout, true, kSizes.nGfx)) return 1;

  // The program comes in two ROMs, and a failed load ends the start before any CPU or chip is set
  // up.
  if (ToaProgramRomsLoad(B.Rom, 0, 2) != 0) return 1;
  // Entries 0 and 1 are the program, so the graphics begin at 2 and the later files follow at 4, 5
  // and 6. These numbers have to follow the order of the set's ROM table.
  ToaGfxRomsLoad(B.Gfx, 2, 2, kSizes.nGfx, 0);
  EmuLoadRom(B.TextGfx, 4, 1);
  EmuLoadRom(B.Z80Rom, 5, 1);
  EmuLoadRom(B.Samples, 6, 1);

  M68kInit(1);
  M68kOpen(0);
  ToaMahouMap68k(B, kSizes.nRom);
  ToaInstallBus<Read, Write>(ToaZ80ResetHook);
  M68kClose();

  ToaStartOneChip(B.Gfx, B.Vram, B.Regs, 0, 0, true, 0);
  ToaStartText(B.TextGfx, B.TextRam, B.LineSelect, B.LineScroll, 0x2C);

  ToaZ80Start(B.Z80Rom, B.Z80Ram, ToaSoundBoardRead, ToaSoundBoardWrite, nullptr, nullptr);
  for (int t : Z80MapRomTypes) Z80Map(0x0000, 0xBFFF, t, B.Z80Rom);
  // The ROM's top 0x2000 bytes appear at their own offset. The gap from 0xC000 to 0xDFFF stays
  // free for ToaSoundBoardMapDone, which runs after both ROM maps.
  for (int t : Z80MapRomTypes) Z80Map(0xE000, 0xFFFF, t, B.Z80Rom + 0xE000);
  ToaSoundBoardMapDone(B.Z80Ram);

  ToaStartPalette(B.PalRam, B.PalOut);
  ToaStartYmOki(3'375'000, B.Samples, kSizes.nSamples, 7'575);

  return ToaStartDone(bDrawReady, ToaResetWithZ80);
}

int ToaShippumdExit() { return ToaExitBoard({1, true, true, true}, Block); }

int ToaShippumdFrame() { return ToaRunFrame(kFrame, In); }
int ToaShippumdRedraw() { return ToaRedraw(bDrawReady, true); }
int ToaShippumdScan(int nAction, int* pnMin) { return ToaMahouScan(nAction, pnMin, B, In.Input); }

// Has to be a constant expression, as it is the template argument of EmuKitInputInfo below. That
// works because In has static storage and so a fixed address.
constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaMahouInputNames);

int ToaShippumdInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
