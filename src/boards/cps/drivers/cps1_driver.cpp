// The init and exit every CPS1 and CPS Changer set runs, and the sf2ce frame.
#include "boards/cps/drivers/cps_files.h"

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_gfx_load.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/render/cps_draw.h"
#include "core/emu.h"
#include "core/sound/qsound/cps_qsound_seams.h"

namespace {

// Length of ROM index of the running driver, or 0 when it has none.
uint32_t RomLength(int index) {
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, index) != 0) return 0;
  return ri.nLen;
}

// True when a ROM of the running driver loaded with the given step from
// offset nAt stays inside a region of nSize bytes.
bool Fits(int index, uint32_t nAt, int step, int32_t nSize) {
  // The last byte written is nAt + (len - 1) * step: a 0x20000-byte ROM at offset 1 with step 2
  // ends at 0x3FFFF and just fits a 0x40000-byte region. A missing or empty ROM has length 0 and
  // never fits.
  const uint64_t len = RomLength(index);
  if (len == 0 || nSize <= 0) return false;
  const uint64_t last = nAt + (len - 1) * static_cast<uint64_t>(step);
  return last < static_cast<uint64_t>(nSize);
}

// Loads a ROM into a region, refusing one that would not fit: 0 when loaded.
int LoadInto(uint8_t* region, int32_t nSize, uint32_t nAt, int index, int step) {
  // The check comes before EmuLoadRom, so a refused ROM leaves the region untouched.
  if (!region || !Fits(index, nAt, step, nSize)) return 1;
  return EmuLoadRom(region + nAt, index, step);
}

// Program memory is in host 16-bit order, with even 68000 addresses at odd host bytes. Pair
// therefore puts its first ROM at nAt + 1 and the second at nAt; Swapped does the reverse. A
// failed first half skips the second and makes the result nonzero.
int LoadProgram(const CpsProgLoad& load) {
  const int32_t size = nCpsProgramSize;
  switch (load.kind) {
    case CpsProg::Pair:
      return LoadInto(pCpsProgram, size, load.nAt + 1, load.nRom, 2) ||
             LoadInto(pCpsProgram, size, load.nAt, load.nRom + 1, 2);
    case CpsProg::Swapped:
      return LoadInto(pCpsProgram, size, load.nAt, load.nRom, 2) ||
             LoadInto(pCpsProgram, size, load.nAt + 1, load.nRom + 1, 2);
    case CpsProg::Word:
      return LoadInto(pCpsProgram, size, load.nAt, load.nRom, 1);
  }
  return 1;
}

// The bytes of the program region a fix-up writes: [first, end).
bool FixupInside(const CpsFixup& fix) {
  uint64_t first = fix.nAt, end = 0;
  switch (fix.kind) {
    case CpsFix::Swap:
      // Swapping works on whole 16-bit words, so both offset and length must be even.
      if (fix.nValue % 2 != 0 || fix.nAt % 2 != 0) return false;
      end = first + fix.nValue;
      break;
    case CpsFix::Word:
      if (fix.nAt % 2 != 0 || fix.nValue > 0xFFFF) return false;
      end = first + 2;
      break;
    case CpsFix::Byte:
      if (fix.nValue > 0xFF) return false;
      // A byte fix-up gives a 68000 address, so address 0x100 is host byte 0x101; ApplyFixup uses
      // the same conversion.
      first = fix.nAt ^ 1;
      end = first + 1;
      break;
  }
  // Requiring end > first also rejects a swap of length 0. The sums are 64-bit, so a large offset
  // cannot wrap round and pass.
  return pCpsProgram && end > first && end <= static_cast<uint64_t>(nCpsProgramSize);
}

