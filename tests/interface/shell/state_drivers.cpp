/*
 * Simulates one tiny deterministic machine and wraps it in several drivers that differ in name,
 * flags, size, ROMs and what their scan offers. They all share the single static machine, so
 * starting a set wipes what the previous one left there. StateDrivers installs the list, Run
 * starts a set, and each Frame call lends its buffers to the driver, which mixes frame count,
 * inputs and memory into new memory and then draws and sounds from it. Equal memory and inputs
 * therefore give equal output, which lets tests compare states byte by byte.
 */
#include "state_drivers.h"

#include <zlib.h>

#include <cstring>

#include "interface/media/media_shell.h"

namespace zvshell {

int32_t nTestMinVersion = 0x20000;

namespace {

StateMachine machine;

int NoRom(EmuRomInfo*, unsigned) { return 1; }
int NoRomName(char**, unsigned, int) { return 1; }
int Inputs(EmuInputInfo* out, unsigned index) {
  static const EmuInputInfo inputs[TestInputCount] = {
      {"P1 Coin", EmuInputDigital, &machine.inputs[0], "p1 coin"},
      {"P1 Start", EmuInputDigital, &machine.inputs[1], "p1 start"},
      {"P1 Dial", EmuInputAnalog, &machine.inputs[2], "p1 dial"},
      {"Unused", EmuInputDigital, nullptr, "unused"},
      {"Dip A", EmuInputDip, &machine.inputs[3], "dip"},
  };
  if (index >= TestInputCount) return 1;
  if (out) *out = inputs[index];
  return 0;
}
int Init() {
  std::memset(&machine, 0, sizeof(machine));
  // A known pattern from 0 to 23 * 7 = 161, so a restored battery area can be told from cleared
  // memory.
  for (int i = 0; i < 24; ++i) machine.nvram[i] = static_cast<uint8_t>(i * 7);
  return 0;
}
int Exit() { return 0; }
int Frame() {
  ++machine.frames;
  uint32_t x = machine.frames * 2654435761u;
  // Each input has its own weight, so inputs[1] = 1 adds 81006 where inputs[0] = 1 adds 40503.
  // Unsigned overflow simply wraps.
  for (int i = 0; i < 4; ++i) x += machine.inputs[i] * (i + 1u) * 40503u;
  for (auto& b : machine.ram) {
    // The old byte feeds the generator, so a wrongly restored byte also disturbs the bytes after
    // it.
    x = x * 1103515245u + 12345u + b;
    b = static_cast<uint8_t>(x >> 16);
  }
  // Walks through the battery area one byte a frame: frame 1 touches nvram[1], frame 24 touches
  // nvram[0].
  machine.nvram[machine.frames % 24] ^= machine.ram[0];
  if (pEmuDraw) {
    for (int y = 0; y < 16; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pEmuDraw + y * nEmuPitch);
      // The 256 pixels outnumber the 200 bytes, so pixel 200 starts again at ram[0]. The factor
      // repeats the byte in three channels, giving a grey.
      for (int xx = 0; xx < 16; ++xx) row[xx] = machine.ram[(y * 16 + xx) % 200] * 0x010101u;
    }
  }
  if (pEmuSoundOut) {
    // The largest byte gives 255 << 6 = 16320, which fits a signed 16-bit sample.
    for (int i = 0; i < nEmuSoundLen * 2; ++i) pEmuSoundOut[i] = static_cast<int16_t>(machine.ram[i % 200] << 6);
  }
  return 0;
}
int Scan(int action, int* pnMin) {
  if (pnMin) *pnMin = nTestMinVersion;
  if (action & EmuScanNonVolatile) EmuScanArea(machine.nvram, sizeof(machine.nvram), "NVRAM");
  if (action & EmuScanVolatile) {
    EmuScanArea(machine.ram, sizeof(machine.ram), "RAM");
    EmuScanArea(machine.inputs, sizeof(machine.inputs), "Inputs");
    EmuScanVar(machine.frames, "frames");
  }
  return 0;
}
int ScanNothing(int, int* pnMin) {
  if (pnMin) *pnMin = nTestMinVersion;
  return 0;
}
// Masks the battery bit out, so Scan skips NVRAM but still reports the minimum version.
int ScanVolatileOnly(int action, int* pnMin) { return Scan(action & ~EmuScanNonVolatile, pnMin); }

EmuDriver Make(const char* name, int (*scan)(int, int*)) {
  EmuDriver d{};
  d.szShortName = name;
  d.szFullName = name;
  d.szSystem = "test";
  d.nFlags = EmuFlagWorking;
  d.nPlayers = 2;
  d.pGetRomInfo = NoRom;
  d.pGetRomName = NoRomName;
  d.pGetInputInfo = Inputs;
  d.pInit = Init;
  d.pExit = Exit;
  d.pFrame = Frame;
  d.pAreaScan = scan;
  d.nWidth = 16;
  d.nHeight = 16;
  d.nAspectX = 4;
  d.nAspectY = 3;
  return d;
}

const EmuDriver kAlpha = Make("alpha", Scan);
const EmuDriver kBeta = Make("beta", Scan);
const EmuDriver kLong = Make("abcdefghijklmnopqrstuvwxyz012345", Scan);
const EmuDriver kHollow = Make("hollow", ScanNothing);
const EmuDriver kVolatile = Make("volatile", ScanVolatileOnly);
EmuDriver MakeUpright() {
  EmuDriver d = Make("upright", Scan);
  d.nFlags = EmuFlagWorking | EmuFlagVertical;
  d.nWidth = 20;
  d.nHeight = 12;
  return d;
}
const EmuDriver kUpright = MakeUpright();

uint8_t gammaBank[GammaBankLen];
int GammaRomInfo(EmuRomInfo* out, unsigned index) {
  if (index > 0) return 1;
  if (out) {
    *out = EmuRomInfo{"gamma.bin", 64, 0, EmuRomEssential};
    const std::vector<uint8_t> rom = GammaRom();
    // Computed from the same bytes GammaRom returns, so the entry and the ROM contents cannot
    // drift apart.
    out->nCrc = static_cast<uint32_t>(crc32(0, rom.data(), static_cast<uInt>(rom.size())));
  }
  return 0;
}
int GammaRomName(char** out, unsigned index, int alias) {
  static char name[] = "gamma.bin";
  if (index > 0 || alias != 0) return 1;
  *out = name;
  return 0;
}
int GammaInit() {
  Init();
  std::memset(gammaBank, 0, sizeof(gammaBank));
  std::vector<uint8_t> rom(64);
  if (EmuLoadRom(rom.data(), 0, 1) != 0) return 1;
  // Keeps the first 16 of the 64 loaded bytes, 0xA0 to 0xCD in steps of 3.
  std::memcpy(gammaBank, rom.data(), sizeof(gammaBank));
  return 0;
}
int GammaScan(int action, int* pnMin) {
  Scan(action, pnMin);
  if (action & EmuScanVolatile) EmuScanArea(gammaBank, sizeof(gammaBank), "Bank");
  return 0;
}
EmuDriver MakeGamma() {
  EmuDriver d = Make("gamma", GammaScan);
  d.szFullName = "Gamma Game";
  d.pGetRomInfo = GammaRomInfo;
  d.pGetRomName = GammaRomName;
  d.pInit = GammaInit;
  return d;
}
const EmuDriver kGamma = MakeGamma();

}  // namespace

