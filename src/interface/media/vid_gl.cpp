/*
 * Draws the game with OpenGL 3.3 and shader effects, keeping its state in the file-wide g. GlInit
 * settles the screen size, context, effects, textures and geometry in an order where later steps
 * use earlier results. GlFrame then has the core fill g.image, Upload moves it into the frame
 * texture, and Render builds the finished picture in the off-screen surface g.back, passing
 * through the effect texture when prescaling or feedback asks for it. GlPaint copies g.back to the
 * window and renders again first if sizes changed. The GL calls need g.ctx to be current, which
 * the entry points see to.
 */
#include "interface/media/vid_gl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_gl_loader.h"
#include "interface/media/vid_gl_mesh.h"
#include "interface/media/vid_gl_osd.h"
#include "interface/media/vid_gl_shaders.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"
#include "interface/media/vid_overlay.h"

// The folder MakeMask reads the pattern from while the back-end starts, so a later change waits
// for the next GlInit. Null is allowed and passed on as an empty string.
const char* szVidGlPatternDir = "pattern";

namespace {

// A texture with the framebuffer that renders into it (0 when it has none).
struct Surface {
  GLuint tex = 0, fbo = 0;
  int w = 0, h = 0;
};

// GlInit and GlExit reset this by assigning Gl{}, so a new field needs a default value here. The
// assignment frees no GL objects; FreeGl has to delete them first.
struct Gl {
  SDL_GLContext ctx = nullptr;
  int version = 0;
  int screenW = 0, screenH = 0;
  int displayDepth = 0;
  int width = 0, height = 0;
  bool vertical = false;
  // imageWidth and imageLines are the core's buffer, with the sides swapped for a vertical game;
  // texW and texH are the frame texture around it, which may be larger.
  int imageWidth = 0, imageLines = 0, texW = 0, texH = 0;
  int depth = 0, bpp = 0, pitch = 0;
  std::vector<uint8_t> image;
  std::vector<uint8_t> column;  // the image's last column, for the texture's edge
  GLuint frameTex = 0;
  // effect holds the prescaled or trailing frame, mask the tiled pattern, and back the finished
  // picture at the window's size.
  Surface effect, mask, back;
  GLuint scanTex[2] = {0, 0};  // 2 x 2 and 4 x 4
  VidGlProgram program;
  GLuint vao = 0, quadVbo = 0, meshVbo = 0;
  VidGlEffects fx;
  VidGlQuadCoords quad{};
  std::vector<VidGlVertex> mesh;
  int meshCount = 0, meshBuilds = 0;
  // The tilt and curvature of the current mesh; Render builds a new one when either differs from
  // the settings.
  float meshAngle = 9999.0f, meshCurvature = 9999.0f;
  VidRect target;
  // Whole-number scale and scanline texture size of the latest Render, kept for VidGlInfoGet.
  int zoom = 0, scanUsed = 0;
  int maxTexture = 0;
} g;

// How the frame texture takes the image buffer's pixels at each depth.
// The texture itself is always 8 bits a component.
struct PixelFormat {
  GLint internal;
  GLenum format, type;
};
// The packed types read a pixel as one number: at depth 15 red is 0x7C00, at 16 it is 0xF800, and
// at 32 it is 0x00FF0000. A depth outside the listed ones is treated as 32.
PixelFormat FrameFormat(int depth) {
  switch (depth) {
    case 15: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case 16: return {GL_RGBA8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case 24: return {GL_RGBA8, GL_BGR, GL_UNSIGNED_BYTE};  // 0x00RRGGBB lowest byte first
    default: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
  }
}

// Leaves the new texture bound. The filters must be set because GL's default minifying filter
// expects mipmaps, and without them the texture would be incomplete.
GLuint MakeTexture(int w, int h, const PixelFormat& f, const void* pixels, GLint filter, GLint wrap) {
  GLuint t = 0;
  gl.GenTextures(1, &t);
  gl.BindTexture(GL_TEXTURE_2D, t);
  // Unpack settings belong to the context, not the texture, and Upload changes the row length.
  // Alignment 1 lets rows of any byte length follow each other without padding.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl.TexImage2D(GL_TEXTURE_2D, 0, f.internal, w, h, 0, f.format, f.type, pixels);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

// 0x00RRGGBB values as RGBA bytes.
std::vector<uint8_t> Rgba(const std::vector<uint32_t>& rgb) {
  // Written byte by byte, so the result does not depend on the machine's byte order: 0x00123456
  // becomes 12 34 56 FF.
  std::vector<uint8_t> out(rgb.size() * 4);
  for (size_t i = 0; i < rgb.size(); i++) {
    out[i * 4] = (rgb[i] >> 16) & 0xFF;
    out[i * 4 + 1] = (rgb[i] >> 8) & 0xFF;
    out[i * 4 + 2] = rgb[i] & 0xFF;
    out[i * 4 + 3] = 0xFF;
  }
  return out;
}

constexpr PixelFormat kRgba{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};

// A texture that can be rendered into, filled with black; false when the
// framebuffer is not complete.
bool MakeSurface(Surface* s, int w, int h, const std::vector<uint8_t>* rgba) {
  std::vector<uint8_t> black;
  if (!rgba) black.assign(static_cast<size_t>(w) * h * 4, 0);
  s->tex = MakeTexture(w, h, kRgba, rgba ? rgba->data() : black.data(), GL_NEAREST, GL_CLAMP_TO_EDGE);
  s->w = w;
  s->h = h;
  gl.GenFramebuffers(1, &s->fbo);
  gl.BindFramebuffer(GL_FRAMEBUFFER, s->fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->tex, 0);
  // On failure the texture and framebuffer stay in *s, and the caller has to release them with
  // FreeSurface.
  const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The window's framebuffer is bound again, so a caller must bind its own target after making a
  // surface.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

// Resetting to zeros makes a second call do nothing, and lets a zero fbo mean that the surface is
// absent.
void FreeSurface(Surface* s) {
  if (s->fbo) gl.DeleteFramebuffers(1, &s->fbo);
  if (s->tex) gl.DeleteTextures(1, &s->tex);
  *s = {};
}

// The window's drawing area below the menu bar.
VidRect ClientArea() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(hVidWnd, &w, &h);
  VidRect r{0, 0, w, h};
  if (!bVidExclusive) r.top = std::min(r.bottom, r.top + nMenuBarHeight);
  return r;
}

VidRect FittedTarget() {
  VidRect r = ClientArea();
  if (!bVidFullStretch) VidFitRect(&r, g.width, g.height, bVidScanRotate != 0);
  return r;
}

// At arcade resolution the picture is centred without scaling: 384 x 224 on 640 x 480 covers 128
// to 512 across and 128 to 352 down.
VidRect RenderTarget() {
  VidRect r = ClientArea();
  if (bVidExclusive && bVidArcaderes) {
    const int left = (r.left + r.right) / 2 - g.width / 2, top = (r.top + r.bottom) / 2 - g.height / 2;
    return {left, top, left + g.width, top + g.height};
  }
  if (!bVidFullStretch) VidFitRect(&r, g.width, g.height, bVidScanRotate != 0);
  return r;
}

// The mask covers the screen, or what of it the picture can take.
void MaskSize(int* w, int* h) {
  // In a window the mask takes the whole screen size, so resizing needs no new one: Render cuts it
  // to the picture.
  if (!bVidExclusive || bVidFullStretch) {
    *w = g.screenW;
    *h = g.screenH;
  } else if (bVidArcaderes) {
    *w = g.width;
    *h = g.height;
  } else {
    VidRect r{0, 0, g.screenW, g.screenH};
    VidFitRect(&r, g.width, g.height, bVidScanRotate != 0);
    *w = r.Width();
    *h = r.Height();
  }
}

// Reads, processes and tiles the pattern into the mask; with a pattern that
// cannot be used the user is told and the mask stays off.
void MakeMask() {
  std::vector<uint8_t> rgbf;
  int pw = 0, ph = 0;
  std::string message;
  // The message comes from the reader and is shown as it is. Clearing g.fx.mask makes Render skip
  // the mask, so the game still runs without it.
  if (VidGlReadPattern(szVidGlPatternDir ? szVidGlPatternDir : "", g.fx.pattern, &rgbf, &pw, &ph, &message) != 0) {
    MediaAlert(message.c_str(), 1);
    g.fx.mask = false;
    return;
  }
  int mw = 0, mh = 0;
  MaskSize(&mw, &mh);
  // Checked before tiling, since a mask larger than the driver's texture limit could not be
  // uploaded.
  if (mw <= 0 || mh <= 0 || mw > g.maxTexture || mh > g.maxTexture) {
    g.fx.mask = false;
    return;
  }
  const std::vector<uint32_t> pattern = VidGlProcessPattern(rgbf, g.fx.mode, g.fx.gain, g.fx.lift, g.fx.desaturate);
  std::vector<uint32_t> tiled = VidGlTileMask(pattern, pw, ph, mw, mh, g.fx.scanVertical);
  for (uint32_t& v : tiled) v = VidGlDisplayColour(v, g.displayDepth);
  const std::vector<uint8_t> rgba = Rgba(tiled);
  if (!MakeSurface(&g.mask, mw, mh, &rgba)) {
    FreeSurface(&g.mask);
    g.fx.mask = false;
  }
}

void MakeScanTextures() {
  // Builds an n x n texture from n row colours by repeating each colour n times. It is generic
  // because the two row tables differ in size.
  auto make = [](const auto& rows) {
    const int n = static_cast<int>(rows.size());
    std::vector<uint32_t> texels;
    for (uint32_t row : rows) {
      texels.insert(texels.end(), static_cast<size_t>(n), VidGlDisplayColour(row, g.displayDepth));
    }
    const std::vector<uint8_t> rgba = Rgba(texels);
    // GL_REPEAT lets scan coordinates run past 1, so one tiny texture covers the whole picture.
    return MakeTexture(n, n, kRgba, rgba.data(), GL_NEAREST, GL_REPEAT);
  };
  g.scanTex[0] = make(VidGlScanRows2);
  g.scanTex[1] = make(VidGlScanRows4);
}

// Needs the context current, as FreeGl arranges. Zero names are skipped, so it also works after a
// start that stopped halfway.
void FreeTextures() {
  if (!g.ctx) return;
  FreeSurface(&g.mask);
  FreeSurface(&g.effect);
  FreeSurface(&g.back);
  // Both scanline textures are made together, so the first name tells for the pair.
  if (g.scanTex[0]) gl.DeleteTextures(2, g.scanTex);
  g.scanTex[0] = g.scanTex[1] = 0;
  if (g.frameTex) gl.DeleteTextures(1, &g.frameTex);
  g.frameTex = 0;
  // The layer's last-frame pointer must be dropped while the buffer's address can still be
  // compared.
  if (pVidLastFrame && pVidLastFrame == g.image.data()) pVidLastFrame = nullptr;
  g.image = {};
  g.pitch = g.depth = g.bpp = 0;
  g.imageWidth = g.imageLines = g.texW = g.texH = 0;
}

int MakeImage() {
  // The core draws a vertical game unturned, so 224 x 320 on screen means a 320 x 224 buffer. The
  // turn is left to the texture coordinates from VidGlQuadTexCoords.
  g.imageWidth = g.vertical ? g.height : g.width;
  g.imageLines = g.vertical ? g.width : g.height;
  g.texW = VidGlTextureSize(g.imageWidth, g.maxTexture);
  g.texH = VidGlTextureSize(g.imageLines, g.maxTexture);
  if (g.texW == 0 || g.texH == 0) {
    MediaAlert("Required texture size not supported by 3D hardware.", 1);
    return 1;
  }
  const bool hwGamma = bVidExclusive ? bVidUseHardwareGamma != 0 : bHardwareGammaOnly != 0;
  g.depth = VidGlTextureDepth(g.displayDepth, bVidForce16bit != 0, bDoGamma != 0, hwGamma);
  // Rounds up to whole bytes: depths 15 and 16 give 2, 24 gives 3 and 32 gives 4.
  g.bpp = (g.depth + 7) / 8;
  g.pitch = g.bpp * g.imageWidth;
  const std::vector<uint8_t> black(static_cast<size_t>(g.texW) * g.texH * 4, 0);
  g.frameTex = MakeTexture(g.texW, g.texH, kRgba, black.data(), GL_NEAREST, GL_CLAMP_TO_EDGE);

  // The effect texture: a failure leaves the effect pass out.
  const int ew = g.texW << (g.fx.prescale & 1), eh = g.texH << ((g.fx.prescale >> 1) & 1);
  // Bit 0 of prescale doubles the width and bit 1 the height, so 3 turns 512 x 256 into 1024 x
  // 512. After a failure the zero fbo makes Render draw straight from the frame texture.
  if (ew > g.maxTexture || eh > g.maxTexture || !MakeSurface(&g.effect, ew, eh, nullptr)) FreeSurface(&g.effect);

  MakeScanTextures();
  if (g.fx.mask) MakeMask();

  g.image.assign(static_cast<size_t>(g.pitch) * g.imageLines, 0);
  VidSetSurfaceDepth(g.depth);
  return 0;
}

void FreeGl() {
  if (!g.ctx) return;
  // Deleting objects acts on the current context, so this one is made current first and let go
  // before it is deleted.
  SDL_GL_MakeCurrent(hVidWnd, g.ctx);
  FreeTextures();
  if (g.program.id) gl.DeleteProgram(g.program.id);
  if (g.quadVbo) gl.DeleteBuffers(1, &g.quadVbo);
  if (g.meshVbo) gl.DeleteBuffers(1, &g.meshVbo);
  if (g.vao) gl.DeleteVertexArrays(1, &g.vao);
  g.program = {};
  g.quadVbo = g.meshVbo = g.vao = 0;
  SDL_GL_MakeCurrent(hVidWnd, nullptr);
  SDL_GL_DeleteContext(g.ctx);
  g.ctx = nullptr;
}

int GlExit() {
  if (g.ctx) {
    SDL_GL_MakeCurrent(hVidWnd, g.ctx);
    // The text objects live in the context, so they must go before FreeGl deletes it.
    VidGlOsdExit();
  }
  VidOsdExit();
  FreeGl();
  g.mesh = {};
  VidGammaRampExit();
  VidLeaveExclusive();
  // Comes last: the steps above still need the context and the object names kept in g.
  g = Gl{};
  return 0;
}

// Makes an OpenGL 3.3 core context for the window; false with the reason.
bool MakeContext() {
  if (!(SDL_GetWindowFlags(hVidWnd) & SDL_WINDOW_OPENGL)) {
    SDL_SetError("the window was not made for OpenGL");
    return false;
  }
  // SDL keeps these attributes globally. Resetting before and after stops leftovers from reaching
  // this context and these values from reaching a later one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  g.ctx = SDL_GL_CreateContext(hVidWnd);
  SDL_GL_ResetAttributes();
  if (!g.ctx) return false;
  // The function pointers are loaded after the context is current, as some platforms tie them to
  // it. On failure the context stays in g.ctx for GlExit to delete.
  if (SDL_GL_MakeCurrent(hVidWnd, g.ctx) != 0 || !VidGlLoad()) return false;
  g.version = VidGlVersion();
  // The version is major times ten plus minor, so 3.2 arrives as 32 and is refused.
  if (g.version < 33) {
    SDL_SetError("the OpenGL context is version %d.%d", g.version / 10, g.version % 10);
    return false;
  }
  return true;
}

bool MakeGeometry() {
  if (!VidGlMakeProgram(&g.program)) return false;
  // A core profile draws nothing without a bound vertex array object, so one is made and shared by
  // both buffers.
  gl.GenVertexArrays(1, &g.vao);
  gl.GenBuffers(1, &g.quadVbo);
  gl.GenBuffers(1, &g.meshVbo);
  return true;
}

void UploadMesh() {
  gl.BindBuffer(GL_ARRAY_BUFFER, g.meshVbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.mesh.size() * sizeof(VidGlVertex)), g.mesh.data(),
                GL_STATIC_DRAW);
}

int GlInit() {
  hVidWnd = hMainWindow;
  if (!hVidWnd) return GlExit(), 1;
  g = Gl{};
  EmuDrvGetVisibleSize(&g.width, &g.height);
  if (g.width <= 0 || g.height <= 0) return GlExit(), 1;
  g.vertical = (EmuDrvGetFlags() & EmuFlagVertical) != 0;

  if (bVidExclusive) {
    if (VidSetDisplayMode(nScreenSize, 0, &g.screenW, &g.screenH) != 0) return GlExit(), 1;
  } else {
    g.screenW = rcWorkArea.Width();
    g.screenH = rcWorkArea.Height();
    SDL_Rect bounds{};
    // Falls back to the display's usable area when no work area is known. The max turns SDL's -1
    // for an unknown display into display 0.
    if ((g.screenW <= 0 || g.screenH <= 0) &&
        SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(hVidWnd), 0), &bounds) == 0) {
      g.screenW = bounds.w;
      g.screenH = bounds.h;
    }
  }