// Makes no checks of its own: call it only for a fix-up that FixupInside has accepted.
void ApplyFixup(const CpsFixup& fix) {
  switch (fix.kind) {
    case CpsFix::Swap:
      EmuByteSwap(pCpsProgram + fix.nAt, static_cast<int>(fix.nValue));
      break;
    case CpsFix::Word:
      // The low byte goes first, as host order needs: 0x4E71 is stored as 0x71, 0x4E, and the
      // 68000 reads 0x4E71 back.
      pCpsProgram[fix.nAt] = static_cast<uint8_t>(fix.nValue);
      pCpsProgram[fix.nAt + 1] = static_cast<uint8_t>(fix.nValue >> 8);
      break;
    case CpsFix::Byte:
      pCpsProgram[fix.nAt ^ 1] = static_cast<uint8_t>(fix.nValue);
      break;
  }
}

void LoadGfx(const CpsGfxLoad& load) {
  // A load that starts at or past the end of the region is skipped without failing the init.
  if (static_cast<int64_t>(load.nAt) >= CpsGfxRegionSize()) return;
  uint8_t* dest = pCpsGfx + load.nAt;
  switch (load.kind) {
    case CpsGfx::Wide4: CpsGfxLoadWide4(dest, load.nRom); break;
    case CpsGfx::Narrow8: CpsGfxLoadNarrow8(dest, load.nRom); break;
    case CpsGfx::Split2: CpsGfxLoadSplit2(dest, load.nRom); break;
    case CpsGfx::Quarters: CpsGfxLoadQuarters(dest, load.nRom); break;
  }
}

// CpsKeep marks a value the set does not give, so the variable keeps what it had.
void Store(int32_t& var, int32_t value) {
  if (value != CpsKeep) var = value;
}

void StoreLayout(const CpsLayout& l) {
  Store(nCpsLayerCtrlReg, l.nLayer);
  for (int i = 0; i < 3; ++i) Store(nCpsScrollEnableMask[i], l.nEnable[i]);
  for (int i = 0; i < 2; ++i) Store(nCpsStarEnableMask[i], l.nStarEnable[i]);
  // The register and its value go together: 0x0406 becomes high byte 0x04 and low byte 0x06, and
  // nIdValue is not looked at when the register is CpsKeep.
  if (l.nIdReg != CpsKeep) {
    nCpsIdReg = l.nIdReg;
    nCpsIdHigh = (l.nIdValue >> 8) & 0xFF;
    nCpsIdLow = l.nIdValue & 0xFF;
  }
  for (int i = 0; i < 4; ++i) Store(nCpsMulReg[i], l.nMul[i]);
  for (int i = 0; i < 4; ++i) Store(nCpsPenMaskReg[i], l.nPen[i]);
  Store(nCpsScroll1GfxBase, l.nGfxBase[0]);
  Store(nCpsScroll2GfxBase, l.nGfxBase[1]);
  Store(nCpsScroll3GfxBase, l.nGfxBase[2]);
  Store(nCpsScroll2CodeMin, l.nScroll2Codes[0]);
  Store(nCpsScroll2CodeMax, l.nScroll2Codes[1]);
  Store(nCpsScroll3CodeMin, l.nScroll3Codes[0]);
  Store(nCpsScroll3CodeMax, l.nScroll3Codes[1]);
}

void LoadSound(const CpsSetPlan& plan) {
  if (plan.nSoundRom >= 0) {
    LoadInto(pCpsSoundProgram, nCpsSoundProgramSize, 0, plan.nSoundRom, 1);
    if (plan.pDecode) plan.pDecode();
    // Loaded afresh from the ROM, not copied from the program pDecode has worked on. The region is
    // twice the program size because CpsMapMemory later spreads each byte over two.
    if (plan.bSoundImage68k) LoadInto(pCpsSoundImage68k, 2 * nCpsSoundProgramSize, 0, plan.nSoundRom, 1);
  }
  // Sample ROMs sit at fixed steps whatever their length: ROM 3 starts at 0x180000 for QSound and
  // at 0x60000 for the OKI chip.
  for (int j = 0; j < plan.nSampleCount; ++j) {
    if (plan.nQsndSize > 0) {
      LoadInto(pCpsQsndSamples, nCpsQsndSampleSize, static_cast<uint32_t>(j) * 0x80000, plan.nSampleRom + j, 1);
    } else {
      LoadInto(pCpsOkiSamples, nCpsOkiSampleSize, static_cast<uint32_t>(j) * 0x20000, plan.nSampleRom + j, 1);
    }
  }
}

}  // namespace

