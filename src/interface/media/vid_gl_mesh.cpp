/*
 * Computes vertices and matrices without touching OpenGL. VidGlQuadTexCoords fixes the texture
 * coordinates at the four corners, and VidGlBuildMesh spreads them over either a flat quad or a
 * curved grid. The model spans -1 to 1 across and 0 to 2 upwards, and the matrices are matched to
 * that: at tilt 0 the flat quad exactly fills the clip area.
 */
#include "interface/media/vid_gl_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VidGlQuadCoords VidGlQuadTexCoords(int imageWidth, int imageLines, int texWidth, int texHeight, int w, int h,
                                   bool vertical, bool scanVertical) {
  // The image fills only the texture's top-left part: 384 pixels in a texture of 512 end at 0.75.
  const float u = texWidth > 0 ? static_cast<float>(imageWidth) / static_cast<float>(texWidth) : 0.0f;
  const float v = texHeight > 0 ? static_cast<float>(imageLines) / static_cast<float>(texHeight) : 0.0f;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  VidGlQuadCoords q;
  if (vertical) {
    // The screen's top-left corner shows the image's top-right one, and its top-right corner the
    // image's bottom-right.
    q.image = {{{u, 0.0f}, {u, v}, {0.0f, 0.0f}, {0.0f, v}}};
  } else {
    q.image = {{{0.0f, 0.0f}, {u, 0.0f}, {0.0f, v}, {u, v}}};
  }
  if (scanVertical) {
    // The first coordinate falls from h at the top to 0 at the bottom and the second grows from
    // left to right, so the texture's rows become columns on screen.
    q.scan = {{{fh, 0.0f}, {fh, fw}, {0.0f, 0.0f}, {0.0f, fw}}};
  } else {
    q.scan = {{{0.0f, 0.0f}, {fw, 0.0f}, {0.0f, fh}, {fw, fh}}};
  }
  return q;
}

float VidGlClampCurvature(float c) {
  // Written as a negated test so that NaN, which fails every comparison, also ends up flat.
  if (!(c > 0.0f)) return 0.0f;
  return std::min(c, std::numbers::pi_v<float>);
}

float VidGlClampTilt(float a) { return std::isfinite(a) ? a : 0.0f; }

namespace {

// The coordinates inside the quad at fractions (a across, b down).
std::array<float, 2> Lerp(const std::array<std::array<float, 2>, 4>& c, float a, float b) {
  std::array<float, 2> r{};
  for (int i = 0; i < 2; i++) {
    const float top = c[0][i] + (c[1][i] - c[0][i]) * a;
    const float bottom = c[2][i] + (c[3][i] - c[2][i]) * a;
    r[i] = top + (bottom - top) * b;
  }
  return r;
}

VidGlVertex Vertex(float x, float y, float z, const VidGlQuadCoords& q, float a, float b) {
  const auto img = Lerp(q.image, a, b);
  const auto scan = Lerp(q.scan, a, b);
  return {x, y, z, 0, 0xFFFFFFFF, 0, img[0], img[1], scan[0], scan[1]};
}

}  // namespace

int VidGlBuildMesh(std::vector<VidGlVertex>* mesh, float c, int w, int h, const VidGlQuadCoords& q) {
  // Sized in full even for the flat quad, so the vertex data has one size whatever the curvature.
  mesh->assign(VidGlMeshVertices, VidGlVertex{});
  c = VidGlClampCurvature(c);
  if (c == 0.0f || w <= 0 || h <= 0) {
    (*mesh)[0] = Vertex(-1, 2, 0, q, 0, 0);
    (*mesh)[1] = Vertex(1, 2, 0, q, 1, 0);
    (*mesh)[2] = Vertex(-1, 0, 0, q, 0, 1);
    (*mesh)[3] = Vertex(1, 0, 0, q, 1, 1);
    return 4;
  }
  float e, f;
  // The longer side bends by the full angle and the shorter in proportion: 320 x 240 at curvature
  // 1 gives e = 1 and f = 0.75.
  if (h < w) {
    e = c;
    f = c * static_cast<float>(h) / static_cast<float>(w);
  } else {
    f = c;
    e = c * static_cast<float>(w) / static_cast<float>(h);
  }
  // These scales bring the middle of each edge back to the flat quad's edge: at theta = e / 2 and
  // phi = 0, x is exactly 1. The centre keeps z = 0 and the rim lies further back.
  const float sx = 1.0f / std::sin(e / 2.0f), sy = 1.0f / std::sin(f / 2.0f);
  constexpr float n = VidGlMeshCells;
  auto point = [&](int col, int row) {
    const float theta = -e / 2.0f + e * static_cast<float>(col) / n;
    const float phi = -f / 2.0f + f * static_cast<float>(row) / n;
    const float x = std::cos(phi) * std::sin(theta) * sx;
    const float y = 1.0f - std::cos(theta) * std::sin(phi) * sy;
    const float z = 1.0f - std::cos(theta) * std::cos(phi);
    return Vertex(x, y, z, q, static_cast<float>(col) / n, static_cast<float>(row) / n);
  };
  size_t i = 0;
  for (int k = 0; k < VidGlMeshCells; k++) {
    for (int l = 0; l < VidGlMeshCells; l++) {
      const VidGlVertex tl = point(l, k), tr = point(l + 1, k), bl = point(l, k + 1), br = point(l + 1, k + 1);
      // The two triangles wind in opposite directions, so face culling must stay off or half of
      // each cell would vanish.
      for (const VidGlVertex& v : {tl, tr, bl, tr, bl, br}) (*mesh)[i++] = v;
    }
  }
  return VidGlMeshVertices;
}

VidGlMatrices VidGlProjectionMatrices(float tilt) {
  const float a = VidGlClampTilt(tilt);
  const float s = std::sin(a), co = std::cos(a);
  VidGlMatrices m;
  // The turn is about y = 0, the picture's bottom edge, which stays put while a positive tilt
  // moves the top away.
  m.world = {1, 0, 0, 0, 0, co, s, 0, 0, -s, co, 0, 0, 0, 0, 1};
  m.view = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 2, 1};
  // Depth comes out as 0 at the near plane and 1 at the far one. The corner (1, 2, 0) goes to (1,
  // 1, 2) in the view and (2, 2, 0, 2) here, which divides to (1, 1).
  m.projection = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1000.0f / 998.0f, 1, 0, 0, -2000.0f / 998.0f, 0};
  return m;
}

// With row vectors the product applies a first and b second, so the order is world, view,
// projection.
VidGlMatrix VidGlMultiply(const VidGlMatrix& a, const VidGlMatrix& b) {
  VidGlMatrix r{};
  for (int row = 0; row < 4; row++) {
    for (int col = 0; col < 4; col++) {
      float sum = 0;
      for (int k = 0; k < 4; k++) sum += a[row * 4 + k] * b[k * 4 + col];
      r[row * 4 + col] = sum;
    }
  }
  return r;
}

std::array<float, 4> VidGlTransform(const VidGlMatrix& m, float x, float y, float z) {
  const float p[4] = {x, y, z, 1.0f};
  std::array<float, 4> r{};
  for (int col = 0; col < 4; col++) {
    for (int k = 0; k < 4; k++) r[col] += p[k] * m[k * 4 + col];
  }
  return r;
}