  if (!MakeContext()) {
    // Copied first because the SDL calls inside GlExit may replace the error text; it is set again
    // afterwards for the caller.
    const std::string why = SDL_GetError();
    SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "No OpenGL 3.3 core context: %s", why.c_str());
    GlExit();
    SDL_SetError("No OpenGL 3.3 core context: %s", why.c_str());
    return 1;
  }
  // Triple buffering presents in step with the display; otherwise at once.
  if (bVidExclusive && bVidTripleBuffer) {
    if (SDL_GL_SetSwapInterval(1) != 0) std::puts("  * Warning: Couldn't allocate a triple-buffering surface.");
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  g.displayDepth = VidSurfaceDepth(SDL_GetWindowPixelFormat(hVidWnd));
  if (g.displayDepth == 0) g.displayDepth = 32;
  // Must be known before MakeImage, which uses the limit for the frame, effect and mask textures.
  gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &g.maxTexture);
  VidGammaRampInit(hVidWnd);

  // Comes before MakeImage, which reads the prescale and mask choices from g.fx.
  g.fx = VidGlDecideEffects(g.width, g.height, g.vertical, FittedTarget());

  if (!MakeGeometry()) {
    SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "%s", SDL_GetError());
    return GlExit(), 1;
  }
  if (MakeImage() != 0) return GlExit(), 1;

  // The coordinates depend on how much of the texture the image fills, so they wait until
  // MakeImage has set both sizes.
  g.quad = VidGlQuadTexCoords(g.imageWidth, g.imageLines, g.texW, g.texH, g.width, g.height, g.vertical,
                              g.fx.scanVertical);
  if (g.fx.projection) {
    g.meshCount = VidGlBuildMesh(&g.mesh, fVidScreenCurvature, g.width, g.height, g.quad);
    UploadMesh();
  }
  // Makes the first projected Render see a difference and build the mesh again, this time from the
  // clamped curvature.
  g.meshAngle = g.meshCurvature = 9999.0f;

  const int sw = g.screenW;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(hVidWnd, &dw, &dh);
  // The text size follows the screen, not the window: 1280 and up is class 0, 1024 is 1, 640 is 2
  // and less is 3. The larger of window and screen is passed for each side.
  VidGlOsdInit(sw >= 1280 ? 0 : sw >= 1024 ? 1 : sw >= 640 ? 2 : 3, std::max(dw, g.screenW), std::max(dh, g.screenH));
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(hVidWnd);
  return 0;
}

