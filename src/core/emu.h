// The emulation core's public face: the driver descriptor and its records,
// the shared variables through which the front-end hands the running driver
// its buffers and hooks, the driver interface, ROM loading and the state-area
// scan. Every call acts on the driver whose list index is in nEmuActiveDriver.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 8, "Zorvane targets 64-bit hosts");
static_assert(static_cast<uint16_t>(0x0102) == 0x0102 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "Zorvane targets little-endian hosts");

// ---------------------------------------------------------------------------
// Records

struct EmuRomInfo {
  char szName[16];  // NUL-terminated within the field, NUL-padded
  uint32_t nLen;
  uint32_t nCrc;   // CRC-32, 0 when not given
  uint32_t nType;  // EmuRom* bits; 0 = a record that is not loaded
};
static_assert(sizeof(EmuRomInfo) == 28);

inline constexpr uint32_t EmuRomGraphics = 0x01;
inline constexpr uint32_t EmuRomSound = 0x02;
inline constexpr uint32_t EmuRomEssential = 0x10;

struct EmuInputInfo {
  const char* szName;  // display name, e.g. "P1 Coin"
  uint8_t nType;       // EmuInput* kinds below
  uint8_t* pVal;       // the driver's input byte
  const char* szInfo;  // configuration name, e.g. "p1 coin"
};

inline constexpr uint8_t EmuInputDigital = 0;
inline constexpr uint8_t EmuInputAnalog = 1;
inline constexpr uint8_t EmuInputDip = 2;
inline constexpr uint8_t EmuInputConstant = 3;

struct EmuDipInfo {
  int32_t nInput;  // index of the DIP byte in the input list
  uint8_t nFlags;  // 0xFF default, 0xFE heading, 0x00 condition, else an option
  uint8_t nMask;
  uint8_t nSetting;
  uint8_t nSpare;
  const char* szText;
};

inline constexpr uint8_t EmuDipDefault = 0xFF;
inline constexpr uint8_t EmuDipHeading = 0xFE;
inline constexpr uint8_t EmuDipCondition = 0x00;
inline constexpr uint8_t EmuDipInvert = 0x80;
inline constexpr uint8_t EmuDipApplyConditions = 0x40;

// Applies a default, option or pulled-in condition record to its DIP byte.
constexpr uint8_t EmuDipApply(uint8_t nByte, const EmuDipInfo& dip) {
  return static_cast<uint8_t>((nByte & ~dip.nMask) | (dip.nSetting & dip.nMask));
}

struct EmuArea {
  void* pData;
  int32_t nLen;
  int32_t nAddress;  // always 0
  const char* szName;
};

// Scan action bits.
inline constexpr int EmuScanRead = 1;         // saving: areas are read out
inline constexpr int EmuScanWrite = 2;        // loading: areas are written
inline constexpr int EmuScanVolatile = 4;     // the running state
inline constexpr int EmuScanNonVolatile = 8;  // battery-backed contents

// ---------------------------------------------------------------------------
// The driver descriptor

struct EmuDriver {
  const char* szShortName;
  const char* szFullName;
  const char* szComment;
  const char* szManufacturer;
  const char* szSystem;
  const char* szDate;
  const char* szParent;
  const char* szBoardRom;
  uint32_t nFlags;
  int32_t nPlayers;
  uint32_t nHardwareCode;
  int (*pGetZipName)(char** out, unsigned n);
  int (*pGetRomInfo)(EmuRomInfo* out, unsigned index);
  int (*pGetRomName)(char** out, unsigned index, int alias);
  int (*pGetInputInfo)(EmuInputInfo* out, unsigned index);
  int (*pGetDipInfo)(EmuDipInfo* out, unsigned index);
  int (*pInit)();
  int (*pExit)();
  int (*pFrame)();
  int (*pRedraw)();
  int (*pAreaScan)(int nAction, int* pnMin);
  uint8_t* pbRecalcPalette;
  int32_t nWidth;
  int32_t nHeight;
  int32_t nAspectX;
  int32_t nAspectY;
};

// Text indices of EmuDrvGetText.
inline constexpr unsigned EmuTextShortName = 0;
inline constexpr unsigned EmuTextFullName = 1;
inline constexpr unsigned EmuTextComment = 2;
inline constexpr unsigned EmuTextManufacturer = 3;
inline constexpr unsigned EmuTextSystem = 4;
inline constexpr unsigned EmuTextDate = 5;
inline constexpr unsigned EmuTextParent = 6;
inline constexpr unsigned EmuTextBoardRom = 7;

// Driver flags.
inline constexpr uint32_t EmuFlagWorking = 0x01;
inline constexpr uint32_t EmuFlagVertical = 0x04;
inline constexpr uint32_t EmuFlagOrientMask = 0x06;
inline constexpr uint32_t EmuFlagBoardSet = 0x08;

