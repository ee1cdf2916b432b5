// The frame loop, the 68000's timing views and the redraw the Toaplan
// driver files share.
#include "boards/toaplan/drivers/toa_driver.h"

#include <cstring>
#include <vector>

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

int32_t nToaCycleCount[2] = {};
int32_t nToaCycleTarget[2] = {};
int32_t nToaCycleSlice = 0;
uint8_t* pToaZ80Rom = nullptr;
uint8_t* pToaZ80Ram = nullptr;
int32_t nToaLastScanline = 0;
uint8_t bToaVBlank = 0;

namespace {

// Where the chips play when the front-end takes no sound: they run all the
// same, so their timers and state never depend on the audio setting.
std::vector<int16_t> Scratch;

}  // namespace

// ---------------------------------------------------------------------------
// Inputs

void ToaComposeInputs(ToaInputs& in, int nPlayers) {
  // Maps player index to composed byte: players 3 and 4 use bytes 6 and 7, because 3 to 5 hold the
  // DIP switches, which this function leaves untouched.
  const int nBytes[4] = {0, 1, 6, 7};
  for (int p = 0; p < nPlayers; ++p) in.Input[nBytes[p]] = 0;
  in.Input[2] = 0;
  for (int k = 0; k < 8; ++k) {
    for (int p = 0; p < nPlayers; ++p) in.Input[nBytes[p]] |= static_cast<uint8_t>((in.Joy[p][k] & 1) << k);
    in.Input[2] |= static_cast<uint8_t>((in.Button[k] & 1) << k);
  }
  for (int p = 0; p < nPlayers; ++p) {
    uint8_t& b = in.Input[nBytes[p]];
    // Opposite directions held together are both dropped and the other bits stay: 0x13 becomes
    // 0x10.
    if ((b & 0x03) == 0x03) b &= static_cast<uint8_t>(~0x03);
    if ((b & 0x0C) == 0x0C) b &= static_cast<uint8_t>(~0x0C);
  }
}

// ---------------------------------------------------------------------------
// The frame

namespace {

// The count is advanced after the run, so while the 68000 executes it still holds the position at
// the start of this run. ToaVBlankStatus and ToaScanlineWord rely on that and add the progress
// within the run themselves; the slice length has to be stored first for the latter.
int RunMain(int32_t nCycles) {
  nToaCycleSlice = nCycles;
  const int n = M68kRun(nCycles);
  nToaCycleCount[0] += n;
  return n;
}

}  // namespace

int ToaRunFrame(const ToaFrameDef& def, ToaInputs& in) {
  // The reset opens and closes the 68000 itself, so it has to come before the M68kOpen below.
  if (in.Reset) def.pReset();
  ToaComposeInputs(in, def.nPlayers);

  nToaCycleTarget[0] = ToaMainCycles;
  nToaCycleCount[0] = 0;
  if (def.bZ80) {
    nToaCycleTarget[1] = ToaZ80Cycles;
    nToaCycleCount[1] = 0;
  }
  bToaVBlank = 0;

  // A negative length counts as none. With a length but no output buffer, a board with sound
  // renders into Scratch, two 16-bit samples per position.
  const int32_t nLen = nEmuSoundLen > 0 ? nEmuSoundLen : 0;
  int16_t* pOut = pEmuSoundOut;
  if (def.pSound && !pOut && nLen > 0) {
    Scratch.resize(2 * static_cast<std::size_t>(nLen));
    pOut = Scratch.data();
  }
  // The division rounds down and the rest is rendered after the loop: 735 positions in 4 slices
  // give 183 each, leaving 3.
  const int32_t nPart = nLen / def.nSlices;
  int32_t nPos = 0;

  M68kOpen(0);
  for (int i = 1; i <= def.nSlices; ++i) {
    // Slice ends are absolute positions in the frame, so cycles run too many or too few in one
    // slice are made up in the next. The product is 64-bit because i x 266,666 passes the 32-bit
    // range from i = 8,054.
    const int32_t nNext = static_cast<int32_t>(static_cast<int64_t>(i) * ToaMainCycles / def.nSlices);
    // The first slice ending beyond the vertical-blank point is run in two parts. The comparison
    // is strict, so a slice ending exactly on the point leaves the event to the next one, and a
    // point at or past the frame's last cycle would not be reached.
    if (!bToaVBlank && nNext > def.nVBlank) {
      // An earlier slice may have overshot the point already; then there is nothing to run before
      // the event.
      if (nToaCycleCount[0] < def.nVBlank) RunMain(def.nVBlank - nToaCycleCount[0]);
      bToaVBlank = 1;
      // The sprites are latched before the interrupt is raised, so the latch sees sprite memory as
      // it was before the game's handler runs.
      GP9001LatchSprites();
      if (def.nIrqLevel) M68kSetIrq(def.nIrqLevel);
    }
    // With the program counter in this loop, the whole slice is counted as run without executing
    // it. This is limited to the time before vertical blank, since afterwards the 68000 must run
    // to take the interrupt.
    if (def.bIdleSkip && !bToaVBlank && M68kLive.nPc >= 0x94BC && M68kLive.nPc <= 0x94D0) {
      nToaCycleCount[0] += nNext - nToaCycleCount[0];
    } else {
      RunMain(nNext - nToaCycleCount[0]);
    }
    if (def.pZ80Slice) def.pZ80Slice(i);
    // Sound is rendered after both processors have run their share, so chip writes made in this
    // slice are heard from its own part of the buffer onwards.
    if (def.pSound && pOut) {
      def.pSound(pOut + 2 * nPos, nPart);
      nPos += nPart;
    }
  }
  if (def.pAfterSlices) def.pAfterSlices();
  M68kClose();

  if (def.pSound && pOut && nLen - nPos > 0) def.pSound(pOut + 2 * nPos, nLen - nPos);
  // A board without sound still owns its part of the output: silence.
  if (!def.pSound && pEmuSoundOut && nLen > 0) std::memset(pEmuSoundOut, 0, 4 * static_cast<std::size_t>(nLen));
  if (def.pAfterFrame) def.pAfterFrame();

  if (pEmuDraw) def.pRedraw();
  return 0;
}