// Pixel positions in a w x h viewport, top row first, as clip coordinates.
VidGlMatrix PixelTransform(int w, int h) {
  // Maps x to 2x / w - 1, so with w = 640 the values 0, 320 and 640 become -1, 0 and 1. Row 0
  // lands at GL's bottom edge, which is why the back surface holds its top row first and GlPaint
  // has to flip it.
  return {2.0f / static_cast<float>(w), 0, 0, 0, 0, 2.0f / static_cast<float>(h), 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
}

// With upload false the buffer's present contents are drawn and v is not read, which is how the
// mesh is reused between frames.
void DrawVertices(GLuint vbo, const VidGlVertex* v, int count, GLenum kind, bool upload) {
  gl.BindVertexArray(g.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  if (upload) gl.BufferData(GL_ARRAY_BUFFER, count * static_cast<GLsizeiptr>(sizeof(VidGlVertex)), v, GL_STREAM_DRAW);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  // An attribute pointer remembers the buffer bound when it is set. Both buffers share one vertex
  // array, so the pointers are set again for each draw.
  gl.VertexAttribPointer(VidGlAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(VidGlVertex), at(offsetof(VidGlVertex, x)));
  gl.VertexAttribPointer(VidGlAttribImage, 2, GL_FLOAT, GL_FALSE, sizeof(VidGlVertex), at(offsetof(VidGlVertex, u)));
  gl.VertexAttribPointer(VidGlAttribScan, 2, GL_FLOAT, GL_FALSE, sizeof(VidGlVertex), at(offsetof(VidGlVertex, su)));
  for (GLuint a : {VidGlAttribPosition, VidGlAttribImage, VidGlAttribScan}) gl.EnableVertexAttribArray(a);
  gl.DrawArrays(kind, 0, count);
}

// The filter is stored in the texture, and the frame texture may be read sharp by EffectPass and
// smooth by Render, so it is set at each binding.
void BindImage(GLuint tex, bool linear) {
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, tex);
  const GLint f = linear ? GL_LINEAR : GL_NEAREST;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

// Splits 0xAARRGGBB into the shader's red, green, blue, alpha order: 0x80FF0000 becomes 1, 0, 0
// and about 0.5.
void SetFactor(uint32_t argb) {
  gl.Uniform4f(g.program.factor, static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
               static_cast<float>(argb >> 24) / 255.0f);
}

// Draws the frame texture into the effect texture: a plain copy, or weighed
// over the previous contents for the feedback trail.
void EffectPass() {
  const int wt = g.imageWidth << (g.fx.prescale & 1), ht = g.imageLines << ((g.fx.prescale >> 1) & 1);
  gl.BindFramebuffer(GL_FRAMEBUFFER, g.effect.fbo);
  gl.Viewport(0, 0, g.effect.w, g.effect.h);
  const VidGlMatrix m = PixelTransform(g.effect.w, g.effect.h);
  gl.UniformMatrix4fv(g.program.transform, 1, GL_FALSE, m.data());
  gl.Uniform1i(g.program.projected, 0);
  BindImage(g.frameTex, false);
  // One pixel more each way where the texture has room: the repeated edge.
  const int sx = wt / g.imageWidth, sy = ht / g.imageLines;
  const bool moreX = wt < g.effect.w && g.imageWidth < g.texW, moreY = ht < g.effect.h && g.imageLines < g.texH;
  // The extra pixel keeps the scale exact: a 320-wide image doubled in a 512-wide texture draws
  // 641 pixels from 320.5 texels, so u is 320.5 / 512.
  const float u = (static_cast<float>(g.imageWidth) + (moreX ? 1.0f / static_cast<float>(sx) : 0.0f)) /
                  static_cast<float>(g.texW);
  const float v = (static_cast<float>(g.imageLines) + (moreY ? 1.0f / static_cast<float>(sy) : 0.0f)) /
                  static_cast<float>(g.texH);
  const float fw = static_cast<float>(wt + (moreX ? 1 : 0)), fh = static_cast<float>(ht + (moreY ? 1 : 0));
  const VidGlVertex quad[4] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               {fw, 0, 0, 0, 0, 0, u, 0, 0, 0},
                               {0, fh, 0, 0, 0, 0, 0, v, 0, 0},
                               {fw, fh, 0, 0, 0, 0, u, v, 0, 0}};
  if (bVidScanDelay) {
    const VidGlFeedback w = VidGlFeedbackWeights(nVidFeedbackIntensity, nVidFeedbackOverSaturation);
    gl.Uniform1i(g.program.mode, VidGlModeFeedback);
    // i goes into alpha, and the multiplication copies k into red, green and blue: 0x80 becomes
    // 0x808080. The surface is not cleared beforehand, as the trail is made from its old contents.
    SetFactor((static_cast<uint32_t>(w.i) << 24) | (static_cast<uint32_t>(w.k) * 0x010101u));
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_SRC_ALPHA);  // new = texel x k / 255 + old x i / 255
  } else {
    gl.Uniform1i(g.program.mode, VidGlModeCopy);
    gl.Disable(GL_BLEND);
  }
  DrawVertices(g.quadVbo, quad, 4, GL_TRIANGLE_STRIP, true);
  gl.Disable(GL_BLEND);
}

