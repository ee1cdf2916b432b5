// What every CPS1 and CPS Changer driver file shares: the board plan a set's
// init follows, the one init and exit that run a plan, and the descriptor
// values common to every set.
//
// A plan holds, in the order the init works: the board generation and region
// sizes with the set's flag, the program loads and their fix-ups, the
// graphics loads and star data, the CPS-B layout, the sound program (with the
// QSound-style boards' decoder) and the samples. A set's init is one line:
//
//   constexpr CpsSetPlan kPlanA = {...};
//   .pInit = CpsDrvInitOf<kPlanA>
#pragma once

#include <cstdint>
#include <span>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/render/cps_draw.h"
#include "core/emu.h"

// ---------------------------------------------------------------------------
// Load steps

enum class CpsProg : uint8_t {
  Pair,     // ROM i the even (high) bytes, i+1 the odd bytes from X on
  Word,     // a 16-bit ROM image, byte for byte at X
  Swapped,  // ROM i the odd bytes, i+1 the even bytes (a byte swap follows)
};

struct CpsProgLoad {
  CpsProg kind;
  uint32_t nAt;  // 68000 address
  int nRom;
};

constexpr CpsProgLoad CpsPair(uint32_t at, int rom) { return {CpsProg::Pair, at, rom}; }
constexpr CpsProgLoad CpsWord(uint32_t at, int rom) { return {CpsProg::Word, at, rom}; }
constexpr CpsProgLoad CpsSwapped(uint32_t at, int rom) { return {CpsProg::Swapped, at, rom}; }

enum class CpsFix : uint8_t {
  Swap,  // exchange the bytes of each word of nLen bytes from nAt
  Word,  // the 16-bit value at 68000 address nAt
  Byte,  // the byte at 68000 address nAt
};

struct CpsFixup {
  CpsFix kind;
  uint32_t nAt;
  uint32_t nValue;  // the value, or the length of a swap
};

constexpr CpsFixup CpsSwapFix(uint32_t at, uint32_t len) { return {CpsFix::Swap, at, len}; }
constexpr CpsFixup CpsPatch(uint32_t at, uint16_t value) { return {CpsFix::Word, at, value}; }
constexpr CpsFixup CpsPatchByte(uint32_t at, uint8_t value) { return {CpsFix::Byte, at, value}; }

enum class CpsGfx : uint8_t { Wide4, Narrow8, Split2, Quarters };

struct CpsGfxLoad {
  CpsGfx kind;
  uint32_t nAt;  // offset in the graphics region
  int nRom;
};

constexpr CpsGfxLoad CpsW4(uint32_t at, int rom) { return {CpsGfx::Wide4, at, rom}; }
constexpr CpsGfxLoad CpsN8(uint32_t at, int rom) { return {CpsGfx::Narrow8, at, rom}; }
constexpr CpsGfxLoad CpsS2(int rom) { return {CpsGfx::Split2, 0, rom}; }
constexpr CpsGfxLoad CpsQ(int rom) { return {CpsGfx::Quarters, 0, rom}; }

// ---------------------------------------------------------------------------
// CPS-B layout: a value of CpsKeep leaves what CpsEngineAlloc wrote (or, for
// the pen masks and code windows, what the exit left).

inline constexpr int32_t CpsKeep = -1;

struct CpsLayout {
  int32_t nLayer = CpsKeep;
  int32_t nEnable[3] = {CpsKeep, CpsKeep, CpsKeep};
  int32_t nStarEnable[2] = {CpsKeep, CpsKeep};
  int32_t nIdReg = CpsKeep;  // with nIdValue: high byte nCpsIdHigh, low byte nCpsIdLow
  int32_t nIdValue = 0;
  int32_t nMul[4] = {CpsKeep, CpsKeep, CpsKeep, CpsKeep};
  int32_t nPen[4] = {CpsKeep, CpsKeep, CpsKeep, CpsKeep};
  int32_t nGfxBase[3] = {CpsKeep, CpsKeep, CpsKeep};
  int32_t nScroll2Codes[2] = {CpsKeep, CpsKeep};
  int32_t nScroll3Codes[2] = {CpsKeep, CpsKeep};
};