void ToaZ80RunTo(int i, int nSlices) {
  // The target is absolute within the frame, so an overshoot is taken off the next share: with 4
  // slices, a first share that ran 16,670 cycles instead of 16,666 leaves 33,333 - 16,670 = 16,663
  // for the second. This needs the count reset each frame, which ToaRunFrame does when bZ80 is
  // set. RunMain sets the shared slice length again before the 68000 next runs.
  nToaCycleSlice = static_cast<int32_t>(static_cast<int64_t>(i) * ToaZ80Cycles / nSlices) - nToaCycleCount[1];
  nToaCycleCount[1] += Z80Run(nToaCycleSlice);
}

void ToaYmOkiRender(int16_t* pOut, int nLen, int nOkiChips) {
  if (nLen <= 0) return;
  // The buffer is filled here in either case, with the YM2151's output or with silence, because
  // the OKIM6295 chips add to what it holds.
  if (ToaYM2151Reserve(nLen) && YM2151Render(0, pToaYM2151Out, nLen) == 0) {
    for (int k = 0; k < nLen; ++k) {
      pOut[2 * k] = static_cast<int16_t>(pToaYM2151Out[0][k] >> 1);
      pOut[2 * k + 1] = static_cast<int16_t>(pToaYM2151Out[1][k] >> 1);
    }
  } else {
    std::memset(pOut, 0, 4 * static_cast<std::size_t>(nLen));
  }
  for (int c = 0; c < nOkiChips; ++c) OKIM6295Render(c, pOut, nLen);
}

// ---------------------------------------------------------------------------
// Timing views

uint32_t ToaVBlankStatus() {
  // The count covers the finished runs and M68kCyclesSoFar the current one, so the status can
  // change in the middle of a slice.
  const int32_t nPos = nToaCycleCount[0] + M68kCyclesSoFar();
  return nPos > 250'181 || nPos < 22'374 ? 1 : 0;
}

uint32_t ToaScanlineWord() {
  const int32_t nLine = (nToaCycleCount[0] + nToaCycleSlice - nM68000CyclesLeft) / ToaCyclesPerLine;
  const uint32_t nLow = static_cast<uint32_t>(nLine) & 0x1FF;
  if (nLine != nToaLastScanline) {
    nToaLastScanline = nLine;
    return 0x7E00 | nLow;
  }
  return 0xFE00 | nLow;
}

// ---------------------------------------------------------------------------
// GP9001 ports

void ToaPortAWrite(int nChip, uint32_t nOffset, uint32_t nValue) {
  switch (nOffset) {
    case 0x0:
      GP9001PortSetAddress(nChip, nValue);
      break;
    case 0x4:
    case 0x6:
      GP9001PortWrite(nChip, nValue);
      break;
    case 0x8:
      GP9001PortSetRegIndex(nChip, nValue);
      break;
    case 0xC:
      GP9001PortWriteReg(nChip, nValue);
      break;
    default:
      break;
  }
}