// The sizes come first because the loads and fix-ups are checked against them. Any return of 1
// leaves what was set up so far in place, for CpsDrvExit to undo.
int CpsDrvInit(const CpsSetPlan& plan) {
  nCpsBoardGen = plan.nGen;
  nCpsProgramSize = plan.nProgramSize;
  nCpsOpcodeSize = 0;
  nCpsGfxSize = plan.nGfxSize;
  nCpsSoundProgramSize = plan.nSoundSize;
  nCpsOkiSampleSize = plan.nOkiSize;
  nCpsQsndSampleSize = plan.nQsndSize;
  bCpsQsndBoard = plan.nQsndSize > 0 ? 1 : 0;
  if (plan.pFlag) *plan.pFlag = 1;

  if (CpsEngineAlloc() != 0) return 1;
  if (plan.nStarRom >= 0) {
    // The star data takes 0x2000 bytes at 0x400000 inside the graphics region, so pCpsStars owns
    // no memory.
    if (CpsGfxRegionSize() < 0x400000 + 0x2000) return 1;
    pCpsStars = pCpsGfx + 0x400000;
  }

  for (const CpsProgLoad& load : plan.program) {
    if (LoadProgram(load) != 0) return 1;
  }
  // Every fix-up is checked before the first one writes.
  for (const CpsFixup& fix : plan.fixups) {
    if (!FixupInside(fix)) return 1;
  }
  // Fix-ups follow all program loads, since a later load could overwrite them.
  for (const CpsFixup& fix : plan.fixups) ApplyFixup(fix);

  for (const CpsGfxLoad& load : plan.gfx) LoadGfx(load);
  if (plan.nStarRom >= 0) CpsStarLoad(pCpsStars, plan.nStarRom);

  StoreLayout(plan.layout);
  LoadSound(plan);
  if (plan.bFastSoundIrq) bCpsFastSoundIrq = 1;

  // Starting comes last: it spreads the sound image in place and resets the 68000, and both need
  // the ROM data loaded.
  return CpsEngineStart() != 0 ? 1 : 0;
}

int CpsDrvExit() {
  // The engine stops before CpsEngineFree, because the 68000's map points into the ROM regions.
  CpsEngineStop();
  // The range 0 to 0xFFFF lets every 16-bit tile code through, for sets whose layout gives no
  // limits.
  nCpsScroll2CodeMin = nCpsScroll3CodeMin = 0;
  nCpsScroll2CodeMax = nCpsScroll3CodeMax = 0xFFFF;
  CpsEngineFree();

  nCpsOkiSampleSize = nCpsQsndSampleSize = 0;
  nCpsSoundProgramSize = nCpsGfxSize = nCpsOpcodeSize = nCpsProgramSize = 0;
  nCpsBoardGen = 0;
  bCpsQsndBoard = 0;
  // The pen-mask registers have no engine default: a set that stores none
  // must not draw with the last set's.
  for (int32_t& pen : nCpsPenMaskReg) pen = 0;
  // CpsDrvInit sets the plan's flag but never clears the others, so these return to 0 here, before
  // the next game.
  for (int32_t* flag : {&bCpsEepromPort, &bCpsQuirkSf2Hack, &bCpsQuirkForgottn, &bCpsQuirkDinoh, &bCpsQuirkGhouls,
                        &bCpsQuirkKnights, &bCpsQuirkMercs, &bCpsQuirkMsword, &bCpsQuirkSf2jc, &bCpsQuirkQad,
                        &bCpsQuirkVarth, &bCpsQuirk3wonders, &bCpsQuirkKodb, &bCpsQuirkSlammast}) {
    *flag = 0;
  }
  return 0;
}
