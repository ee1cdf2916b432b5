// The program with one test set in its driver list: "zvtest", one 4 KB ROM
// "zvtest.bin" whose first three bytes give the colour of the picture, with
// a white bar moving one column per frame across it. Its controls are player
// 1's coin, start, four directions and a button, and a DIP byte whose "Bar
// colour" setting turns the bar red (and a second setting whose texts hold
// Latin-1 letters, for the dialogs' glyphs); holding the button draws a black square
// in the top-left corner. Its state is the frame count (the bar's place) and
// the DIP byte; it sounds a square wave of 441 Hz. It obeys the core's layer
// and sprite masks in parts of its own (DrawMasked).
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/emu.h"
#include "interface/ui/app_media_sdl.h"
#include "interface/ui/leak_check.h"


namespace {

constexpr int kWidth = 320, kHeight = 224;
constexpr uint32_t kRomLen = 4096;
std::vector<uint8_t> rom;
int frames = 0;
uint8_t recalc = 0;

// The driver's input bytes: coin, start, up, down, left, right, button, DIP.
uint8_t inputs[8] = {};
constexpr int kButton = 6, kDip = 7;
constexpr uint8_t kDipDefault = 0x00;

const EmuInputInfo kInputs[] = {
    {"P1 Coin", EmuInputDigital, &inputs[0], "p1 coin"},    {"P1 Start", EmuInputDigital, &inputs[1], "p1 start"},
    {"P1 Up", EmuInputDigital, &inputs[2], "p1 up"},        {"P1 Down", EmuInputDigital, &inputs[3], "p1 down"},
    {"P1 Left", EmuInputDigital, &inputs[4], "p1 left"},    {"P1 Right", EmuInputDigital, &inputs[5], "p1 right"},
    {"P1 Button 1", EmuInputDigital, &inputs[6], "p1 fire 1"}, {"Dip A", EmuInputDip, &inputs[7], "dip"},
};

const EmuDipInfo kDips[] = {
    {kDip, 0xFF, 0xFF, kDipDefault, 0, nullptr},
    {0, 0xFE, 0, 2, 0, "Bar colour"},
    {kDip, 0x01, 0x01, 0x00, 0, "White"},
    {kDip, 0x01, 0x01, 0x01, 0, "Red"},
    // Single-byte (Latin-1) texts, as driver data holds them: e acute,
    // u umlaut and the multiplication sign between question marks.
    {0, 0xFE, 0, 2, 0, "Glyphs ?\xE9?\xFC?\xD7?"},
    {kDip, 0x01, 0x02, 0x00, 0, "?\xE9?\xFC?\xD7?"},
    {kDip, 0x01, 0x02, 0x02, 0, "None"},
};

int InputInfo(EmuInputInfo* out, unsigned index) {
  if (index >= std::size(kInputs)) return 1;
  if (out) *out = kInputs[index];
  return 0;
}

int DipInfo(EmuDipInfo* out, unsigned index) {
  if (index >= std::size(kDips)) return 1;
  if (out) *out = kDips[index];
  return 0;
}

uint32_t RomCrc() {
  // The ROM's contents: the colour, then a counting pattern.
  std::vector<uint8_t> image(kRomLen);
  image[0] = 0x20, image[1] = 0xA0, image[2] = 0xE0;
  for (uint32_t i = 3; i < kRomLen; ++i) image[i] = static_cast<uint8_t>(i);
  return static_cast<uint32_t>(crc32(0, image.data(), kRomLen));
}

int RomInfo(EmuRomInfo* out, unsigned index) {
  if (index > 0) return 1;
  if (out) {
    out->nLen = kRomLen;
    out->nCrc = RomCrc();
    out->nType = EmuRomEssential;
  }
  return 0;
}

int RomName(char** out, unsigned index, int alias) {
  static char name[] = "zvtest.bin";
  if (index > 0 || alias > 0) return 1;
  *out = name;
  return 0;
}

int Init() {
  rom.assign(kRomLen, 0);
  frames = 0;
  std::memset(inputs, 0, sizeof inputs);
  inputs[kDip] = kDipDefault;
  return EmuLoadRom(rom.data(), 0, 1);
}

int Exit() {
  rom.clear();
  return 0;
}

void Put(int x, int y, uint32_t pixel) {
  std::memcpy(pEmuDraw + y * nEmuPitch + x * nVidBytesPerPixel, &pixel, static_cast<std::size_t>(nVidBytesPerPixel));
}

// The parts the core's masks switch off, as a board's layers and sprites:
// layer bits 1-3 each show a stripe at the right edge (black when off), and
// eight green squares down the left edge are sprites of priorities 1-8
// (hidden with their bit of nEmuSpriteMask, or all with layer bit 0). The
// moving bar stays in front of them.
constexpr int kStripeLeft = 296, kStripeWidth = 8;
constexpr int kSpriteLeft = 4, kSpriteTop = 40, kSpriteStep = 20, kSpriteSize = 8;

void DrawMasked(uint32_t colour, int bar) {
  const uint32_t black = pEmuColourHook(0, 0, 0);
  for (int layer = 1; layer <= 3; ++layer) {
    const uint32_t c = (nEmuLayerMask & (1 << layer)) ? colour : black;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = kStripeLeft + (layer - 1) * kStripeWidth; x < kStripeLeft + layer * kStripeWidth; ++x) {
        if (x != bar) Put(x, y, c);
      }
    }
  }
  if (!(nEmuLayerMask & 1)) return;
  const uint32_t green = pEmuColourHook(0, 255, 0);
  for (int p = 0; p < 8; ++p) {
    if (!(nEmuSpriteMask & (1 << p))) continue;
    for (int y = 0; y < kSpriteSize; ++y) {
      for (int x = kSpriteLeft; x < kSpriteLeft + kSpriteSize; ++x) {
        if (x != bar) Put(x, kSpriteTop + p * kSpriteStep + y, green);
      }
    }
  }
}

