// The CPS1 sound board: sound CPU map and handlers, the periodic interrupt,
// the chips rendered piece by piece between interrupts, and the state areas.
#include "boards/cps/sound/psnd_board.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/sound/cps_sound_out.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/z80/z80.h"

int32_t nPsndIrqPeriod = 0;
uint8_t PsndCode = 0;
uint8_t PsndFade = 0;
int32_t bPsndChipsReady = 0;

namespace {

constexpr int kRamLen = 0x800;

int32_t nZExtra = 0;   // cycles run beyond the frame positions (negative: owed)
int32_t nIrqNext = 0;  // from the next slice's start to the next interrupt
int32_t nPsndZBank = 0;
uint8_t FmReg[256] = {};
uint8_t nFmSel = 0;
std::unique_ptr<uint8_t[]> pPsndZRam;
// The YM2151's left output (first half) and right output (second half) for
// the frame; grown to the frame's length when a render needs more.
std::vector<int16_t> pPsndFmBuffer;
int32_t nChipRate = 0;

int BankOffset(int nBank) {
  const int64_t base = 0x8000 + int64_t{nBank} * 0x4000;
  return base + 0x4000 <= nCpsSoundProgramSize ? static_cast<int>(base) : 0;
}

void MapBank() {
  uint8_t* p = pCpsSoundProgram + BankOffset(nPsndZBank);
  Z80Map(0x8000, 0xBFFF, Z80MapRead, p);
  Z80Map(0x8000, 0xBFFF, Z80MapFetch, p);
}

void SetBank(uint8_t nValue) {
  const int b = nValue & 0x0F;
  if (b == nPsndZBank) return;
  nPsndZBank = b;
  MapBank();
}

void WriteFmData(uint8_t nValue) {
  FmReg[nFmSel] = nValue;
  if (bPsndChipsReady) YM2151Write(0, nFmSel, nValue);
}

uint8_t FmStatus() { return bPsndChipsReady ? static_cast<uint8_t>(YM2151ReadStatus(0)) : 0; }

int PsndZ80Start() {
  if (nCpsSoundProgramSize < 0x8000 || !pCpsSoundProgram) return 1;
  pPsndZRam.reset(new (std::nothrow) uint8_t[kRamLen]());
  if (!pPsndZRam) return 1;

  if (bCpsQuirkKodb) {
    pZ80ReadHandler = PsndZ80ReadAlt;
    pZ80WriteHandler = PsndZ80WriteAlt;
  } else {
    pZ80ReadHandler = PsndZ80Read;
    pZ80WriteHandler = PsndZ80Write;
  }
  pZ80InHandler = nullptr;
  pZ80OutHandler = nullptr;
  Z80Init();
  uint8_t* prog = pCpsSoundProgram;
  Z80Map(0x0000, 0x7FFF, Z80MapRead, prog);
  Z80Map(0x0000, 0x7FFF, Z80MapFetch, prog);
  Z80Map(0xC000, 0xCFFF, Z80MapFetch, prog);
  for (int type : Z80MapEveryType) Z80Map(0xD000, 0xD7FF, type, pPsndZRam.get());
  Z80Map(0xD800, 0xFFFF, Z80MapFetch, prog);
  Z80Unmap(0xF000, 0xFFFF, Z80MapRead);
  Z80Unmap(0xF000, 0xFFFF, Z80MapWrite);
  Z80MapDone();
  nPsndZBank = 0;
  MapBank();
  return 0;
}

void PsndZ80Stop() {
  Z80Exit();
  pPsndZRam.reset();
}

int PsndZ80Run(int nCycles) { return nCycles > 0 ? Z80Run(nCycles) : 0; }

void PsndChipsStop() {
  bPsndChipsReady = 0;
  OKIM6295Exit(0);
  std::vector<int16_t>().swap(pPsndFmBuffer);
  YM2151Exit();
}

// With sound off the chips still run, at CpsSilentRate, so that their
// status reads do not depend on the audio setting.
int PsndChipsStart() {
  bPsndChipsReady = 0;
  nChipRate = CpsSoundChipRate();
  if (YM2151Init(1, PsndYM2151Clock, static_cast<unsigned>(nChipRate)) != 0) return 1;
  pOKIM6295SampleRom = pCpsOkiSamples;
  nOKIM6295SampleRomSize = static_cast<uint32_t>(std::max(nCpsOkiSampleSize, CpsOkiWindowSize));
  // The OKIM6295 steps towards the output rate it finds at its start.
  const int32_t nSavedRate = nEmuSoundRate;
  nEmuSoundRate = nChipRate;
  const int r = OKIM6295Init(0, bCpsQuirkForgottn ? 6061 : 7576, 21.5f, true);
  nEmuSoundRate = nSavedRate;
  if (r != 0) {
    PsndChipsStop();
    return 1;
  }
  bPsndChipsReady = 1;
  return 0;
}

bool GrowFmBuffer(int32_t nLen) {
  const auto need = 2 * static_cast<std::size_t>(nLen);
  if (pPsndFmBuffer.size() >= need) return true;
  try {
    pPsndFmBuffer.resize(need);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void PsndChipsRender(int a, int b) {
  if (!bPsndChipsReady || b <= a) return;
  const int32_t len = CpsSoundFrameLen(nChipRate);
  const int s = static_cast<int>(int64_t{a} * len >> 10);
  const int e = static_cast<int>(int64_t{b} * len >> 10);
  const int n = e - s;
  if (n <= 0 || !GrowFmBuffer(len)) return;
  int16_t* left = pPsndFmBuffer.data() + s;
  int16_t* right = pPsndFmBuffer.data() + len + s;
  int16_t* bufs[2] = {left, right};
  YM2151Render(0, bufs, n);
  int16_t* out = CpsSoundOut();
  if (out) {
    out += 2 * s;
    for (int i = 0; i < n; i++) {
      out[2 * i] = static_cast<int16_t>(left[i] >> 1);
      out[2 * i + 1] = static_cast<int16_t>(right[i] >> 1);
    }
  }
  OKIM6295Render(0, out, n);
}

void RunPiece(int a, int b) {
  const int wanted = (nPsndZ80Cycles * b >> 10) - (nPsndZ80Cycles * a >> 10) - nZExtra;
  const int ran = wanted > 0 ? PsndZ80Run(wanted) : 0;
  nZExtra = ran - wanted;
  PsndChipsRender(a, b);
}

}  // namespace

uint8_t PsndZ80Read(uint16_t nAddress) {
  switch (nAddress) {
    case 0xF001:
      return FmStatus();
    case 0xF002:
      return static_cast<uint8_t>(nOKIM6295Status[0]);
    case 0xF008:
      return PsndCode;
    case 0xF00A:
      return PsndFade;
    default:
      return 0;
  }
}

void PsndZ80Write(uint16_t nAddress, uint8_t nValue) {
  switch (nAddress) {
    case 0xF000:
      nFmSel = nValue;
      break;
    case 0xF001:
      WriteFmData(nValue);
      break;
    case 0xF002:
      OKIM6295Write(0, nValue);
      break;
    case 0xF004:
      SetBank(nValue);
      break;
    default:
      break;
  }
}

uint8_t PsndZ80ReadAlt(uint16_t nAddress) {
  switch (nAddress) {
    case 0xE001:
      return FmStatus();
    case 0xE400:
      return static_cast<uint8_t>(nOKIM6295Status[0]);
    case 0xE800:
      return PsndCode;
    default:
      return 0;
  }
}

void PsndZ80WriteAlt(uint16_t nAddress, uint8_t nValue) {
  switch (nAddress) {
    case 0xE000:
      nFmSel = nValue;
      break;
    case 0xE001:
      WriteFmData(nValue);
      break;
    case 0xE400:
      OKIM6295Write(0, nValue);
      break;
    default:
      break;
  }
}

int32_t PsndZBank() { return nPsndZBank; }
const uint8_t* PsndFmRegs() { return FmReg; }

int PsndBoardStart() {
  nPsndIrqPeriod = bCpsFastSoundIrq ? 122 : 245;
  if (PsndZ80Start() != 0) return 1;
  std::fill(std::begin(FmReg), std::end(FmReg), uint8_t{0});
  nFmSel = 0;
  PsndChipsStart();  // without sound the board runs with silent chips
  nZExtra = nIrqNext = 0;
  PsndCode = PsndFade = 0;
  return 0;
}

int PsndBoardStop() {
  nPsndIrqPeriod = 0;
  PsndChipsStop();
  PsndZ80Stop();
  return 0;
}

int PsndBoardRun(int nStart, int nEnd) {
  CpsSoundRunWithIrqs(nStart, nEnd, nPsndIrqPeriod, nIrqNext, RunPiece);
  return 0;
}

int PsndBoardScan(int nAction) {
  EmuScanVar(nZExtra, "nZExtra");
  EmuScanVar(nIrqNext, "nIrqNext");
  Z80Scan(nAction);
  OKIM6295Scan(0);
  EmuScanArea(FmReg, sizeof FmReg, "FmReg");
  EmuScanVar(nFmSel, "nFmSel");
  EmuScanVar(nPsndZBank, "nPsndZBank");
  if (pPsndZRam) EmuScanArea(pPsndZRam.get(), kRamLen, "PsndZRam");
  if (nAction & EmuScanWrite) {
    // A restored state is not trusted: the timing and the bank are brought
    // into the ranges the board itself gives them, then everything derived
    // from them is built again.
    nIrqNext = std::clamp(nIrqNext, 0, std::max(nPsndIrqPeriod, 0));
    nZExtra = std::clamp(nZExtra, -nPsndZ80Cycles, nPsndZ80Cycles);
    nPsndZBank &= 0x0F;
    if (pPsndZRam) MapBank();
    if (bPsndChipsReady) {
      for (int r = 0; r < 256; r++) YM2151Write(0, static_cast<unsigned>(r), FmReg[r]);
    }
  }
  // The chip's own state goes over the replayed registers.
  if (bPsndChipsReady) YM2151Scan(0, (nAction & (EmuScanRead | EmuScanWrite)) | EmuScanVolatile);
  EmuScanVar(PsndCode, "PsndCode");
  EmuScanVar(PsndFade, "PsndFade");
  return 0;
}