// Keeps the surface while the size stays the same. Otherwise the old one is freed first, so after
// a failure its fbo is 0 and GlPaint stops. An empty window also ends here.
bool EnsureBack(int w, int h) {
  if (g.back.fbo && g.back.w == w && g.back.h == h) return true;
  FreeSurface(&g.back);
  if (w <= 0 || h <= 0 || w > g.maxTexture || h > g.maxTexture) return false;
  if (!MakeSurface(&g.back, w, h, nullptr)) return FreeSurface(&g.back), false;
  return true;
}

int Render() {
  if (!g.ctx || !g.frameTex) return 1;
  SDL_GL_MakeCurrent(hVidWnd, g.ctx);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(hVidWnd, &dw, &dh);
  if (!EnsureBack(dw, dh)) return 1;
  const VidRect t = RenderTarget();
  g.target = t;
  // Whole-number division: 480 lines for a 224-line game give zoom 2. GlInit has refused zero
  // sizes, so the divisor is above 0.
  g.zoom = g.fx.scanVertical ? t.Width() / g.width : t.Height() / g.height;

  gl.UseProgram(g.program.id);
  gl.Uniform1i(g.program.image, 0);
  gl.Uniform1i(g.program.scan, 1);
  gl.Uniform1i(g.program.scanOp, 11);

  // Every render starts from black, so nothing of earlier frames or other
  // window sizes stays around the picture; the mask lies under it.
  gl.BindFramebuffer(GL_FRAMEBUFFER, g.back.fbo);
  gl.Disable(GL_BLEND);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  if (g.fx.mask && g.mask.fbo) {
    // The mask may be larger than the picture, so it is cut to the target. Both surfaces keep the
    // top row first, and no flip is needed.
    const int cw = std::min(t.Width(), g.mask.w), ch = std::min(t.Height(), g.mask.h);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, g.mask.fbo);
    gl.BlitFramebuffer(0, 0, cw, ch, t.left, t.top, t.left + cw, t.top + ch, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

  const bool effectPass = g.effect.fbo && (bVidScanDelay || g.fx.prescale != 0);
  if (effectPass) EffectPass();

  // EffectPass leaves its own framebuffer bound; without this the picture would be drawn into the
  // effect texture.
  gl.BindFramebuffer(GL_FRAMEBUFFER, g.back.fbo);
  if (g.fx.mask && g.mask.fbo) {
    gl.Enable(GL_BLEND);
    // The mask is already in the surface as the destination colour. Multiplying gives picture x
    // mask, so half-bright mask pixels halve the picture.
    if (g.fx.multiply) {
      gl.BlendFunc(GL_DST_COLOR, GL_ZERO);
    } else {
      gl.BlendFunc(GL_SRC_ALPHA, GL_SRC_COLOR);  // picture x (weight + mask)
    }
  }
  const uint32_t c = VidGlEffectColour(g.fx, nVidScanIntensity);
  gl.Uniform1i(g.program.mode, VidGlModeMain);
  SetFactor(c);
  // Below zoom 2 a game line has no second row to darken, so scanlines stay off. Zoom 2 and 3 use
  // the 2 x 2 texture, 4 and more the 4 x 4 one.
  const bool scan = bVidScanlines && g.zoom > 1;
  g.scanUsed = scan ? (g.zoom > 3 ? 4 : 2) : 0;
  gl.Uniform1i(g.program.scanOn, scan ? 1 : 0);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, g.scanTex[g.zoom > 3 ? 1 : 0]);
  const GLint sf = bVidScanBilinear ? GL_LINEAR : GL_NEAREST;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sf);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sf);
  // The effect texture is an exact multiple of the frame texture, so the same coordinates fit
  // both. The call also makes texture unit 0 active again after the scanline binding.
  BindImage(effectPass ? g.effect.tex : g.frameTex, bVidBilinear != 0);

  if (g.fx.projection) {
    const float tilt = VidGlClampTilt(fVidScreenAngle), curve = VidGlClampCurvature(fVidScreenCurvature);
    // Building and uploading happen on a change of setting, not per frame; the tilt itself enters
    // through the matrices below.
    if (tilt != g.meshAngle || curve != g.meshCurvature) {
      g.meshCount = VidGlBuildMesh(&g.mesh, curve, g.width, g.height, g.quad);
      UploadMesh();
      g.meshAngle = tilt;
      g.meshCurvature = curve;
      g.meshBuilds++;
    }
    const VidGlMatrices ms = VidGlProjectionMatrices(tilt);
    const VidGlMatrix m = VidGlMultiply(VidGlMultiply(ms.world, ms.view), ms.projection);
    // The projection fills the viewport, so that is narrowed to the picture. The flat branch uses
    // pixel positions and needs the whole surface.
    gl.Viewport(t.left, t.top, t.Width(), t.Height());
    gl.UniformMatrix4fv(g.program.transform, 1, GL_FALSE, m.data());
    gl.Uniform1i(g.program.projected, 1);
    // Four vertices form a single strip; any other count is drawn as separate triangles.
    DrawVertices(g.meshVbo, nullptr, g.meshCount, g.meshCount == 4 ? GL_TRIANGLE_STRIP : GL_TRIANGLES, false);
  } else {
    gl.Viewport(0, 0, g.back.w, g.back.h);
    const VidGlMatrix m = PixelTransform(g.back.w, g.back.h);
    gl.UniformMatrix4fv(g.program.transform, 1, GL_FALSE, m.data());
    gl.Uniform1i(g.program.projected, 0);
    const float l = static_cast<float>(t.left), r = static_cast<float>(t.right);
    const float tp = static_cast<float>(t.top), b = static_cast<float>(t.bottom);
    const auto& im = g.quad.image;
    const auto& sc = g.quad.scan;
    // Corners run top left, top right, bottom left, bottom right, the order of a triangle strip
    // and of the coordinates in g.quad.
    const VidGlVertex quad[4] = {{l, tp, 0, 0, 0, 0, im[0][0], im[0][1], sc[0][0], sc[0][1]},
                                 {r, tp, 0, 0, 0, 0, im[1][0], im[1][1], sc[1][0], sc[1][1]},
                                 {l, b, 0, 0, 0, 0, im[2][0], im[2][1], sc[2][0], sc[2][1]},
                                 {r, b, 0, 0, 0, 0, im[3][0], im[3][1], sc[3][0], sc[3][1]}};
    DrawVertices(g.quadVbo, quad, 4, GL_TRIANGLE_STRIP, true);
  }
  gl.Disable(GL_BLEND);
  // Drawn after blending is off and straight onto the finished picture, so the mask does not
  // darken the text.
  VidGlOsdDraw(g.program, t, g.back.w, g.back.h);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL keeps an error until it is read, so a failure in Upload before this call is reported here
  // too.
  return gl.GetError() == GL_NO_ERROR ? 0 : 1;
}