StateMachine& TestMachine() { return machine; }

std::vector<uint8_t> GammaRom() {
  std::vector<uint8_t> rom(64);
  // Wraps at a byte: i = 32 gives 0xA0 + 96 = 256, stored as 0.
  for (std::size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(0xA0 + i * 3);
  return rom;
}
uint8_t* GammaBank() { return gammaBank; }

StateDrivers::StateDrivers()
    : scope_(std::make_unique<zvtest::DriverListScope>(
          std::vector<const EmuDriver*>{&kAlpha, &kBeta, &kLong, &kHollow, &kVolatile, &kUpright, &kGamma})) {
  nTestMinVersion = 0x20000;
  image.assign(16 * 16, 0);
  sound.assign(2 * 100, 0);
}

StateDrivers::~StateDrivers() {
  // Runs before scope_ is destroyed, so the set exits while its driver list is still installed.
  Stop();
  nTestMinVersion = 0x20000;
}

void StateDrivers::Run(const char* name) {
  Stop();
  zvtest::SelectDriver(name);
  EmuDrvInit();
  bGameLoaded = 1;
}

void StateDrivers::Stop() {
  // The flag makes a repeated Stop harmless, which Run and the destructor rely on.
  if (bGameLoaded) EmuDrvExit();
  bGameLoaded = 0;
  nEmuActiveDriver = EmuNoDriver;
}

void StateDrivers::Frame() {
  pEmuDraw = reinterpret_cast<uint8_t*>(image.data());
  nEmuPitch = 16 * 4;
  // 100 stereo pairs fill the 200 values the constructor gave sound.
  nEmuSoundLen = 100;
  pEmuSoundOut = sound.data();
  EmuDrvFrame();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
}

}  // namespace zvshell
