// Palette conversion and the background fill.
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "core/emu.h"
#include "core/frame.h"

uint16_t* pToaPaletteRam = nullptr;
int32_t nToaPaletteSize = 0;
uint32_t* pToaPaletteOut = nullptr;
uint8_t bToaPaletteDirty = 0;

int ToaPaletteStart() { return 0; }
int ToaPaletteStop() { return 0; }

int ToaPaletteConvert() {
  if (pToaPaletteRam == nullptr || pToaPaletteOut == nullptr) return 0;
  for (int32_t i = 0; i < nToaPaletteSize; ++i) {
    const uint32_t w = pToaPaletteRam[i];
    // The shifts leave the higher fields in place, so this relies on EmuExpand5 using the low five
    // bits alone.
    pToaPaletteOut[i] = pEmuColourHook(EmuExpand5(w), EmuExpand5(w >> 5), EmuExpand5(w >> 10));
  }
  return 0;
}

int ToaScreenFill() {
  // Colour 0 is read from the converted table, so a palette change shows in the background only
  // after ToaPaletteConvert has run.
  if (pToaPaletteOut == nullptr) return 0;
  EmuFrameFill(pToaPaletteOut[0], bToaRotated ? 240 : 320, bToaRotated ? 320 : 240);
  return 0;
}