// The image, with its last column and line repeated once into the texture
// beyond it, so that bilinear filtering at the right and bottom edges blends
// the picture with itself rather than with black.
void Upload() {
  gl.BindTexture(GL_TEXTURE_2D, g.frameTex);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, g.imageWidth);
  const PixelFormat f = FrameFormat(g.depth);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.imageWidth, g.imageLines, f.format, f.type, g.image.data());
  const uint8_t* last = g.image.data() + static_cast<size_t>(g.imageLines - 1) * g.pitch;
  // Skipped when the image fills the texture, as there is no line below it to write.
  if (g.imageLines < g.texH) {
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, g.imageLines, g.imageWidth, 1, f.format, f.type, last);
  }
  if (g.imageWidth < g.texW) {
    const int lines = std::min(g.imageLines + 1, g.texH);
    g.column.resize(static_cast<size_t>(lines) * g.bpp);
    for (int y = 0; y < lines; y++) {
      const uint8_t* px = g.image.data() + static_cast<size_t>(std::min(y, g.imageLines - 1)) * g.pitch +
                          static_cast<size_t>(g.imageWidth - 1) * g.bpp;
      std::copy(px, px + g.bpp, g.column.begin() + static_cast<ptrdiff_t>(y) * g.bpp);
    }
    // The column is one pixel wide; with the image's row length still set, GL would step a whole
    // image line per row and read past the buffer.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, g.imageWidth, 0, 1, lines, f.format, f.type, g.column.data());
  }
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Leaves the result in the back surface; nothing reaches the window before GlPaint. The core draws
// first because Upload sends whatever g.image holds.
int GlFrame(bool redraw) {
  if (!g.ctx || g.image.empty()) return 1;
  VidDrawIntoImage(g.image.data(), g.pitch, g.imageLines, redraw);
  SDL_GL_MakeCurrent(hVidWnd, g.ctx);
  Upload();
  return Render();
}