// Draws the picture of the current frame.
int Draw() {
  if (!pEmuDraw) return 0;
  const uint32_t colour = pEmuColourHook(rom[0], rom[1], rom[2]);
  const uint32_t bright = (inputs[kDip] & 1) ? pEmuColourHook(255, 0, 0) : pEmuColourHook(255, 255, 255);
  const uint32_t black = pEmuColourHook(0, 0, 0);
  const int bar = frames % kWidth;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Put(x, y, inputs[kButton] && x < 32 && y < 32 ? black : x == bar ? bright : colour);
    }
  }
  DrawMasked(colour, bar);
  return 0;
}

int Frame() {
  ++frames;
  if (pEmuSoundOut) {
    // 441 Hz: 100 samples a period at 44,100 Hz, whatever the length.
    for (int i = 0; i < nEmuSoundLen; ++i) {
      const int16_t v = ((static_cast<int64_t>(frames) * nEmuSoundLen + i) * 441 * 2 / std::max(nEmuSoundRate, 1)) & 1
                            ? 4000
                            : -4000;
      pEmuSoundOut[i * 2] = pEmuSoundOut[i * 2 + 1] = v;
    }
  }
  return Draw();
}

int Scan(int nAction, int* pnMin) {
  if (pnMin) *pnMin = 0x10000;
  if (nAction & EmuScanVolatile) {
    EmuScanVar(frames, "frames");
    EmuScanVar(inputs[kDip], "dip");
  }
  return 0;
}

const EmuDriver kTestSet = {"zvtest", "Zorvane Test Set", nullptr,   "Zorvane", "Test",  "2026",  nullptr,
                            nullptr,  EmuFlagWorking,    2,          0,         EmuDrvDefaultZipName, RomInfo,
                            RomName,  InputInfo,         DipInfo,    Init,      Exit,    Frame,   Draw,
                            Scan,     &recalc,           kWidth,     kHeight,   4,       3};
const EmuDriver* const kList[] = {&kTestSet, nullptr};

}  // namespace

int main(int argc, char** argv) {
  pEmuDriverList = kList;
  nEmuDriverListLen = 1;
  return UiProgramMain(argc, argv);
}
