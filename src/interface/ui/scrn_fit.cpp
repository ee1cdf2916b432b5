/*
 * Works out the picture's size first, then the window around it, centred in the work area. The
 * size comes either from the aspect ratios or from a whole zoom that is lowered until it fits. The
 * optional fitImage has the last word on the picture rectangle.
 */
#include "interface/ui/scrn_fit.h"

#include <algorithm>
#include <cstdint>

#include "interface/media/vid_modes.h"

namespace {

// Picks by the picture's longer side: 320 x 224 in a work area 1920 wide gives 4, an upright
// picture in one 1080 high gives 3.
int AutoZoom(int w, int h, int ww, int wh) {
  if (w >= h) return ww <= 640 ? 1 : ww <= 1152 ? 2 : ww <= 1600 ? 3 : 4;
  return wh <= 600 ? 1 : wh <= 960 ? 2 : wh <= 1280 ? 3 : 4;
}

}  // namespace

bool ScrnFitCompute(const ScrnFitInput& in, ScrnFitResult* out) {
  const int w = in.picW, h = in.picH;
  if (w <= 0 || h <= 0) return false;
  const int ww = in.workArea.Width(), wh = in.workArea.Height();
  // Output 2 starts from 9 and always takes the whole-zoom branch below, which lowers it to what
  // fits.
  int z = in.vidSelect == 2 ? 9 : in.windowSize != 0 ? in.windowSize : AutoZoom(w, h, ww, wh);
  int aw = ww - in.frameW, ah = wh - in.frameH;
  if (!in.menuBar && (in.scanlines || in.vidSelect == 2)) aw = ww, ah = wh;

  int64_t width = 0, height = 0;
  int64_t mx = 0, my = 0;
  VidMonitorAspect(in.monX, in.monY, ww, wh, &mx, &my);
  const int64_t ax = in.aspX, ay = in.aspY;
  if ((in.correctAspect || in.fullStretch) && in.vidSelect != 2) {
    // For a rotated upright picture the width is set by the zoom and the height follows; otherwise
    // the reverse.
    if (h > w && in.scanRotate) {
      width = std::min<int64_t>(aw, int64_t{z} * w);
      const int64_t div = int64_t{ww} * my * ax;
      height = std::min<int64_t>(ah, div ? width * mx * ay * wh / div : ah);
    } else {
      height = std::min<int64_t>(ah, int64_t{z} * h);
      const int64_t div = int64_t{wh} * mx * ay;
      // With room enough, zoom 3, height 224, a 4:3 picture and a 16:9 monitor of 1920 x 1080 give
      // 672 high and 896 wide. A zero divisor falls back to the full width.
      width = std::min<int64_t>(aw, div ? height * my * ax * ww / div : aw);
    }
  } else {
    // Very large zooms (the "largest size" setting) come down to what fits.
    z = static_cast<int>(std::min<int64_t>(z, std::max(aw / w, ah / h) + 1));
    while (z > 1 && (int64_t{z} * w > aw || int64_t{z} * h > ah)) --z;
    if (aw > z * w || ah > z * h) {
      width = int64_t{z} * w, height = int64_t{z} * h;
    } else {
      width = aw, height = ah;
    }
  }
  VidRect r{0, 0, static_cast<int32_t>(std::max<int64_t>(width, 0)), static_cast<int32_t>(std::max<int64_t>(height, 0))};
  if (in.fitImage) in.fitImage(&r, w, h);
  const int winW = r.Width() + in.frameW, winH = r.Height() + in.frameH;
  const int left = (in.workArea.left + in.workArea.right) / 2 - winW / 2;
  const int top = (in.workArea.top + in.workArea.bottom) / 2 - winH / 2;
  out->zoom = z;
  out->clientW = r.Width();
  out->clientH = r.Height();
  out->window = {left, top, left + winW, top + winH};
  return true;
}
