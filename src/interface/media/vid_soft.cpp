/*
 * Runs one display back-end from init to paint. Init picks the renderer, then makes the core's
 * image, the texture and, where the arrangement needs it, a surface buffer. It settles the pass
 * after that, because the choice depends on the colour depth found on the way. Each frame draws
 * into the image and runs the pass over it; paint shows the result and reruns the pass first when
 * asked to recopy. The working state sits in file-level variables, so the back-end has one
 * instance, and teardown must release what belongs to the renderer before the renderer itself.
 */
#include "interface/media/vid_soft.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_copy.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"
#include "interface/media/vid_osd_imgui.h"
#include "interface/media/vid_overlay.h"
#include "interface/media/vid_scale.h"

int bVidSoftDouble = 0;

namespace {

constexpr int kOwnOption = 2;  // this back-end's entry of nVidBlitterOpt

int Option() { return nVidBlitterOpt[kOwnOption]; }

SDL_Renderer* pVidSoftRenderer = nullptr;
// False when the window already had a renderer; DropRenderer then forgets the pointer without
// destroying it.
bool bVidSoftOwnRenderer = false;
bool bVidSoftBackBuffer = false;  // fullscreen presenting in step with the display
SDL_Texture* pVidSoftTexture = nullptr;
std::vector<uint8_t> VidSoftSurface;  // the surface buffer, when the pass does not write the texture
int nVidSoftSurfacePitch = 0;
int nVidSoftSurfaceWidth = 0, nVidSoftSurfaceHeight = 0;
bool bVidSoftSysMem = false, bVidSoftDirect = false;
int nVidSoftScaler = 0;
bool bVidSoftVertical = false;
int nVidSoftGameWidth = 0, nVidSoftGameHeight = 0;
int nVidSoftImageWidth = 0, nVidSoftImageHeight = 0;
int nVidSoftDepth = 0, nVidSoftBpp = 0;
VidScaleBuffer VidSoftImage;   // what the core draws into
VidScaleBuffer VidSoftTurned;  // the upright image of a vertical game
VidScaleBuffer VidSoftPrevFrame;
// What the pass reads: the data of VidSoftTurned for a vertical game, else that of VidSoftImage.
// It owns nothing and is reset when those buffers are freed.
uint8_t* pVidSoftTurned = nullptr;
int nVidSoftImagePitch = 0, nVidSoftTurnedPitch = 0;
std::unique_ptr<VidImGuiCanvas> pVidSoftCanvas;

// The fitting as this back-end sees it: it draws no scanlines, so their
// setting (kept for the other back-ends) does not shape its picture.
int Fit(VidRect* r, int w, int h) {
  // VidFitRect has no parameter for scanlines, so the global is zeroed for this one call and put
  // back at once.
  const int scanlines = bVidScanlines;
  bVidScanlines = 0;
  const int result = VidFitRect(r, w, h, false);
  bVidScanlines = scanlines;
  return result;
}

VidRect ClientArea() {
  int w = 0, h = 0;
  if (pVidSoftRenderer) SDL_GetRendererOutputSize(pVidSoftRenderer, &w, &h);
  VidRect r{0, 0, w, h};
  // In a window the menu bar takes the top of the area. The clamp keeps a window shorter than the
  // bar at zero height instead of a negative one.
  if (!bVidExclusive) r.top = std::min(r.bottom, r.top + nMenuBarHeight);
  return r;
}

// On true the texture is locked and the caller must unlock it; on false nothing stays locked. The
// pitch is SDL's and may be larger than width times bytes per pixel.
bool LockTexture(uint8_t** pixels, int* pitch) {
  void* p = nullptr;
  if (!pVidSoftTexture || SDL_LockTexture(pVidSoftTexture, nullptr, &p, pitch) != 0) return false;
  if (!p) {
    SDL_UnlockTexture(pVidSoftTexture);
    return false;
  }
  *pixels = static_cast<uint8_t*>(p);
  return true;
}

// Fills the texture with black.
void VidSoftClearSurface() {
  uint8_t* p = nullptr;
  int pitch = 0;
  if (!LockTexture(&p, &pitch)) return;
  std::memset(p, 0, static_cast<size_t>(pitch) * static_cast<size_t>(nVidSoftSurfaceHeight));
  SDL_UnlockTexture(pVidSoftTexture);
}

int VidSoftFreeImage() {
  if (pVidSoftTexture) SDL_DestroyTexture(pVidSoftTexture);
  pVidSoftTexture = nullptr;
  VidSoftSurface = {};
  nVidSoftSurfacePitch = nVidSoftSurfaceWidth = nVidSoftSurfaceHeight = 0;
  // The shared last-frame pointer may point into this image. It has to be compared and cleared
  // before Free, while Data still gives the old address.
  if (pVidLastFrame && pVidLastFrame == VidSoftImage.Data()) pVidLastFrame = nullptr;
  VidSoftImage.Free();
  VidSoftTurned.Free();
  pVidSoftTurned = nullptr;
  nVidSoftImagePitch = nVidSoftTurnedPitch = 0;
  bVidSoftVertical = false;
  nVidSoftImageWidth = nVidSoftImageHeight = 0;
  return 0;
}

// Needs the sizes, the bytes per pixel and the vertical flag set beforehand. On failure a first
// buffer may remain allocated; VidSoftMakeImage frees it.
int VidSoftAllocImage() {
  nVidSoftImagePitch = nVidSoftBpp * nVidSoftImageWidth;
  if (!VidSoftImage.Allocate(nVidSoftImagePitch, nVidSoftImageHeight)) return 1;
  if (bVidSoftVertical) {
    nVidSoftTurnedPitch = nVidSoftBpp * nVidSoftGameWidth;
    if (!VidSoftTurned.Allocate(nVidSoftTurnedPitch, nVidSoftGameHeight)) return 1;
    pVidSoftTurned = VidSoftTurned.Data();
  } else {
    nVidSoftTurnedPitch = nVidSoftImagePitch;
    pVidSoftTurned = VidSoftImage.Data();
  }
  return 0;
}

bool CanStretch() {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(pVidSoftRenderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// Works from the game size and depth that VidSoftMakeImage has stored. A 320 x 224 game with
// doubling on gets a 640 x 448 texture.
int VidSoftMakeSurfaces() {
  if (!pVidSoftRenderer) return 1;
  const VidSoftArrangement a = VidSoftArrange(nUseSysMemory, CanStretch(), Option());
  bVidSoftSysMem = a.sysMem;
  bVidSoftDirect = a.direct;
  const int factor = bVidSoftDouble ? 2 : 1;
  nVidSoftSurfaceWidth = nVidSoftGameWidth * factor;
  nVidSoftSurfaceHeight = nVidSoftGameHeight * factor;
  pVidSoftTexture = SDL_CreateTexture(pVidSoftRenderer, VidDepthFormat(nVidSoftDepth), SDL_TEXTUREACCESS_STREAMING,
                                      nVidSoftSurfaceWidth, nVidSoftSurfaceHeight);
  if (!pVidSoftTexture) return 1;
  SDL_SetTextureScaleMode(pVidSoftTexture, SDL_ScaleModeNearest);
  // A new streaming texture has no defined content, so it is blackened before anything can show
  // it.
  VidSoftClearSurface();
  // Both the system-memory and the staged arrangement write the pass into this buffer; only the
  // direct one does without it.
  if (!bVidSoftDirect) {
    nVidSoftSurfacePitch = nVidSoftSurfaceWidth * nVidSoftBpp;
    try {
      VidSoftSurface.assign(static_cast<size_t>(nVidSoftSurfacePitch) * static_cast<size_t>(nVidSoftSurfaceHeight), 0);
    } catch (const std::bad_alloc&) {
      return 1;
    }
  }
  return 0;
}

// The depth of the picture the renderer is given. Fullscreen asks for a mode
// of 16 bits per pixel, and the renderer shows a 5-6-5 texture on any display;
// a window takes the desktop's depth, except that the passes made for 16-bit
// pixels get a 5-6-5 texture there too, so the chosen pass is the one drawn.
int SurfaceDepth() {
  if (bVidExclusive) return 16;
  // nVidSoftScaler is still the configured number here, since VidSoftPassFor runs only after the
  // depth is known.
  if (nVidSoftScaler >= VidPassSuperEagle && nVidSoftScaler <= VidPassSuper2xSaI) return 16;
  const int depth = VidSurfaceDepth(SDL_GetWindowPixelFormat(hVidWnd));
  return depth ? depth : 32;
}

int VidSoftMakeImage() {
  if (!pVidSoftRenderer || !bGameLoaded) return 1;
  int w = 0, h = 0;
  if (EmuDrvGetVisibleSize(&w, &h) != 0 || w <= 0 || h <= 0) return 1;
  nVidSoftGameWidth = w;
  nVidSoftGameHeight = h;
  // A vertical game is drawn lying on its side: shown as 224 x 320, its image is 320 wide and 224
  // high, and VidSoftRender turns it.
  nVidSoftImageWidth = bVidSoftVertical ? h : w;
  nVidSoftImageHeight = bVidSoftVertical ? w : h;
  nVidSoftDepth = SurfaceDepth();
  // Rounds up to whole bytes: depth 15 gives 22 / 8 = 2, depth 24 gives 31 / 8 = 3.
  nVidSoftBpp = (nVidSoftDepth + 7) / 8;
  VidSetSurfaceDepth(nVidSoftDepth);
  if (VidSoftAllocImage() != 0 || VidSoftMakeSurfaces() != 0) {
    VidSoftFreeImage();
    return 1;
  }
  return 0;
}

int VidSoftRender() {
  if (!pVidSoftTexture || !VidSoftImage.Data()) return 1;
  if (bVidSoftVertical) {
    VidCopyJob turn;
    turn.src = VidSoftImage.Data();
    turn.srcPitch = nVidSoftImagePitch;
    turn.srcWidth = nVidSoftImageWidth;
    turn.srcLines = nVidSoftImageHeight;
    turn.dst = pVidSoftTurned;
    turn.dstPitch = nVidSoftTurnedPitch;
    turn.bpp = nVidSoftBpp;
    turn.vertical = true;
    VidCopyTurned(turn);
  }
  VidScaleJob job;
  job.src = pVidSoftTurned;
  job.srcPitch = nVidSoftTurnedPitch;
  job.width = nVidSoftGameWidth;
  job.height = nVidSoftGameHeight;
  job.dstWidth = nVidSoftSurfaceWidth;
  job.dstHeight = nVidSoftSurfaceHeight;
  job.bpp = nVidSoftBpp;
  // Null unless init allocated it for the 2xSaI family, as Data returns null for an empty buffer.
  job.prev = VidSoftPrevFrame.Data();
  if (bVidSoftDirect) {
    // A streaming texture keeps what was written into it between locks (the
    // renderer holds its pixels), which the passes that skip unchanged
    // blocks rely on.
    if (!LockTexture(&job.dst, &job.dstPitch)) return 1;
    VidScaleRun(nVidSoftScaler, job);
    SDL_UnlockTexture(pVidSoftTexture);
    return 0;
  }
  job.dst = VidSoftSurface.data();
  job.dstPitch = nVidSoftSurfacePitch;
  VidScaleRun(nVidSoftScaler, job);
  // Here the texture is left alone; VidSoftPaint uploads the buffer.
  if (bVidSoftSysMem) return 0;
  uint8_t* to = nullptr;
  int pitch = 0;
  if (!LockTexture(&to, &pitch)) return 1;
  // The two pitches can differ, so rows are copied one by one and no further than the shorter of
  // them.
  const size_t bytes = static_cast<size_t>(std::min(pitch, nVidSoftSurfacePitch));
  for (int y = 0; y < nVidSoftSurfaceHeight; y++) {
    std::memcpy(to + static_cast<ptrdiff_t>(y) * pitch,
                VidSoftSurface.data() + static_cast<ptrdiff_t>(y) * nVidSoftSurfacePitch, bytes);
  }
  SDL_UnlockTexture(pVidSoftTexture);
  return 0;
}

bool MakeRenderer(bool vsync) {
  // A renderer found on the window is adopted as it is, so the vsync request has no effect on it.
  if (SDL_Renderer* existing = SDL_GetRenderer(hVidWnd)) {  // the window already draws through one
    pVidSoftRenderer = existing;
    bVidSoftOwnRenderer = false;
    return true;
  }
  pVidSoftRenderer = SDL_CreateRenderer(hVidWnd, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  bVidSoftOwnRenderer = pVidSoftRenderer != nullptr;
  return pVidSoftRenderer != nullptr;
}

void DropRenderer() {
  if (pVidSoftRenderer && bVidSoftOwnRenderer) SDL_DestroyRenderer(pVidSoftRenderer);
  pVidSoftRenderer = nullptr;
  bVidSoftOwnRenderer = false;
  bVidSoftBackBuffer = false;
}

// Also the clean-up for an init that failed part way, hence the null checks in the helpers. The
// on-screen text goes before the canvas it was given a plain pointer to, and the canvas and
// texture go before the renderer, because destroying an SDL renderer also frees its textures.
int VidSoftExit() {
  VidOsdExit();
  pVidSoftCanvas.reset();
  VidSoftPrevFrame.Free();
  VidSoftFreeImage();
  VidGammaRampExit();
  DropRenderer();
  VidLeaveExclusive();
  return 0;
}

int VidSoftInit() {
  nVidSoftScaler = Option() & VidSoftOptPass;
  if (!hMainWindow) return 1;
  hVidWnd = hMainWindow;
  pVidSoftRenderer = nullptr;
  bVidSoftBackBuffer = false;
  bVidSoftVertical = (EmuDrvGetFlags() & EmuFlagVertical) != 0;
  if (bVidExclusive) {
    const int zoom = (Option() & VidSoftOptAutosize) ? 2 : nScreenSize;
    if (VidSetDisplayMode(zoom, 16, nullptr, nullptr) != 0) return VidSoftExit(), 1;
    if (bVidTripleBuffer) {
      // Only a renderer created here is known to have been asked for vsync. An adopted one is let
      // go with an alert, and the call to MakeRenderer(false) below finds it again; after a failed
      // creation that same call tries once more without vsync.
      if (MakeRenderer(true) && bVidSoftOwnRenderer) {
        bVidSoftBackBuffer = true;
      } else {
        MediaAlert("Could not make Triple Buffer", 1);
        DropRenderer();
      }
    }
  } else {
    bVidSoftDouble = 1;
  }
  if (!pVidSoftRenderer && !MakeRenderer(false)) return VidSoftExit(), 1;
  SDL_SetRenderDrawColor(pVidSoftRenderer, 0, 0, 0, 255);
  SDL_RenderClear(pVidSoftRenderer);
  VidGammaRampInit(hVidWnd);
  // Without an image nothing could ever be shown: that is a failed init.
  if (VidSoftMakeImage() != 0) return VidSoftExit(), 1;
  // Must follow VidSoftMakeImage, which sets nVidSoftDepth. A configured pass the depth cannot
  // carry becomes the stretch from here on.
  nVidSoftScaler = VidSoftPassFor(nVidSoftScaler, bVidSoftDouble != 0, nVidSoftDepth);
  if (nVidSoftScaler >= VidPassSuperEagle && nVidSoftScaler <= VidPassSuper2xSaI) {
    // It takes the pitch and lines of the upright image, as the pass addresses both with one
    // pitch. It starts zeroed like the texture and the surface buffer, so a block skipped as
    // unchanged in the first frame is already black there.
    if (!VidSoftPrevFrame.Allocate(nVidSoftTurnedPitch, nVidSoftGameHeight)) return VidSoftExit(), 1;
    VidScaleSaIInit(nVidSoftDepth == 15 ? 555 : 565);
  }
  pVidSoftCanvas = VidImGuiCanvas::Create(pVidSoftRenderer, VidChatFontHeight(0));
  // Missing text does not fail the init: the text layer gets a null canvas and VidSoftPaint skips
  // the drawing.
  if (!pVidSoftCanvas) SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "No on-screen text: %s", SDL_GetError());
  VidOsdInit(pVidSoftCanvas.get(), 0);
  return 0;
}

int VidSoftFrame(bool redraw) {
  if (!VidSoftImage.Data()) return 1;
  VidDrawIntoImage(VidSoftImage.Data(), nVidSoftImagePitch, nVidSoftImageHeight, redraw);
  VidSoftRender();
  return 0;
}

int VidSoftPaint(int flags) {
  if (!pVidSoftRenderer || !pVidSoftTexture) return 1;
  const VidRect target = VidSoftTarget(ClientArea(), nVidSoftGameWidth, nVidSoftGameHeight);
  // Reruns the pass on the image already held, without having the core draw again.
  if (flags & VidPaintRecopy) VidSoftRender();
  if (bVidSoftSysMem && SDL_UpdateTexture(pVidSoftTexture, nullptr, VidSoftSurface.data(), nVidSoftSurfacePitch) != 0) {
    return 1;
  }
  SDL_SetRenderDrawColor(pVidSoftRenderer, 0, 0, 0, 255);
  // The target can be smaller than the output, so the borders around it are cleared on each paint.
  SDL_RenderClear(pVidSoftRenderer);
  const SDL_Rect dst{target.left, target.top, target.Width(), target.Height()};
  if (SDL_RenderCopy(pVidSoftRenderer, pVidSoftTexture, nullptr, &dst) != 0) return 1;
  if (pVidSoftCanvas) {
    // The text is laid out on the surface and shown stretched with it.
    const float sx = static_cast<float>(target.Width()) / static_cast<float>(nVidSoftSurfaceWidth);
    const float sy = static_cast<float>(target.Height()) / static_cast<float>(nVidSoftSurfaceHeight);
    pVidSoftCanvas->Begin(static_cast<float>(target.left), static_cast<float>(target.top), sx, sy);
    VidOsdDraw({0, 0, nVidSoftSurfaceWidth, nVidSoftSurfaceHeight});
    pVidSoftCanvas->End();
  }
  // The interface is drawn after the picture and its text, so it lies on top of both; presenting
  // has to come last.
  MediaPaintInterface(pVidSoftRenderer);
  SDL_RenderPresent(pVidSoftRenderer);
  return 0;
}

}  // namespace

int VidSoftPassFor(int configured, bool doubled, int depth) {
  if (!doubled || depth == 24) return VidPassStretch;
  if (configured == VidPassScale2x && depth == 15) return VidPassStretch;
  if (configured >= VidPassSuperEagle && configured <= VidPassSuper2xSaI && depth == 32) return VidPassStretch;
  return configured;
}

// With -1 and an accelerated renderer sysMem is false; option 2 then gives direct, while 0x202
// gives staged. Pass 0 never writes directly.
VidSoftArrangement VidSoftArrange(int useSysMemory, bool canStretch, int option) {
  VidSoftArrangement a{};
  a.sysMem = useSysMemory < 0 ? !canStretch : useSysMemory > 0;
  a.direct = !a.sysMem && (option & VidSoftOptPass) != 0 && (option & VidSoftOptNoDirect) == 0;
  return a;
}

VidRect VidSoftTarget(const VidRect& client, int w, int h) {
  VidRect r = client;
  if (Option() & VidSoftOptAutosize) {
    // Autosize keeps the centre and ignores whether the image fits. For a 320 x 224 game in an 800
    // x 600 area the centre is 400, 300, so the result spans 80 to 720 and 76 to 524.
    const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
    r.left = cx - w;
    r.right = r.left + 2 * w;
    r.top = cy - h;
    r.bottom = r.top + 2 * h;
  } else if (bVidArcaderes && bVidExclusive) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    r.left = cx - w / 2;
    r.right = r.left + w;
    r.top = cy - h / 2;
    r.bottom = r.top + h;
  } else if (!bVidFullStretch) {
    Fit(&r, w, h);
  }
  return r;
}

// With autosize this also decides bVidSoftDouble, which the next VidSoftMakeSurfaces reads. A 320
// x 224 game in 640 x 480 fits twice, so the rectangle becomes 640 x 448, starting 240 - 224 = 16
// lines down; in 639 x 480 it stays at 320 x 224.
int VidSoftScale(VidRect* r, int w, int h) {
  if (!r) return 1;
  if (!(Option() & VidSoftOptAutosize)) return Fit(r, w, h);
  const int W = r->Width(), H = r->Height();
  int sw = w, sh = h;
  bVidSoftDouble = W >= 2 * w && H >= 2 * h;
  if (bVidSoftDouble) {
    sw = 2 * w;
    sh = 2 * h;
  }
  r->left += W / 2 - sw / 2;
  r->top += H / 2 - sh / 2;
  r->right = r->left + sw;
  r->bottom = r->top + sh;
  return 0;
}

bool VidSoftInfoGet(VidSoftInfo* out) {
  // Without a renderer the back-end is down, and out is left untouched.
  if (!pVidSoftRenderer || !out) return false;
  *out = {nVidSoftGameWidth,    nVidSoftGameHeight,    nVidSoftImageWidth, nVidSoftImageHeight,
          nVidSoftSurfaceWidth, nVidSoftSurfaceHeight, nVidSoftDepth,      nVidSoftScaler,
          bVidSoftSysMem,       bVidSoftDirect,        bVidSoftVertical,   bVidSoftBackBuffer};
  return true;
}

SDL_Renderer* VidSoftRenderer() { return pVidSoftRenderer; }

const VidBlitterOps VidBlitterSoft = {VidSoftInit,  VidSoftExit,  VidSoftFrame,
                                      VidSoftPaint, VidSoftScale, "Software effects"};