uint32_t ToaPortARead(int nChip, uint32_t nOffset) {
  // Offsets +4 and +6 differ on reads, where +6 goes through GP9001PortReadNext, while writes
  // treat them alike. Other offsets read 0.
  if (nOffset == 0x4) return GP9001PortRead(nChip);
  if (nOffset == 0x6) return GP9001PortReadNext(nChip);
  return 0;
}

void ToaPortBWrite(int nChip, uint32_t nOffset, uint32_t nValue) {
  switch (nOffset) {
    case 0x0:
      GP9001PortWriteReg(nChip, nValue);
      break;
    case 0x4:
      GP9001PortSetRegIndex(nChip, nValue);
      break;
    case 0x8:
    case 0xA:
      GP9001PortWrite(nChip, nValue);
      break;
    case 0xC:
      GP9001PortSetAddress(nChip, nValue);
      break;
    default:
      break;
  }
}

uint32_t ToaPortBRead(int nChip, uint32_t nOffset) {
  if (nOffset == 0x8) return GP9001PortRead(nChip);
  if (nOffset == 0xA) return GP9001PortReadNext(nChip);
  return 0;
}

// ---------------------------------------------------------------------------
// Redraw and state

int ToaRedraw(bool bDrawReady, bool bText) {
  ToaScreenFill();
  if (bDrawReady && pEmuDraw) {
    if (bToaRotated) {
      // A rotated picture starts at the left of row 319; a step in x goes up one row and a step in
      // y goes one pixel right. Picture point (x, y) therefore lands in row 319 - x, column y.
      pToaOrigin = pEmuDraw + 319 * static_cast<std::ptrdiff_t>(nEmuPitch);
      nToaStepX = -nEmuPitch;
      nToaStepY = nVidBytesPerPixel;
    } else {
      pToaOrigin = pEmuDraw;
      nToaStepX = nVidBytesPerPixel;
      nToaStepY = nEmuPitch;
    }
    GP9001Paint();
    if (bText) ToaTextPaint();
  }
  // Converted after painting, so this picture uses the colours of the previous conversion; moving
  // it before the paint would show palette changes one redraw earlier. It runs even when nothing
  // was painted.
  ToaPaletteConvert();
  return 0;
}

bool ToaScanBoard(int nAction, int* pnMin, int nMin, uint8_t* pRamStart, uint8_t* pRamEnd, const char* szName) {
  // The return value tells the board whether to add its own areas, which keeps them out of passes
  // without the volatile flag.
  if (!(nAction & EmuScanVolatile)) return false;
  if (pnMin) *pnMin = nMin;
  EmuScanArea(pRamStart, static_cast<int32_t>(pRamEnd - pRamStart), szName);
  // The next frame is drawn with the colours the last redraw converted,
  // which after a load are those of the loaded palette RAM.
  if (nAction & EmuScanWrite) ToaPaletteConvert();
  M68kScan(nAction & 3);
  return true;
}

// ---------------------------------------------------------------------------
// Init and exit steps

void ToaSetOffsets(int32_t nSpriteX, int32_t nSpriteY, bool bLayerX, int32_t nLag) {
  nGP9001SpriteXOffset = nSpriteX;
  nGP9001SpriteYOffset = nSpriteY;
  nGP9001SpriteLag = nLag;
  for (int l = 0; l < 3; ++l) {
    nGP9001LayerOffset[l][0] = bLayerX ? -470 - 2 * l : 0;
    nGP9001LayerOffset[l][1] = 0;
  }
}

void ToaSetChip(int nChip, uint8_t* pGfx, uint8_t* pVram, uint8_t* pRegs) {
  pGP9001Gfx[nChip] = pGfx;
  // The byte buffers are viewed as 16-bit words, so they need to be even-aligned.
  pGP9001Vram[nChip] = reinterpret_cast<uint16_t*>(pVram);
  pGP9001RegFile[nChip] = reinterpret_cast<uint16_t*>(pRegs);
  // Address and register index start from 0, so nothing selected in an earlier session carries
  // over.
  GP9001PortSetAddress(nChip, 0);
  GP9001PortSetRegIndex(nChip, 0);
}

void ToaStartPalette(uint8_t* pRam, uint8_t* pOut) {
  // Size and both pointers are in place before ToaPaletteStart. At 2 bytes an entry in RAM and 4
  // converted, pRam must hold 0x1000 bytes and pOut 0x2000.
  nToaPaletteSize = 0x800;
  pToaPaletteRam = reinterpret_cast<uint16_t*>(pRam);
  pToaPaletteOut = reinterpret_cast<uint32_t*>(pOut);
  ToaPaletteStart();
}

