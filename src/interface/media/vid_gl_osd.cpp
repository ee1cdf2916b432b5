/*
 * Draws text and interface on the CPU and lays them over the picture as one blended quad.
 * VidGlOsdInit makes the buffers and, through MakeSurface, the surface, renderer, canvas and
 * texture, which all live in the single state o. Each VidGlOsdDraw clears the used part of the
 * surface, lets the overlay and then the interface draw there, uploads the pixels and draws the
 * quad. The OpenGL table must be loaded and a context current for all of this, the exit included.
 */
#include "interface/media/vid_gl_osd.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "interface/media/media_shell.h"
#include "interface/media/vid_gl_loader.h"
#include "interface/media/vid_gl_mesh.h"
#include "interface/media/vid_osd_imgui.h"
#include "interface/media/vid_overlay.h"

namespace {

// w and h are the size of the surface and texture, which may exceed the window's. on is false
// whenever there is nothing to draw with.
struct Osd {
  int sizeClass = 3;
  bool on = false;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<VidImGuiCanvas> canvas;
  GLuint tex = 0, vbo = 0, vao = 0;
  int w = 0, h = 0;
} o;

// The order follows who uses whom: the overlay was given the canvas pointer, the canvas was made
// on the renderer, and the renderer draws into the surface. Null or zero members are skipped, so
// it also clears up a half-made set.
void FreeSurface() {
  VidOsdExit();
  o.canvas.reset();
  if (o.renderer) SDL_DestroyRenderer(o.renderer);
  if (o.surface) SDL_FreeSurface(o.surface);
  o.renderer = nullptr;
  o.surface = nullptr;
  if (o.tex) gl.DeleteTextures(1, &o.tex);
  o.tex = 0;
  o.w = o.h = 0;
}

// The surface, its renderer, the canvas and the texture for a w x h back
// surface; false when one cannot be made.
bool MakeSurface(int w, int h) {
  FreeSurface();
  // RGBA32 names the byte order in memory, not in a word, so it matches GL_RGBA with unsigned
  // bytes on either endianness.
  o.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (o.surface) o.renderer = SDL_CreateSoftwareRenderer(o.surface);
  if (o.renderer) o.canvas = VidImGuiCanvas::Create(o.renderer, VidChatFontHeight(o.sizeClass));
  // Each step runs only if the one before it worked, so this one test catches a failure of any of
  // the three.
  if (!o.canvas) {
    SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "No on-screen text: %s", SDL_GetError());
    FreeSurface();
    return false;
  }
  gl.GenTextures(1, &o.tex);
  gl.BindTexture(GL_TEXTURE_2D, o.tex);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; without this setting the texture would be
  // incomplete and not sample properly.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  o.w = w;
  o.h = h;
  VidOsdInit(o.canvas.get(), o.sizeClass);
  return true;
}

}  // namespace

int VidGlOsdInit(int sizeClass, int w, int h) {
  o.sizeClass = sizeClass;
  gl.GenBuffers(1, &o.vbo);
  gl.GenVertexArrays(1, &o.vao);
  o.on = w > 0 && h > 0 && MakeSurface(w, h);
  // Without a canvas the overlay keeps its texts and shows none.
  if (!o.on) VidOsdInit(nullptr, sizeClass);
  return o.on ? 0 : 1;
}

void VidGlOsdExit() {
  FreeSurface();
  if (o.vbo) gl.DeleteBuffers(1, &o.vbo);
  if (o.vao) gl.DeleteVertexArrays(1, &o.vao);
  o = Osd{};
}

void VidGlOsdDraw(const VidGlProgram& p, const VidRect& target, int w, int h) {
  if (!o.on || w <= 0 || h <= 0) return;
  // The surface is made once for the screen; only a window larger than that
  // makes it again (and sets the overlay up anew).
  if ((w > o.w || h > o.h) && !MakeSurface(std::max(w, o.w), std::max(h, o.h))) {
    // MakeSurface has already released the old set, so the text stays off until the next
    // VidGlOsdInit.
    o.on = false;
    return;
  }
  // Without blending the fill really writes zeros; a blended transparent fill would leave the last
  // frame's text standing.
  SDL_SetRenderDrawBlendMode(o.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(o.renderer, 0, 0, 0, 0);
  const SDL_Rect used{0, 0, w, h};
  SDL_RenderFillRect(o.renderer, &used);
  o.canvas->Begin(0, 0, 1, 1);
  VidOsdDraw(target);
  o.canvas->End();
  // The interface lays itself out in the window's area, not the surface's.
  SDL_RenderSetViewport(o.renderer, &used);
  MediaPaintInterface(o.renderer);
  SDL_RenderSetViewport(o.renderer, nullptr);
  // SDL may queue its drawing, so the queue has to be carried out before the pixels are read
  // below.
  SDL_RenderFlush(o.renderer);

  gl.BindTexture(GL_TEXTURE_2D, o.tex);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels, not bytes. Rows of the surface can be longer than w, and the upload would
  // shear without it.
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, o.surface->pitch / 4);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, o.surface->pixels);
  // This is context-wide state, so it is put back for uploads that expect tightly packed rows.
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);

  // The surface's colours are already weighed by their cover.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float u = fw / static_cast<float>(o.w), v = fh / static_cast<float>(o.h);
  const VidGlVertex quad[4] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               {fw, 0, 0, 0, 0, 0, u, 0, 0, 0},
                               {0, fh, 0, 0, 0, 0, 0, v, 0, 0},
                               {fw, fh, 0, 0, 0, 0, u, v, 0, 0}};
  // Maps pixels to clip space with y = 0 at -1, so the top row lands on the first row of the back
  // surface.
  const VidGlMatrix m = {2.0f / fw, 0, 0, 0, 0, 2.0f / fh, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
  gl.Viewport(0, 0, w, h);
  // Uniforms go to the program in use, so the caller must have made p current.
  gl.UniformMatrix4fv(p.transform, 1, GL_FALSE, m.data());
  gl.Uniform1i(p.projected, 0);
  gl.Uniform1i(p.mode, VidGlModeOverlay);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.BindVertexArray(o.vao);
  // Bound before the attribute pointers are set, as each pointer records the buffer bound at that
  // moment.
  gl.BindBuffer(GL_ARRAY_BUFFER, o.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  gl.VertexAttribPointer(VidGlAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(VidGlVertex), at(offsetof(VidGlVertex, x)));
  gl.VertexAttribPointer(VidGlAttribImage, 2, GL_FLOAT, GL_FALSE, sizeof(VidGlVertex), at(offsetof(VidGlVertex, u)));
  gl.VertexAttribPointer(VidGlAttribScan, 2, GL_FLOAT, GL_FALSE, sizeof(VidGlVertex), at(offsetof(VidGlVertex, su)));
  for (GLuint a : {VidGlAttribPosition, VidGlAttribImage, VidGlAttribScan}) gl.EnableVertexAttribArray(a);
  gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  gl.Disable(GL_BLEND);
}
