/*
 * Puts the window into full screen and back, works out picture and mode sizes, and manages the
 * display's gamma ramp. VidSetDisplayMode settles on a size from the settings, the arcade
 * calculation or a search of the listed modes, then tries that mode and falls back to the
 * desktop's. The size it gets is kept in nVidModeWidth and nVidModeHeight, from which VidFitRect
 * later takes the screen's shape in exclusive display. The search shares its limits and best
 * result with VidModeEnumCallback through globals. The gamma functions work only between a
 * successful VidGammaRampInit and VidGammaRampExit.
 */
#include "interface/media/vid_modes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"

SDL_Window* hVidExclusiveWnd = nullptr;
int nVidModeWidth = 0, nVidModeHeight = 0;
int nVidWantWidth = 0, nVidWantHeight = 0, nVidBestWidth = VidModeNone, nVidBestHeight = VidModeNone;

namespace {

using Ramp = std::array<uint16_t, 768>;  // red, green, blue: 256 entries each

// Non-null means that a ramp has been saved and is to be restored; the other gamma functions do
// nothing without it.
SDL_Window* pGammaWnd = nullptr;
std::unique_ptr<Ramp> pRampSaved;
std::unique_ptr<Ramp> pRampNew;

void FailMode(int* w, int* h) {
  if (w) *w = 0;
  if (h) *h = 0;
}

// The driver's aspect, 4:3 when no game is loaded or the driver gives none.
void GameAspect(int64_t* ax, int64_t* ay) {
  int x = 0, y = 0;
  // Only positive values are taken, because the size formulas divide by ax and ay.
  if (bGameLoaded && EmuDrvGetAspect(&x, &y) == 0 && x > 0 && y > 0) {
    *ax = x;
    *ay = y;
  } else {
    *ax = 4;
    *ay = 3;
  }
}

// The desktop's mode on the display of window (the first display without
// one); false when SDL cannot say.
bool DesktopMode(SDL_Window* window, SDL_DisplayMode* mode) {
  // SDL gives a negative index on error, which std::max turns into the first display.
  const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  return SDL_GetDesktopDisplayMode(display, mode) == 0 && mode->w > 0 && mode->h > 0;
}

// Whether the display of window lists a mode of w x h (at any depth).
bool ModeListed(SDL_Window* window, int w, int h) {
  const int display = SDL_GetWindowDisplayIndex(window);
  // Unlike DesktopMode, a failed index is not replaced by display 0 here: the count becomes 0 and
  // no mode is found.
  const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
  for (int i = 0; i < count; i++) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w == w && m.h == h) return true;
  }
  return false;
}

int InForce(int width, int height, int* w, int* h) {
  nVidModeWidth = width;
  nVidModeHeight = height;
  if (w) *w = width;
  if (h) *h = height;
  return 0;
}

}  // namespace

