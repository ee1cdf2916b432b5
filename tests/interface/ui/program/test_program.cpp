// The program with one test set in its driver list: "zvtest", one 4 KB ROM
// "zvtest.bin" whose first three bytes give the colour of the picture, with
// a white bar moving one column per frame across it.
#include <zlib.h>

#include <cstring>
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
  return EmuLoadRom(rom.data(), 0, 1);
}

int Exit() {
  rom.clear();
  return 0;
}

void Put(int x, int y, uint32_t pixel) {
  std::memcpy(pEmuDraw + y * nEmuPitch + x * nVidBytesPerPixel, &pixel, static_cast<std::size_t>(nVidBytesPerPixel));
}

// Draws the picture of the current frame.
int Draw() {
  if (!pEmuDraw) return 0;
  const uint32_t colour = pEmuColourHook(rom[0], rom[1], rom[2]);
  const uint32_t white = pEmuColourHook(255, 255, 255);
  const int bar = frames % kWidth;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) Put(x, y, x == bar ? white : colour);
  }
  return 0;
}

int Frame() {
  ++frames;
  return Draw();
}

const EmuDriver kTestSet = {"zvtest", "Zorvane Test Set", nullptr,   "Zorvane", "Test",  "2026",  nullptr,
                            nullptr,  EmuFlagWorking,    2,          0,         EmuDrvDefaultZipName, RomInfo,
                            RomName,  nullptr,           nullptr,    Init,      Exit,    Frame,   Draw,
                            nullptr,  &recalc,           kWidth,     kHeight,   4,       3};
const EmuDriver* const kList[] = {&kTestSet, nullptr};

}  // namespace

int main(int argc, char** argv) {
  pEmuDriverList = kList;
  nEmuDriverListLen = 1;
  return UiProgramMain(argc, argv);
}