void ToaInstallHandlers(uint32_t (*pReadByte)(uint32_t), uint32_t (*pReadWord)(uint32_t),
                        void (*pWriteByte)(uint32_t, uint32_t), void (*pWriteWord)(uint32_t, uint32_t),
                        int (*pResetHook)()) {
  pM68kMap->pReadByte = pReadByte;
  pM68kMap->pReadWord = pReadWord;
  pM68kMap->pWriteByte = pWriteByte;
  pM68kMap->pWriteWord = pWriteWord;
  pM68kMap->pResetHook = pResetHook;
}

void ToaReset68k() {
  // Opens and closes the 68000 itself, so callers must not have it open.
  M68kOpen(0);
  M68kReset();
  M68kClose();
}

void ToaDropPointers() {
  pToaPaletteRam = nullptr;
  pToaPaletteOut = nullptr;
  // Both chips are cleared whatever the board uses, so one-chip boards need no case of their own.
  for (int c = 0; c < 2; ++c) {
    pGP9001Gfx[c] = nullptr;
    pGP9001Vram[c] = nullptr;
    pGP9001RegFile[c] = nullptr;
    pGP9001VramPort[c] = nullptr;
  }
  pToaTextGfx = nullptr;
  pToaTextRam = nullptr;
  pToaTextScrollRam = nullptr;
  pToaTextSelectRam = nullptr;
  pToaZ80Rom = nullptr;
  pToaZ80Ram = nullptr;
}

// ---------------------------------------------------------------------------
// Sound chips

void ToaYmSelect(uint32_t nValue) { ToaCurrentYM2151Register = nValue & 0xFF; }

void ToaYmData(uint32_t nValue) {
  // The register is the one last chosen by ToaYmSelect. The shadow copy and the chip are written
  // together, so the two stay in step.
  const uint32_t r = ToaCurrentYM2151Register & 0xFF;
  ToaYM2151Registers[r] = static_cast<uint8_t>(nValue);
  YM2151Write(0, r, nValue & 0xFF);
}

void ToaScanYM2151(int nAction) {
  ToaYM2151Scan(nAction);
  // Keeps just the read and write direction of the request and forces the volatile flag, so the
  // chip's running state is included whatever other areas were asked for.
  YM2151Scan(0, (nAction & (EmuScanRead | EmuScanWrite)) | EmuScanVolatile);
}

void ToaOkiBank(int nChip, uint8_t* pBase) {
  for (int i = 0; i < 4; ++i) {
    // Window 2, for example, takes its samples from pBase + 0x20000 and its phrase table piece
    // from pBase + 0x200.
    OKIM6295SampleData[nChip][i] = pBase + i * 0x10000;
    OKIM6295SampleInfo[nChip][i] = pBase + i * 0x100;
  }
}

void ToaOkiBankPair(int nChip, int i, uint8_t* pSamples, uint32_t nByte) {
  // The low nibble selects the bank for window i, the high one for window i + 1, so i may be at
  // most 2. With i = 2 and byte 0x52, window 2 uses bank 2 with its table at pSamples + 0x20200,
  // and window 3 uses bank 5 with its table at pSamples + 0x50300. The highest bank starts at
  // pSamples + 0xF0000, so the buffer has to reach as far as the banks a game can select.
  uint8_t* a = pSamples + (nByte & 0x0F) * 0x10000;
  uint8_t* b = pSamples + ((nByte >> 4) & 0x0F) * 0x10000;
  OKIM6295SampleData[nChip][i] = a;
  OKIM6295SampleInfo[nChip][i] = a + i * 0x100;
  OKIM6295SampleData[nChip][i + 1] = b;
  OKIM6295SampleInfo[nChip][i + 1] = b + (i + 1) * 0x100;
}

// ---------------------------------------------------------------------------
// Shared board steps

void ToaStartText(uint8_t* pGfx, uint8_t* pRam, uint8_t* pSelect, uint8_t* pScroll, int32_t nScroll) {
  pToaTextGfx = pGfx;
  pToaTextRam = reinterpret_cast<uint16_t*>(pRam);
  pToaTextSelectRam = reinterpret_cast<uint16_t*>(pSelect);
  pToaTextScrollRam = reinterpret_cast<uint16_t*>(pScroll);
  nToaTextScroll = nScroll;
  // Started last, once its graphics, RAM and scroll settings are in place.
  ToaTextStart();
}