int GlPaint(int flags) {
  if (!g.ctx || !g.frameTex) return 1;
  SDL_GL_MakeCurrent(hVidWnd, g.ctx);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(hVidWnd, &dw, &dh);
  const VidRect t = RenderTarget();
  // A resized window or picture no longer fits the stored one, so it is rendered again from the
  // frame texture, even if the caller did not ask for it.
  if (t.Width() != g.target.Width() || t.Height() != g.target.Height() || dw != g.back.w || dh != g.back.h) {
    flags |= VidPaintRecopy;
  }
  if ((flags & VidPaintRecopy) && Render() != 0) return 1;
  if (!g.back.fbo) return 1;
  // The back surface is read and the window written; the blit gives the window's rows in reverse
  // to turn the picture the right way up.
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, g.back.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The back surface holds its top row first; the window its bottom row.
  gl.BlitFramebuffer(0, 0, g.back.w, g.back.h, 0, dh, g.back.w, dh - g.back.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(hVidWnd);
  return 0;
}

int GlScale(VidRect* r, int w, int h) { return VidFitRect(r, w, h, bVidScanRotate != 0); }

}  // namespace

// Matched by position, so the entries must follow the member order of VidBlitterOps.
const VidBlitterOps VidBlitterGL = {GlInit, GlExit, GlFrame, GlPaint, GlScale, "Enhanced (OpenGL)"};

