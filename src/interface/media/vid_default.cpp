/*
 * Presents the game through SDL's 2D renderer, keeping its state in the file-wide d and handing
 * its entry points out as the VidBlitterDefault table. DefaultInit finds or makes a renderer, then
 * MakeImage sizes the buffers, the texture and the text canvas, in that order. After that
 * DefaultFrame lets the core draw into d.image and CopyImage carries the result through d.surface
 * to the texture, while DefaultPaint shows the texture, the text and the interface. DefaultExit
 * takes it down and also serves as the clean-up for a failed start.
 */
#include "interface/media/vid_default.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_copy.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"
#include "interface/media/vid_osd_imgui.h"
#include "interface/media/vid_overlay.h"

namespace {

struct Default {
  SDL_Renderer* renderer = nullptr;
  // True when MakeRenderer created the renderer itself; one found on the window belongs elsewhere
  // and must not be destroyed here.
  bool ownRenderer = false;
  bool backBuffer = false;  // fullscreen presenting in step with the display
  SDL_Texture* texture = nullptr;
  std::vector<uint8_t> image;    // what the core draws into
  std::vector<uint8_t> surface;  // the image surface's pixels
  int width = 0, height = 0;
  int imageWidth = 0, imageLines = 0, pitch = 0;
  int surfaceWidth = 0, surfaceHeight = 0, surfacePitch = 0;
  int depth = 0, bpp = 0;
  uint32_t halfMask = 0;
  bool vertical = false, rotScan = false, scanActive = false;
  int osdMode = 0;
  std::unique_ptr<VidImGuiCanvas> canvas;
} d;

// The window's client area below the menu bar.
VidRect ClientArea() {
  int w = 0, h = 0;
  if (d.renderer) SDL_GetRendererOutputSize(d.renderer, &w, &h);
  VidRect r{0, 0, w, h};
  // The menu bar covers the top of a window. The min keeps the height at zero or more when the
  // window is shorter than the bar.
  if (!bVidExclusive) r.top = std::min(r.bottom, r.top + nMenuBarHeight);
  return r;
}

VidRect FittedTarget() {
  VidRect r = ClientArea();
  if (!bVidFullStretch) VidFitRect(&r, d.width, d.height, bVidScanRotate != 0);
  return r;
}

int FreeImage() {
  // The overlay was given the canvas as a raw pointer, so it is closed before the canvas is
  // destroyed.
  VidOsdExit();
  d.canvas.reset();
  if (d.texture) SDL_DestroyTexture(d.texture);
  d.texture = nullptr;
  // The layer may still point at this buffer, and the comparison needs the buffer's address before
  // it is released.
  if (pVidLastFrame && pVidLastFrame == d.image.data()) pVidLastFrame = nullptr;
  d.image = {};
  d.surface = {};
  d.pitch = d.halfMask = 0;
  d.bpp = d.depth = d.imageWidth = d.imageLines = 0;
  d.surfaceWidth = d.surfaceHeight = d.surfacePitch = 0;
  d.scanActive = false;
  return 0;
}

int CopyImage() {
  if (!d.texture || d.image.empty()) return 1;
  VidCopyJob job;
  job.src = d.image.data();
  job.srcPitch = d.pitch;
  job.srcWidth = d.imageWidth;
  job.srcLines = d.imageLines;
  job.dst = d.surface.data();
  job.dstPitch = d.surfacePitch;
  job.bpp = d.bpp;
  job.halfMask = d.halfMask;
  job.scanActive = d.scanActive;
  job.scanHalf = bVidScanHalf != 0;
  job.rotScan = d.rotScan;
  job.vertical = d.vertical;
  VidCopyImage(job);
  return SDL_UpdateTexture(d.texture, nullptr, d.surface.data(), d.surfacePitch) == 0 ? 0 : 1;
}

int MakeImage() {
  if (!d.renderer || !bGameLoaded) return 1;
  if (EmuDrvGetVisibleSize(&d.width, &d.height) != 0 || d.width <= 0 || d.height <= 0) return 1;
  // A vertical game is drawn unturned: one shown at 224 x 320 gets a buffer of 320 x 224, and the
  // copy turns it.
  d.imageWidth = d.vertical ? d.height : d.width;
  d.imageLines = d.vertical ? d.width : d.height;
  d.rotScan = bVidScanRotate && d.width < d.height;

  const VidRect target = FittedTarget();
  d.scanActive = bVidScanlines != 0;
  // Scanlines need two target pixels for one game pixel in their direction: a 224-line game keeps
  // them from 448 target lines up and loses them at 447.
  if (d.rotScan ? target.Width() < 2 * d.width : target.Height() < 2 * d.height) d.scanActive = false;

  int depth = VidSurfaceDepth(SDL_GetWindowPixelFormat(hVidWnd));
  if (depth == 0) depth = 32;  // the renderer converts any texture it is given
  d.depth = depth;
  d.bpp = (depth + 7) / 8;
  d.halfMask = VidHalfMask(depth);
  VidSetSurfaceDepth(depth);

  // A setting that names no memory kind makes no image surface.
  if (nUseSysMemory > 1) return FreeImage(), 1;
  d.pitch = d.bpp * d.imageWidth;
  d.image.assign(static_cast<size_t>(d.pitch) * static_cast<size_t>(d.imageLines), 0);
  // Just one direction is doubled: with horizontal scanlines a 320 x 224 game gets a 320 x 448
  // surface.
  d.surfaceWidth = d.width * (d.scanActive && d.rotScan ? 2 : 1);
  d.surfaceHeight = d.height * (d.scanActive && !d.rotScan ? 2 : 1);
  d.surfacePitch = d.surfaceWidth * d.bpp;
  d.surface.assign(static_cast<size_t>(d.surfacePitch) * static_cast<size_t>(d.surfaceHeight), 0);
  d.texture = SDL_CreateTexture(d.renderer, VidDepthFormat(depth), SDL_TEXTUREACCESS_STREAMING, d.surfaceWidth,
                                d.surfaceHeight);
  if (!d.texture || SDL_UpdateTexture(d.texture, nullptr, d.surface.data(), d.surfacePitch) != 0) {
    FreeImage();
    return 1;
  }
  SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeNearest);