int VidSetDisplayMode(int zoom, int depth, int* w, int* h) {
  // Set before anything is tried; the failure returns below clear it again, so after the call it
  // is non-null only when full screen was entered.
  hVidExclusiveWnd = hVidWnd;
  if (depth == 0) depth = nVidDepth;
  if (!hVidExclusiveWnd) return 1;

  int width = 0, height = 0;
  if (bVidArcaderes) {
    // When no size can be computed, width and height stay 0. That skips both attempts below and
    // ends in the warning.
    VidArcadeModeSize(&width, &height);
  } else if (zoom == 0) {
    width = nVidWidth;
    height = nVidHeight;
  } else {
    int gw = 0, gh = 0;
    EmuDrvGetVisibleSize(&gw, &gh);
    // The zoomed picture goes through the back-end's own fitting first, so the smallest acceptable
    // mode is the size really shown. For a 320x224 game at zoom 2 the rectangle starts as 640x448.
    VidRect r{0, 0, gw * zoom, gh * zoom};
    VidFitImage(&r, gw, gh);
    nVidWantWidth = r.Width();
    nVidWantHeight = r.Height();
    // VidModeNone is larger than real mode sizes, so the first acceptable mode replaces it.
    nVidBestWidth = nVidBestHeight = VidModeNone;
    const int display = SDL_GetWindowDisplayIndex(hVidExclusiveWnd);
    const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
    // Modes of the asked depth; a display that lists none at that depth
    // (most offer only the desktop's) is searched over all its modes.
    bool anyAtDepth = false;
    for (int pass = 0; pass < 2 && !anyAtDepth; pass++) {
      for (int i = 0; i < count; i++) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        const bool atDepth = VidSurfaceDepth(m.format) == depth;
        if (pass == 0 && !atDepth) continue;
        // Set because a mode of this depth is listed, not because it was taken. If the modes of
        // the asked depth are all too small, there is no second pass and the search fails.
        anyAtDepth = true;
        VidModeEnumCallback(m.w, m.h);
      }
    }
    if (nVidBestWidth == VidModeNone) {
      hVidExclusiveWnd = nullptr;
      MediaAlert("No appropriate display mode supported. Please adjust your full-screen settings.", 1);
      return 1;
    }
    width = nVidBestWidth;
    height = nVidBestHeight;
  }

  // A mode of its own only where the display offers one that differs from
  // the desktop's; otherwise the desktop's mode, the picture scaled into it.
  SDL_DisplayMode desktop{};
  const bool haveDesktop = DesktopMode(hVidExclusiveWnd, &desktop);
  const bool isDesktop = haveDesktop && desktop.w == width && desktop.h == height;
  if (width > 0 && height > 0 && !isDesktop && ModeListed(hVidExclusiveWnd, width, height)) {
    // A refresh rate of 0 leaves the rate open to SDL.
    SDL_DisplayMode mode{VidDepthFormat(depth), width, height, nVidRefresh, nullptr};
    if (SDL_SetWindowDisplayMode(hVidExclusiveWnd, &mode) == 0 &&
        SDL_SetWindowFullscreen(hVidExclusiveWnd, SDL_WINDOW_FULLSCREEN) == 0) {
      return InForce(width, height, w, h);
    }
    // The mode may have been set while the switch failed, so the window goes back to normal before
    // the desktop's mode is tried.
    SDL_SetWindowFullscreen(hVidExclusiveWnd, 0);
  }
  if (width > 0 && height > 0 && haveDesktop) {
    // The window covers the display by itself too: without a window manager
    // a window not yet shown keeps its own size when it goes full screen.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(hVidExclusiveWnd), 0), &bounds) == 0) {
      SDL_SetWindowPosition(hVidExclusiveWnd, bounds.x, bounds.y);
      SDL_SetWindowSize(hVidExclusiveWnd, bounds.w, bounds.h);
    }
    if (SDL_SetWindowFullscreen(hVidExclusiveWnd, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
      // The desktop's size is recorded here, not the one asked for, so the picture is fitted to
      // the screen that is really in use.
      return InForce(desktop.w, desktop.h, w, h);
    }
  }
  SDL_SetWindowFullscreen(hVidExclusiveWnd, 0);
  hVidExclusiveWnd = nullptr;
  char text[256];
  if (bVidArcaderes && width != 320 && height != 240) {
    std::snprintf(text, sizeof(text),
                  "Error setting \"%dx%dx%dbpp (%dHz)\" display mode\n\nThis is not a standard VGA resolution; "
                  "please make sure it is supported by your video card.",
                  width, height, depth, nVidRefresh);
  } else {
    std::snprintf(text, sizeof(text), "Error setting \"%dx%dx%dbpp (%dHz)\" display mode", width, height, depth,
                  nVidRefresh);
  }
  MediaAlert(text, 1);
  FailMode(w, h);
  return 1;
}

void VidModeEnumCallback(int w, int h) {
  // A mode smaller than the wanted size on either side would cut the picture.
  if (w < nVidWantWidth || h < nVidWantHeight) return;
  const bool acceptable = (w == 320 && h == 240) || (w == 400 && h == 300) || (w >= 512 && h >= 384);
  if (!acceptable) return;
  // Both sides must be smaller to replace the best so far. After 640x480, a 640x400 mode is not
  // taken because the widths are equal, so between such modes the listing order decides.
  if (w < nVidBestWidth && h < nVidBestHeight) {
    nVidBestWidth = w;
    nVidBestHeight = h;
  }
}

// Keeps one side at the game's own pixel count and extends the other until the game, shown pixel
// for pixel, has its proper aspect on the monitor. Also returns 0, with the outputs untouched,
// when the driver gives no visible size.
int VidArcadeModeSize(int* w, int* h) {
  if (!bGameLoaded) return 0;
  int gwi = 0, ghi = 0;
  EmuDrvGetVisibleSize(&gwi, &ghi);
  if (gwi <= 0 || ghi <= 0) return 0;
  // 64 bits, because the products of four factors below can pass the range of int.
  const int64_t gw = gwi, gh = ghi;
  int64_t ax, ay, mX, mY;
  GameAspect(&ax, &ay);
  SDL_DisplayMode desktop{};
  if (!DesktopMode(hVidWnd, &desktop)) desktop.w = 4, desktop.h = 3;
  VidMonitorAspect(nMonAspectX, nMonAspectY, desktop.w, desktop.h, &mX, &mY);
  int64_t width, height;
  if (static_cast<double>(mX) / mY > static_cast<double>(ax) / ay) {
    // The monitor is wider than the game, so columns are added. A 320x224 game of 4:3 on a 16:9
    // monitor needs 320 * 3 * 16 / (4 * 9) = 426 columns.
    width = (gw * gh * ay * mX) / (gh * ax * mY);
    height = gh;
  } else {
    width = gw;
    height = (gw * ax * gh * mY) / (ay * gw * mX);
  }
  if (width - gw <= 7) {
    // The width becomes a multiple of 8. Close to the game's width it is rounded up, since
    // rounding to the nearest could cut columns: 322 becomes 328, not 320.
    width = (width + 7) & ~int64_t{7};
  } else {
    // With more room to spare the nearest multiple will do: 426 becomes 430 with the low three
    // bits cleared, which is 424.
    width = (width + 4) & ~int64_t{7};
  }
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return 1;
}