// Effect and mask sizes are 0 when those surfaces do not exist; target, zoom and scanline size
// come from the latest Render.
bool VidGlInfoGet(VidGlInfo* out) {
  if (!g.ctx || !out) return false;
  *out = {g.width,    g.height,   g.imageWidth, g.imageLines, g.texW,    g.texH,     g.depth,  g.displayDepth,
          g.vertical, g.effect.w, g.effect.h,   g.mask.w,     g.mask.h,  g.screenW,  g.screenH, g.fx,
          g.target,   g.zoom,     g.scanUsed,   g.meshBuilds, g.version};
  return true;
}

// Returns the latest rendered picture as 0x00RRGGBB values, top row first without a flip, because
// the back surface is stored that way. The outputs are written on success and must not be null.
bool VidGlReadBack(std::vector<uint32_t>* px, int* w, int* h) {
  if (!g.ctx || !g.back.fbo) return false;
  SDL_GL_MakeCurrent(hVidWnd, g.ctx);
  std::vector<uint8_t> rgba(static_cast<size_t>(g.back.w) * g.back.h * 4);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, g.back.fbo);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, g.back.w, g.back.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  px->resize(rgba.size() / 4);
  for (size_t i = 0; i < px->size(); i++) {
    (*px)[i] = (uint32_t{rgba[i * 4]} << 16) | (uint32_t{rgba[i * 4 + 1]} << 8) | rgba[i * 4 + 2];
  }
  *w = g.back.w;
  *h = g.back.h;
  return true;
}
