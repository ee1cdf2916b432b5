/*
 * Maps every star byte to a wrapped screen position from the latched scroll and writes its pixel
 * straight to the frame, without blending.
 */
#include "boards/cps/render/cps_stars.h"

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "core/emu.h"
#include "core/frame.h"

void CpsPutPixel(uint8_t* p, uint32_t colour) { EmuPutPixel(p, colour, nVidBytesPerPixel); }

int CpsStarDraw(int layer) {
  if (!pCpsStars || !pCpsPal || !pEmuDraw || !pCpsRegLatch[0] || layer < 0 || layer > 1) return 0;
  const int xs = static_cast<int16_t>(CpsLatchWord(0, 0x18 + 4 * layer));
  const int ys = static_cast<int16_t>(CpsLatchWord(0, 0x1A + 4 * layer));
  const uint8_t* stars = pCpsStars + 4096 * layer;
  // The pointer already includes the colour step, so frame 40 with set 1 reads entry 16 + 2.
  const uint32_t* colours = pCpsPal + 2048 + 512 * layer + ((nFrameCounter >> 4) & 15);
  const int bpp = nVidBytesPerPixel < 1 ? 1 : nVidBytesPerPixel;
  for (int i = 0; i < 4096; ++i) {
    const int b = stars[i];
    if (b == 0x0F) continue;
    // The AND also wraps negatives: byte 0x25 at i = 0x300 with xs = 40 gives 5 + 96 - 40 - 64 =
    // -3, hence 509, which is off screen.
    const int x = ((b & 31) + (i >> 8) * 32 - xs - 64) & 511;
    if (x >= 384) continue;
    const int y = ((i & 255) - ys - 16) & 255;
    if (y >= 224) continue;
    CpsPutPixel(pEmuDraw + static_cast<intptr_t>(y) * nEmuPitch + static_cast<intptr_t>(x) * bpp,
                colours[16 * (b >> 5)]);
  }
  return 0;
}