// Picks a size W x H inside r by one of three rules (whole multiples without aspect correction,
// whole multiples for scanlines, or the largest fit of the right aspect) and centres it. Under
// full stretch, or for an empty image, r stays as it is.
int VidFitRect(VidRect* r, int w, int h, bool rotated) {
  if (bVidFullStretch || !r || w <= 0 || h <= 0) return 0;
  const int64_t rw = std::max(r->Width(), 0), rh = std::max(r->Height(), 0);
  int64_t ax, ay, mX, mY;
  GameAspect(&ax, &ay);
  int64_t sw, sh;
  if (bVidExclusive) {
    // The mode in force, which may be the desktop's rather than the one asked.
    sw = nVidModeWidth > 0 ? nVidModeWidth : nVidWidth;
    sh = nVidModeHeight > 0 ? nVidModeHeight : nVidHeight;
  } else {
    sw = rcWorkArea.Width();
    sh = rcWorkArea.Height();
  }
  if (sw <= 0 || sh <= 0) {  // no screen size known: square display pixels
    VidMonitorAspect(nMonAspectX, nMonAspectY, 4, 3, &mX, &mY);
    sw = mX;
    sh = mY;
  } else {
    VidMonitorAspect(nMonAspectX, nMonAspectY, sw, sh, &mX, &mY);
  }
  // How many whole copies of the image fit each way; 0 means the image is larger than the target
  // on that side.
  const int64_t mx = rw / w, my = rh / h;
  const bool tall = w < h;
  // Turns a height into the width that gives the game's aspect, allowing for pixels that are not
  // square. For 4:3 on a 1920x1080 screen of 16:9, a height of 1080 gives 1080 * 4 * 9 * 1920 / (3
  // * 16 * 1080) = 1440.
  auto Wof = [&](int64_t H) { return H * ax * mY * sw / (ay * mX * sh); };
  auto Hof = [&](int64_t W) { return W * ay * mX * sh / (ax * mY * sw); };
  // The two Tall helpers apply the pixel-shape factor the other way up. With square pixels mX * sh
  // equals mY * sw, and they agree with the plain ones.
  auto HofTall = [&](int64_t W) { return W * ay * mY * sw / (ax * mX * sh); };
  auto WofTall = [&](int64_t H) { return H * ax * mX * sh / (ay * mY * sw); };
  auto HeightOfFullWidth = [&] { return tall ? HofTall(rw) : Hof(rw); };

  int64_t W, H;
  if (!bVidCorrectAspect) {
    if (mx && my) {
      // The smaller multiple serves both sides, so pixels stay square blocks: 320x224 in 1920x1080
      // allows 6 and 4, and gives 1280x896.
      const int64_t m = std::min(mx, my);
      W = m * w;
      H = m * h;
    } else if (my) {
      W = rw;
      H = my * h * rw / w;
    } else if (mx) {
      W = mx * w * rh / h;
      H = rh;
    } else {
      W = rw;
      H = rh;
    }
  } else if (bVidScanlines && ((my > 1 && mx) || (my && mx > 1 && rotated))) {
    // Scanlines look even only when each game line covers the same number of screen lines, so one
    // side is held to a whole multiple and the other follows from the aspect.
    bool fitted = false;
    W = H = 0;
    if (tall && rotated) {
      // For a tall, rotated picture the multiple is counted along the width.
      int64_t k = mx;
      do {
        H = Hof(k * w);
        if (H <= rh) {
          W = k * w;
          fitted = true;
          break;
        }
      } while (--k >= 2);
      if (!fitted) {
        H = rh;
        W = WofTall(rh);
      }
    } else {
      // Tries the largest multiple first and steps down to 2; the body runs once even when my is
      // 1. With a 320x224 game of 4:3 in 1000x1000 square pixels, 4 needs a width of 1194 and
      // fails, while 3 gives 896x672.
      int64_t k = my;
      do {
        W = Wof(k * h);
        if (W <= rw) {
          H = k * h;
          fitted = true;
          break;
        }
      } while (--k >= 2);
      if (!fitted) {
        // No multiple fits, so evenness is given up and the full width is used.
        W = rw;
        H = HeightOfFullWidth();
      }
    }
  } else {
    // Full height is tried first; only when that would be too wide does the width set the size.
    W = Wof(rh);
    if (W <= rw) {
      H = rh;
    } else {
      W = rw;
      H = HeightOfFullWidth();
    }
  }
  // Widened before adding, so the sum of two 32-bit edges cannot overflow. A target of 0..1920
  // with W = 1440 gives left = 960 - 720 = 240 and right = 1680.
  const int64_t left = (int64_t{r->left} + r->right) / 2 - W / 2;
  const int64_t top = (int64_t{r->top} + r->bottom) / 2 - H / 2;
  r->left = static_cast<int32_t>(left);
  r->right = static_cast<int32_t>(left + W);
  r->top = static_cast<int32_t>(top);
  r->bottom = static_cast<int32_t>(top + H);
  return 0;
}