void ToaStartYmOki(int32_t nYmClock, uint8_t* pSamples, uint32_t nSampleSize, int32_t nOkiRate) {
  ToaYM2151Start(nYmClock);
  // The sample ROM is set before the chip is started. Just chip 0 is started here; a board with
  // more OKIM6295 chips starts the others itself.
  pOKIM6295SampleRom = pSamples;
  nOKIM6295SampleRomSize = nSampleSize;
  OKIM6295Init(0, nOkiRate, 50.0f, true);
}

int ToaExitBoard(const ToaExitDef& def, std::unique_ptr<uint8_t[]>& block) {
  for (int c = def.nOkiChips - 1; c >= 0; --c) OKIM6295Exit(c);
  if (def.bYm) ToaYM2151Stop();
  ToaPaletteStop();
  GP9001Stop();
  if (def.bText) ToaTextStop();
  if (def.bZ80) ToaSoundCpuExit();
  M68kExit();
  // The parts are stopped while their memory still exists, then the pointers are dropped, and the
  // block is freed last. Freeing it earlier would leave the engines pointing at released memory.
  ToaDropPointers();
  if (def.nOkiChips > 0) {
    pOKIM6295SampleRom = nullptr;
    nOKIM6295SampleRomSize = 0;
  }
  block.reset();
  return 0;
}

int ToaStartDone(uint8_t& bDrawReady, void (*pReset)()) {
  bDrawReady = 1;
  pReset();
  return 0;
}

void ToaZ80Start(uint8_t* pRom, uint8_t* pRam, uint8_t (*pRead)(uint16_t), void (*pWrite)(uint16_t, uint8_t),
                 uint8_t (*pIn)(uint16_t), void (*pOut)(uint16_t, uint8_t)) {
  pToaZ80Rom = pRom;
  pToaZ80Ram = pRam;
  pZ80ReadHandler = pRead;
  pZ80WriteHandler = pWrite;
  pZ80InHandler = pIn;
  pZ80OutHandler = pOut;
  Z80Init();
}

void ToaResetWithZ80() {
  ToaReset68k();
  Z80Reset();
}

int ToaZ80ResetHook() {
  Z80Reset();
  return 0;
}

int ToaNoResetHook() { return 0; }

void ToaOpen68k(uint8_t* pRom, uint32_t nRomSize, uint8_t* pRam, uint32_t nRamBase, uint32_t nRamSize,
                uint8_t* pPalRam, uint32_t nPalBase) {
  // The end addresses given to M68kMap are inclusive, hence the - 1: RAM of 0x4000 bytes at
  // 0x100000 covers 0x100000 to 0x103FFF.
  M68kInit(1);
  M68kOpen(0);
  M68kMap(pRom, 0x000000, nRomSize - 1, M68kMapRom);
  M68kMap(pRam, nRamBase, nRamBase + nRamSize - 1, M68kMapRam);
  M68kMap(pPalRam, nPalBase, nPalBase + 0xFFF, M68kMapRam);
}

void ToaStartOneChip(uint8_t* pGfx, uint8_t* pVram, uint8_t* pRegs, int32_t nSpriteX, int32_t nSpriteY, bool bLayerX,
                     int32_t nLag) {
  ToaSetChip(0, pGfx, pVram, pRegs);
  ToaSetOffsets(nSpriteX, nSpriteY, bLayerX, nLag);
  GP9001Start(1);
}

uint32_t ToaMcuReply(uint32_t& nReply, bool bWord) {
  // The flipped value is stored back through the reference, so each read changes the board's
  // variable, and a board that saves its state has to include it.
  nReply ^= 0x55;
  return nReply & (bWord ? 0xFFFF : 0xFF);
}

void ToaMcuBufferWrite(uint8_t* pSndBuf, uint32_t a, uint32_t v) {
  // Two addresses share one buffer byte: 0x21E006 and 0x21E007 both go to index 3. Just the low 8
  // bits of the value are kept. The window is 8 KB, so indexes run to 0xFFF and the buffer needs
  // at least 0x1000 bytes; addresses outside it are ignored.
  if ((a & 0xFFE000) == 0x21E000) pSndBuf[(a & 0x1FFF) >> 1] = static_cast<uint8_t>(v);
}

void ToaMapMcu(uint8_t* pSndBuf, uint8_t* pMcuRam) {
  // Mapped for reading only, so reads come straight from the buffer while writes go to the board's
  // handler and on to ToaMcuBufferWrite, which packs them one byte a word.
  M68kMap(pSndBuf, 0x21E000, 0x21EFFF, M68kMapRom);
  M68kMap(pMcuRam, 0x21FC00, 0x21FFFF, M68kMapRam);
}
