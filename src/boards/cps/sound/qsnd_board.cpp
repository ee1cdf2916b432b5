// The QSound-style sound board: sound CPU map and handlers, the periodic
// interrupt, the chip rendered piece by piece, and the state areas.
#include "boards/cps/sound/qsnd_board.h"

#include <algorithm>

#include "boards/cps/cps_config.h"
#include "boards/cps/sound/cps_sound_out.h"
#include "core/emu.h"
#include "core/sound/qsound/qsound.h"
#include "cpu/z80/z80.h"

int32_t nQsndZ80Cycles = 0;

namespace {

int32_t nZExtra = 0;
int32_t nIrqNext = 0;
int32_t nQsndZBank = 0;
uint8_t nQsndDataHigh = 0;
uint8_t nQsndDataLow = 0;
bool bZ80Mapped = false;

// The program as the sound CPU reads it (the data image on QSound CPS1), the
// program as it fetches opcodes, and the length of the first.
uint8_t* DataImage() { return bCpsQsndBoard ? pCpsSoundProgram - nCpsSoundProgramSize / 2 : pCpsSoundProgram; }
int32_t ImageLen() { return bCpsQsndBoard ? nCpsSoundProgramSize / 2 : nCpsSoundProgramSize; }

void MapFetch(int nFirst, int nLast) {
  if (bCpsQsndBoard) {
    Z80MapSplitFetch(nFirst, nLast, Z80MapFetch, pCpsSoundProgram, DataImage());
  } else {
    Z80Map(nFirst, nLast, Z80MapFetch, pCpsSoundProgram);
  }
}

void QsndZ80Bank() {
  const int64_t base = 0x8000 + int64_t{nQsndZBank} * 0x4000;
  uint8_t* p = DataImage() + (base + 0x4000 <= ImageLen() ? base : 0);
  Z80Map(0x8000, 0xBFFF, Z80MapRead, p);
  Z80Map(0x8000, 0xBFFF, Z80MapFetch, p);
}

int QsndZ80Start() {
  if (nCpsSoundProgramSize < 0x8000 || !pCpsSoundProgram) return 1;
  // Both images of a QSound CPS1 program hold the whole 0x8000 bytes.
  if (ImageLen() < 0x8000) return 1;
  if (!pCpsZRamC0 || !pCpsZRamF0) return 1;
  pZ80ReadHandler = QsndZ80Read;
  pZ80WriteHandler = QsndZ80Write;
  pZ80InHandler = QsndZ80In;
  pZ80OutHandler = QsndZ80Out;
  Z80Init();
  Z80Map(0x0000, 0x7FFF, Z80MapRead, DataImage());
  MapFetch(0x0000, 0x7FFF);
  nQsndZBank = 0;
  QsndZ80Bank();
  for (int type : Z80MapEveryType) Z80Map(0xC000, 0xCFFF, type, pCpsZRamC0);
  Z80Unmap(0xD000, 0xEFFF, Z80MapRead);
  Z80Unmap(0xD000, 0xEFFF, Z80MapWrite);
  MapFetch(0xD000, 0xEFFF);
  for (int type : Z80MapEveryType) Z80Map(0xF000, 0xFFFF, type, pCpsZRamF0);
  Z80MapDone();
  bZ80Mapped = true;
  return 0;
}

void QsndZ80Stop() {
  Z80Exit();
  bZ80Mapped = false;
}

void QsndZ80Scan(int nAction) {
  Z80Scan(nAction);
  EmuScanVar(nQsndZBank, "nQsndZBank");
  if (nAction & EmuScanWrite) {
    nQsndZBank &= 0x0F;
    if (bZ80Mapped) QsndZ80Bank();
  }
}

void QsndBoardRender(int a, int b) {
  if (b <= a || nQSoundRate <= 0) return;
  const int32_t len = CpsSoundFrameLen(nQSoundRate);
  const int s = static_cast<int>(int64_t{a} * len >> 10);
  const int n = static_cast<int>(int64_t{b} * len >> 10) - s;
  if (n <= 0) return;
  int16_t* out = CpsSoundOut();
  QSoundRender(out ? out + 2 * s : nullptr, n);
}

void RunPiece(int a, int b) {
  const int wanted = (nQsndZ80Cycles * b >> 10) - (nQsndZ80Cycles * a >> 10) - nZExtra;
  const int ran = wanted > 0 ? Z80Run(wanted) : 0;
  nZExtra = ran - wanted;
  QsndBoardRender(a, b);
}

}  // namespace

uint8_t QsndZ80Read(uint16_t nAddress) { return nAddress == 0xD007 ? 0x80 : 0; }

void QsndZ80Write(uint16_t nAddress, uint8_t nValue) {
  switch (nAddress) {
    case 0xD000:
      nQsndDataHigh = nValue;
      break;
    case 0xD001:
      nQsndDataLow = nValue;
      break;
    case 0xD002:
      QSoundWrite(nValue, static_cast<unsigned>(nQsndDataHigh << 8 | nQsndDataLow));
      break;
    case 0xD003: {
      const int b = nValue & 0x0F;
      if (b != nQsndZBank) {
        nQsndZBank = b;
        QsndZ80Bank();
      }
      break;
    }
    default:
      break;
  }
}

uint8_t QsndZ80In(uint16_t) { return 0; }
void QsndZ80Out(uint16_t, uint8_t) {}

int32_t QsndZBank() { return nQsndZBank; }

// With sound off the chip still runs, at CpsSilentRate, so its channels end
// and loop the same whatever the audio setting.
int QsndBoardStart() {
  nQsndZ80Cycles = bCpsQsndBoard ? 100000 : 133333;
  if (QsndZ80Start() != 0) return 1;
  nZExtra = 0;
  nIrqNext = nQsndIrqPeriod;
  nQsndDataHigh = nQsndDataLow = 0;
  nQSoundRate = CpsSoundChipRate();
  QSoundReset();
  return 0;
}

int QsndBoardStop() {
  QSoundReset();
  nQSoundRate = 0;
  QSoundExit();
  QsndZ80Stop();
  return 0;
}

int QsndBoardRun(int nStart, int nEnd) {
  CpsSoundRunWithIrqs(nStart, nEnd, nQsndIrqPeriod, nIrqNext, RunPiece);
  return 0;
}

int QsndBoardScan(int nAction) {
  EmuScanVar(nZExtra, "nZExtra");
  EmuScanVar(nIrqNext, "nIrqNext");
  if (nAction & EmuScanWrite) {
    nIrqNext = std::clamp(nIrqNext, 0, nQsndIrqPeriod);
    nZExtra = std::clamp(nZExtra, -nQsndZ80Cycles, nQsndZ80Cycles);
  }
  QsndZ80Scan(nAction);
  QSoundScan(nAction);
  // The data bytes of a register write the sound CPU has begun: a state
  // taken between its data writes and its register write resumes it.
  EmuScanVar(nQsndDataHigh, "nQsndDataHigh");
  EmuScanVar(nQsndDataLow, "nQsndDataLow");
  return 0;
}