// ---------------------------------------------------------------------------
// The plan of one board variant

struct CpsSetPlan {
  int32_t nGen = 1;
  int32_t nProgramSize = 0;
  int32_t nGfxSize = 0;
  int32_t nSoundSize = 0;
  int32_t nOkiSize = 0;
  int32_t nQsndSize = 0;
  int32_t* pFlag = nullptr;  // the set's quirk flag, set to 1 before Alloc
  std::span<const CpsProgLoad> program;
  std::span<const CpsFixup> fixups;  // applied in order once the program loaded
  std::span<const CpsGfxLoad> gfx;
  int nStarRom = -1;  // >= 0: star data at pCpsGfx + 0x400000 from ROMs n and n+2
  CpsLayout layout;
  int nSoundRom = -1;
  int (*pDecode)() = nullptr;  // the QSound-style boards' sound-program decoder
  bool bSoundImage68k = false; // the sound ROM again, undecoded, for the 68000
  int nSampleRom = -1;
  int nSampleCount = 0;  // OKIM6295 ROMs (1 or 2) or QSound ROMs of 512 KB
  bool bFastSoundIrq = false;
};

// Runs a plan: 0 when the machine is ready, 1 on failure (engine not
// allocated, a program ROM missing, a load or fix-up outside its region, the
// engine not started).
int CpsDrvInit(const CpsSetPlan& plan);
// Stops and frees the engine and puts every variable a CPS init may store
// back to its value between games, whatever the init got to. Always 0.
int CpsDrvExit();

template <const CpsSetPlan& Plan>
int CpsDrvInitOf() {
  return CpsDrvInit(Plan);
}

// The frame of the sf2ce family: the CPS1 frame at a lower 68000 clock.
int CpsFrameSf2ce();

// ---------------------------------------------------------------------------
// Descriptors

struct CpsSetText {
  const char* szShortName;
  const char* szFullName;
  const char* szParent;  // nullptr for a parent set
  const char* szDate;
  int32_t nPlayers;
};

struct CpsSetRoles {
  int (*pGetRomInfo)(EmuRomInfo*, unsigned);
  int (*pGetRomName)(char**, unsigned, int);
  int (*pGetInputInfo)(EmuInputInfo*, unsigned);
  int (*pGetDipInfo)(EmuDipInfo*, unsigned);
  int (*pInit)();
};

struct CpsSetKind {
  bool bVertical = false;
  bool bWorking = true;
  uint32_t nHardware = 0x01010000;
  const char* szComment = "";
  const char* szManufacturer = "Capcom";
  const char* szSystem = "CPS1";
  int (*pFrame)() = nullptr;  // CpsFrameCps1 unless given
};

constexpr EmuDriver CpsDriver(const CpsSetText& t, const CpsSetRoles& r, const CpsSetKind& k = {}) {
  return EmuDriver{t.szShortName,
                   t.szFullName,
                   k.szComment,
                   k.szManufacturer,
                   k.szSystem,
                   t.szDate,
                   t.szParent,
                   nullptr,
                   (k.bWorking ? EmuFlagWorking : 0u) | (k.bVertical ? EmuFlagVertical : 0u),
                   t.nPlayers,
                   k.nHardware,
                   nullptr,
                   r.pGetRomInfo,
                   r.pGetRomName,
                   r.pGetInputInfo,
                   r.pGetDipInfo,
                   r.pInit,
                   CpsDrvExit,
                   k.pFrame ? k.pFrame : CpsFrameCps1,
                   CpsRedrawFrame,
                   CpsScanState,
                   &bCpsRecalcPalette,
                   k.bVertical ? 224 : 384,
                   k.bVertical ? 384 : 224,
                   k.bVertical ? 3 : 4,
                   k.bVertical ? 4 : 3};
}
