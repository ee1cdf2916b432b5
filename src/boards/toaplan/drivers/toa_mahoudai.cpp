// Mahou Daisakusen: one GP9001 and the text layer; a Z80 plays a YM2151 and
// an OKIM6295 from its memory, and the 68000 reaches it through its RAM.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/drivers/toa_mahouboard.h"
#include "boards/toaplan/drivers/toa_z80snd.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
// Filled by Layout with pointers into Block. The unnamed namespace keeps it apart from the B of
// toa_shippumd.cpp.
ToaMahouBlock B;
ToaInputs In;
uint8_t bDrawReady = 0;

// In the member order of ToaMahouSizes: program, Z80 program, graphics, text graphics, samples.
constexpr ToaMahouSizes kSizes{0x80000, 0x10000, 0x200000, 0x8000, 0x40000};

void Layout(EmuBlockLayout& l) { ToaMahouLayout(l, kSizes, B); }

// ToaInstallBus takes its handlers as template arguments, which leaves no room for B and the input
// bytes; these wrappers add them.
uint32_t Read(uint32_t a, bool bWord) { return ToaMahouRead(B, In.Input, a, bWord); }
void Write(uint32_t a, uint32_t v, bool bWord) { ToaMahouWrite(B, a, v, bWord); }

void Z80Slice(int i) { ToaZ80RunTo(i, 4); }
void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 1); }

constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 2, false, true, ToaResetWithZ80, Z80Slice, Sound, nullptr, nullptr,
                             ToaMahoudaiRedraw};

}  // namespace

int ToaMahoudaiInit() {
  if (!ToaStartBlock(Block, Layout, true, kSizes.nGfx)) return 1;

  EmuLoadRom(B.Rom, 0, 1);
  ToaGfxRomsLoad(B.Gfx, 1, 2, kSizes.nGfx, 0);
  EmuLoadRom(B.TextGfx, 3, 1);
  EmuLoadRom(B.Z80Rom, 4, 1);
  EmuLoadRom(B.Samples, 5, 1);

  // Mapping and handler set-up act on the open CPU, so both stand between M68kOpen and M68kClose.
  M68kInit(1);
  M68kOpen(0);
  ToaMahouMap68k(B, kSizes.nRom);
  ToaInstallBus<Read, Write>(ToaZ80ResetHook);
  M68kClose();

  ToaStartOneChip(B.Gfx, B.Vram, B.Regs, 0, 0, false, 1);
  ToaStartText(B.TextGfx, B.TextRam, B.LineSelect, B.LineScroll, ToaTextScrollUnset);

  ToaZ80Start(B.Z80Rom, B.Z80Ram, ToaSoundBoardRead, ToaSoundBoardWrite, nullptr, nullptr);
  // Maps the first 0xC000 bytes of the 0x10000-byte Z80 ROM once per access type. The addresses
  // from 0xC000 up are left to ToaSoundBoardMapDone.
  for (int t : Z80MapRomTypes) Z80Map(0x0000, 0xBFFF, t, B.Z80Rom);
  ToaSoundBoardMapDone(B.Z80Ram);

  ToaStartPalette(B.PalRam, B.PalOut);
  ToaStartYmOki(3'375'000, B.Samples, kSizes.nSamples, 7'575);

  // Comes last because it is handed the reset function, which needs the 68000, the Z80 and the
  // sound chips started.
  return ToaStartDone(bDrawReady, ToaResetWithZ80);
}

// The values have to agree with what the start set up: an OKIM6295, a YM2151, a Z80 and the text
// layer. toa_kbash.cpp, with none of them, passes 0 and false.
int ToaMahoudaiExit() { return ToaExitBoard({1, true, true, true}, Block); }

int ToaMahoudaiFrame() { return ToaRunFrame(kFrame, In); }
int ToaMahoudaiRedraw() { return ToaRedraw(bDrawReady, true); }
int ToaMahoudaiScan(int nAction, int* pnMin) { return ToaMahouScan(nAction, pnMin, B, In.Input); }

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaMahouInputNames);

int ToaMahoudaiInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