void VidMonitorAspect(int64_t monX, int64_t monY, int64_t sw, int64_t sh, int64_t* mx, int64_t* my) {
  const bool given = monX > 0 && monY > 0;
  *mx = given ? monX : sw;
  *my = given ? monY : sh;
}

uint32_t VidDepthFormat(int depth) {
  switch (depth) {
    case 15: return SDL_PIXELFORMAT_RGB555;
    case 16: return SDL_PIXELFORMAT_RGB565;
    case 24: return SDL_PIXELFORMAT_BGR24;  // 0x00RRGGBB stored lowest byte first
    default: return SDL_PIXELFORMAT_RGB888;
  }
}

int VidSurfaceDepth(uint32_t format) {
  // Packed YUV formats must go first: SDL reports 2 bytes a pixel for some of them, and they would
  // pass for 16-bit colour.
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format)) return 0;
  const int bytes = SDL_BYTESPERPIXEL(format);
  switch (bytes) {
    case 2: {
      int bpp = 0;
      Uint32 rm = 0, gm = 0, bm = 0, am = 0;
      if (!SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am)) return 0;
      // Both depths take 2 bytes and differ in green: five bits (mask 0x3E0) in 555, six (0x7E0)
      // in 565.
      return gm == 0x3E0 ? 15 : 16;
    }
    case 3: return 24;
    case 4: return 32;
    default: return 0;
  }
}

int VidGammaRampInit(SDL_Window* window) {
  pGammaWnd = nullptr;
  // Not needing a hardware ramp counts as success, and pGammaWnd stays null, so Apply and Exit
  // then do nothing.
  if (!bVidUseHardwareGamma || !bVidExclusive) return 0;
  if (!window) return 1;
  auto saved = std::make_unique<Ramp>();
  // The display's ramp has to be read before Apply changes it, or there would be nothing to put
  // back on exit.
  if (SDL_GetWindowGammaRamp(window, saved->data(), saved->data() + 256, saved->data() + 512) != 0) return 1;
  pGammaWnd = window;
  pRampSaved = std::move(saved);
  pRampNew = std::make_unique<Ramp>();
  VidGammaRampApply();
  return 0;
}

int VidGammaRampApply() {
  if (!pGammaWnd) return 0;
  // With bDoGamma off, the saved ramp is loaded, so switching gamma off at run time takes the
  // correction away again.
  const Ramp* ramp = pRampSaved.get();
  if (bDoGamma) {
    const double gamma = VidGammaValue();
    for (int i = 0; i < 256; i++) {
      // i / 255.0 runs from 0 to 1, so with a positive gamma entry 0 stays 0 and entry 255 stays
      // 65535; only the steps between them move.
      const auto v = static_cast<uint16_t>(static_cast<int>(65535.0 * std::pow(i / 255.0, gamma)));
      (*pRampNew)[i] = (*pRampNew)[256 + i] = (*pRampNew)[512 + i] = v;
    }
    ramp = pRampNew.get();
  }
  SDL_SetWindowGammaRamp(pGammaWnd, ramp->data(), ramp->data() + 256, ramp->data() + 512);
  return 0;
}

void VidGammaRampExit() {
  if (!pGammaWnd) return;
  if (pRampSaved) SDL_SetWindowGammaRamp(pGammaWnd, pRampSaved->data(), pRampSaved->data() + 256, pRampSaved->data() + 512);
  pRampSaved.reset();
  pRampNew.reset();
  // Clearing the window makes a second call do nothing.
  pGammaWnd = nullptr;
}

bool VidGammaRampActive() { return pGammaWnd != nullptr; }

void VidLeaveExclusive() {
  // Cleared even when no window holds full screen, so VidFitRect cannot use the size of a mode
  // that has ended.
  nVidModeWidth = nVidModeHeight = 0;
  if (!hVidExclusiveWnd) return;
  SDL_SetWindowFullscreen(hVidExclusiveWnd, 0);
  hVidExclusiveWnd = nullptr;
}