  d.osdMode = VidDefaultOsdMode(d.backBuffer, target.Width(), d.scanActive, d.rotScan);
  // The low four bits hold the size class; the mask drops the 16 or 32 flag, so mode 35 gives
  // class 3.
  d.canvas = VidImGuiCanvas::Create(d.renderer, VidChatFontHeight(d.osdMode & 0xF));
  if (!d.canvas) SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "No on-screen text: %s", SDL_GetError());
  VidOsdInit(d.canvas.get(), d.osdMode);
  return 0;
}

int DefaultExit() {
  VidGammaRampExit();
  VidLeaveExclusive();
  // The texture belongs to the renderer, so it has to go before the renderer is destroyed.
  FreeImage();
  if (d.renderer && d.ownRenderer) SDL_DestroyRenderer(d.renderer);
  d.renderer = nullptr;
  d.ownRenderer = false;
  d.backBuffer = false;
  return 0;
}

bool MakeRenderer(bool vsync) {
  if (SDL_Renderer* existing = SDL_GetRenderer(hVidWnd)) {  // the window already draws through one
    d.renderer = existing;
    d.ownRenderer = false;
    return true;
  }
  d.renderer = SDL_CreateRenderer(hVidWnd, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  d.ownRenderer = d.renderer != nullptr;
  return d.renderer != nullptr;
}

int DefaultInit() {
  hVidWnd = hMainWindow;
  if (!hVidWnd) return DefaultExit(), 1;
  d.renderer = nullptr;
  d.backBuffer = false;
  d.vertical = (EmuDrvGetFlags() & EmuFlagVertical) != 0;
  if (bVidExclusive) {
    if (VidSetDisplayMode(nScreenSize, 0, nullptr, nullptr) != 0) return DefaultExit(), 1;
    if (bVidTripleBuffer) {
      // MakeRenderer cannot apply vsync to a renderer the window already had, so a borrowed one
      // counts as a failure here and is picked up again by the plain attempt below.
      if (MakeRenderer(true) && d.ownRenderer) {
        d.backBuffer = true;
      } else {
        MediaAlert("Could not make Triple Buffer", 1);
        if (d.renderer && d.ownRenderer) SDL_DestroyRenderer(d.renderer);
        d.renderer = nullptr;
      }
    }
  }
  if (!d.renderer && !MakeRenderer(false)) return DefaultExit(), 1;
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  VidGammaRampInit(hVidWnd);
  // A back-end that cannot make its image cannot show anything: it fails.
  if (MakeImage() != 0) return DefaultExit(), 1;
  return 0;
}

int DefaultFrame(bool redraw) {
  if (d.image.empty()) return 1;
  VidDrawIntoImage(d.image.data(), d.pitch, d.imageLines, redraw);
  CopyImage();
  return 0;
}

int DefaultPaint(int flags) {
  if (!d.renderer || !d.texture) return 1;
  VidRect target = ClientArea();
  if (bVidArcaderes && bVidExclusive) {
    // Centres the picture at its own size: 320 x 224 on a 640 x 480 screen starts at 160, 128 and
    // ends at 480, 352.
    const int left = (target.left + target.right) / 2 - d.width / 2;
    const int top = (target.top + target.bottom) / 2 - d.height / 2;
    target = {left, top, left + d.width, top + d.height};
  } else if (!bVidFullStretch) {
    VidFitRect(&target, d.width, d.height, bVidScanRotate != 0);
  }
  // Without this flag the texture still holds the last copied frame, which is simply drawn again.
  if (flags & VidPaintRecopy) CopyImage();
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  const SDL_Rect dst{target.left, target.top, target.Width(), target.Height()};
  if (SDL_RenderCopy(d.renderer, d.texture, nullptr, &dst) != 0) return 1;
  if (d.canvas) {
    if (d.backBuffer) {  // text at the display's own size, in the target
      d.canvas->Begin(0, 0, 1, 1);
      VidOsdDraw(target);
    } else {  // text in the image surface's coordinates, stretched with it
      // Lets the overlay work in surface pixels: a 640-wide surface shown on a 1280-wide target
      // gives sx = 2.
      const float sx = static_cast<float>(target.Width()) / d.surfaceWidth;
      const float sy = static_cast<float>(target.Height()) / d.surfaceHeight;
      d.canvas->Begin(static_cast<float>(target.left), static_cast<float>(target.top), sx, sy);
      VidOsdDraw({0, 0, d.width, d.height});
    }
    d.canvas->End();
  }
  MediaPaintInterface(d.renderer);
  SDL_RenderPresent(d.renderer);
  return 0;
}

int DefaultScale(VidRect* r, int w, int h) { return VidFitRect(r, w, h, bVidScanRotate != 0); }

}  // namespace

// The entries are matched by position, so they must follow the order of the members of
// VidBlitterOps.
const VidBlitterOps VidBlitterDefault = {DefaultInit, DefaultExit, DefaultFrame, DefaultPaint, DefaultScale,
                                         "Default (SDL)"};

int VidDefaultOsdMode(bool backBuffer, int targetWidth, bool scanActive, bool rotScan) {
  // 1280, 800 and 640 are the smallest widths of classes 0, 1 and 2; anything narrower is class 3.
  if (backBuffer) return targetWidth > 1279 ? 0 : targetWidth > 799 ? 1 : targetWidth > 639 ? 2 : 3;
  // Text inside the image surface uses class 3: 35 when the surface is doubled down, 19 when
  // doubled across.
  return 3 | (scanActive ? (rotScan ? 16 : 32) : 0);
}

bool VidDefaultInfoGet(VidDefaultInfo* out) {
  if (!d.renderer || !out) return false;
  *out = {d.width,       d.height,         d.imageWidth, d.imageLines, d.surfaceWidth, d.surfaceHeight,
          d.depth,       d.vertical,       d.rotScan,    d.scanActive, d.backBuffer,   d.osdMode};
  return true;
}

SDL_Renderer* VidDefaultRenderer() { return d.renderer; }