// Hardware families (top byte of nHardwareCode).
inline constexpr uint32_t EmuHwMisc = 0;
inline constexpr uint32_t EmuHwCapcom = 1;
inline constexpr uint32_t EmuHwSega = 2;
inline constexpr uint32_t EmuHwToaplan = 4;
inline constexpr uint32_t EmuHwNeoGeo = 5;
inline constexpr uint32_t EmuHwCave = 6;

inline constexpr uint32_t EmuNoDriver = 0xFFFFFFFF;

// ---------------------------------------------------------------------------
// The driver list

// The short names of every set the program carries, in list order (ascending
// byte order of the full names). Built drivers join pEmuDriverList in this order.
inline constexpr std::size_t EmuListedDriverCount = 235;
extern const char* const EmuListedShortNames[EmuListedDriverCount];

// The descriptors of the drivers built so far, in list order, and their count.
// The driver list of the boards (boards/built_drivers.cpp, part of zv_emu) installs the program's
// list before main; without it the list is empty. Tests may point these at a
// list of their own before EmuLibInit.
extern const EmuDriver* const* pEmuDriverList;
extern uint32_t nEmuDriverListLen;

// ---------------------------------------------------------------------------
// Shared variables

extern uint32_t nEmuVersion;
extern uint32_t nEmuDriverCount;
extern uint32_t nEmuActiveDriver;
extern uint8_t bForce60Hz;
extern int32_t nEmuFrameRate;  // hundredths of a hertz
extern uint8_t* pEmuDraw;
extern int32_t nEmuPitch;
extern int32_t nEmuSoundRate;  // Hz, 0 = no sound
extern int32_t nEmuSoundLen;   // stereo samples per frame
extern int16_t* pEmuSoundOut;
extern int32_t nInterpolation;
extern uint8_t nEmuLayerMask;
extern uint8_t nEmuSpriteMask;
extern uint32_t (*pEmuColourHook)(int r, int g, int b);
extern int (*pEmuAreaHook)(EmuArea* pa);
extern int (*pEmuRomLoadHook)(uint8_t* dest, int* pnWrote, int index);
extern uint32_t nFrameCounter;
extern uint32_t nFramesRun;
extern uint32_t nFramesDrawn;
extern int32_t nVidBytesPerPixel;
extern int32_t nVidColourDepth;
extern int32_t nEmuMaxPlayers;

// ---------------------------------------------------------------------------
// Driver interface

int EmuLibInit();
int EmuLibExit();

// True when nEmuActiveDriver names a driver of the list.
bool EmuDrvSelected();

const char* EmuDrvGetText(unsigned index);
// True when a driver is selected and its short name is exactly name; for the
// few sets whose board differs from the rest of their driver file.
bool EmuDrvIsShortName(const char* name);
int EmuDrvGetZipName(char** out, int n);
int EmuDrvDefaultZipName(char** out, unsigned n);
int EmuDrvGetRomInfo(EmuRomInfo* out, int index);
int EmuDrvGetRomName(char** out, int index, int alias);
int EmuDrvGetInputInfo(EmuInputInfo* out, int index);
int EmuDrvGetDipInfo(EmuDipInfo* out, int index);
int EmuDrvGetVisibleSize(int* w, int* h);
int EmuDrvGetAspect(int* x, int* y);
uint32_t EmuDrvGetHardwareCode();
uint32_t EmuDrvGetFlags();
int EmuDrvIsWorking();
int EmuDrvInit();
int EmuDrvExit();
int EmuDrvSetFrameRate();
int EmuDrvFrame();
int EmuDrvRedraw();
int EmuDrvRecalcPalette();
int EmuClearScreen();
int EmuByteSwap(void* mem, int bytes);
uint32_t EmuDefaultColourHook(int r, int g, int b);

// ---------------------------------------------------------------------------
// ROM loading

int EmuLoadRom(uint8_t* dest, int index, int step);
int EmuXorLoadRom(uint8_t* dest, int index, int step);
int EmuLoadRomEx(uint8_t* dest, int index, int step, int bXor);

// ---------------------------------------------------------------------------
// State-area scan

int EmuAreaScan(int nAction, int* pnMin);
int EmuDefaultAreaHook(EmuArea* pa);

// Hands one area to pEmuAreaHook (the hook's result is ignored).
void EmuScanArea(void* pData, int32_t nLen, const char* szName);

// Hands a trivially copyable variable as an area named after it.
template <typename T>
void EmuScanVar(T& var, const char* szName) {
  EmuScanArea(&var, static_cast<int32_t>(sizeof(T)), szName);
}
