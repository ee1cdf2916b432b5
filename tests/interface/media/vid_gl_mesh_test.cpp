// The enhanced back-end's geometry: quad coordinates, the curved screen's
// mesh and the matrices that show it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "interface/media/vid_gl_mesh.h"

namespace {

using Corners = std::array<std::array<float, 2>, 4>;

TEST(GlQuad, ImageAndScanlineCoordinatesAtTheCorners) {
  const float u = 384.0f / 512.0f, v = 224.0f / 256.0f;
  const VidGlQuadCoords h = VidGlQuadTexCoords(384, 224, 512, 256, 384, 224, false, false);
  EXPECT_EQ(h.image, (Corners{{{0, 0}, {u, 0}, {0, v}, {u, v}}}));
  EXPECT_EQ(h.scan, (Corners{{{0, 0}, {384, 0}, {0, 224}, {384, 224}}}));
  // A vertical driver's unturned image, shown a quarter turn anticlockwise,
  // with the scanlines running down the screen.
  const VidGlQuadCoords t = VidGlQuadTexCoords(384, 224, 512, 256, 224, 384, true, true);
  EXPECT_EQ(t.image, (Corners{{{u, 0}, {u, v}, {0, 0}, {0, v}}}));
  EXPECT_EQ(t.scan, (Corners{{{384, 0}, {384, 224}, {0, 0}, {0, 224}}}));
}

// The model point through all three matrices, as normalised device x, y and
// the depth 0..1.
std::array<float, 3> Project(float tilt, float x, float y, float z) {
  const VidGlMatrices m = VidGlProjectionMatrices(tilt);
  const VidGlMatrix all = VidGlMultiply(VidGlMultiply(m.world, m.view), m.projection);
  const auto p = VidGlTransform(all, x, y, z);
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

TEST(GlMesh, FlatScreenFillsTheViewportExactly) {
  const VidGlQuadCoords q = VidGlQuadTexCoords(384, 224, 512, 256, 384, 224, false, false);
  std::vector<VidGlVertex> mesh;
  ASSERT_EQ(VidGlBuildMesh(&mesh, 0.0f, 384, 224, q), 4);
  ASSERT_EQ(mesh.size(), static_cast<size_t>(VidGlMeshVertices));
  const float want[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};  // top-left, top-right, ...
  for (int i = 0; i < 4; i++) {
    const auto p = Project(0.0f, mesh[i].x, mesh[i].y, mesh[i].z);
    EXPECT_NEAR(p[0], want[i][0], 1e-6) << i;
    EXPECT_NEAR(p[1], want[i][1], 1e-6) << i;
    EXPECT_NEAR(p[2], 0.0f, 1e-6) << i;  // on the near plane
    EXPECT_EQ(mesh[i].u, q.image[i][0]);
    EXPECT_EQ(mesh[i].sv, q.scan[i][1]);
    EXPECT_EQ(mesh[i].diffuse, 0xFFFFFFFFu);
  }
  // Tilted back, the top edge moves away and shrinks; the bottom stays.
  const auto top = Project(0.174533f, 1, 2, 0), bottom = Project(0.174533f, 1, 0, 0);
  EXPECT_LT(top[0], 1.0f);
  EXPECT_LT(top[1], 1.0f);
  EXPECT_NEAR(bottom[0], 1.0f, 1e-6);
  EXPECT_NEAR(bottom[1], -1.0f, 1e-6);
}

struct CurveCase {
  const char* name;
  int w, h;
  float e, f;  // horizontal and vertical angles
};

TEST(GlMesh, CurvedScreenIsASphereSegment) {
  const float c = 0.698132f;
  const CurveCase cases[] = {{"horizontal", 384, 224, c, c * 224 / 384}, {"vertical", 224, 384, c * 224 / 384, c}};
  for (const CurveCase& k : cases) {
    SCOPED_TRACE(k.name);
    const VidGlQuadCoords q = VidGlQuadTexCoords(384, 224, 512, 256, k.w, k.h, k.w < k.h, false);
    std::vector<VidGlVertex> mesh;
    ASSERT_EQ(VidGlBuildMesh(&mesh, c, k.w, k.h, q), VidGlMeshVertices);
    // The centre: top-left corner of cell (8, 8).
    const VidGlVertex& centre = mesh[(8 * 16 + 8) * 6];
    EXPECT_NEAR(centre.x, 0.0f, 1e-6);
    EXPECT_NEAR(centre.y, 1.0f, 1e-6);
    EXPECT_NEAR(centre.z, 0.0f, 1e-6);
    // Outer corners: x = -+cos(f / 2), the flat quad's coordinates.
    const VidGlVertex& tl = mesh[0];
    const VidGlVertex& br = mesh[(15 * 16 + 15) * 6 + 5];
    EXPECT_NEAR(tl.x, -std::cos(k.f / 2), 1e-5);
    EXPECT_NEAR(br.x, std::cos(k.f / 2), 1e-5);
    EXPECT_GT(tl.z, 0.0f);
    EXPECT_FLOAT_EQ(tl.u, q.image[0][0]);
    EXPECT_FLOAT_EQ(tl.v, q.image[0][1]);
    EXPECT_FLOAT_EQ(br.u, q.image[3][0]);
    EXPECT_FLOAT_EQ(br.v, q.image[3][1]);
    EXPECT_FLOAT_EQ(br.su, q.scan[3][0]);
    EXPECT_FLOAT_EQ(br.sv, q.scan[3][1]);
    // The middle column runs from y 2 at the top to 0 at the bottom.
    EXPECT_NEAR(mesh[8 * 6].y, 2.0f, 1e-5);
    EXPECT_NEAR(mesh[(15 * 16 + 8) * 6 + 2].y, 0.0f, 1e-5);
    // Each cell: top-left, top-right, bottom-left, top-right, bottom-left, bottom-right.
    const VidGlVertex* cell = &mesh[(3 * 16 + 5) * 6];
    EXPECT_EQ(cell[1].x, cell[3].x);
    EXPECT_EQ(cell[2].y, cell[4].y);
    EXPECT_GT(cell[1].x, cell[0].x);
    EXPECT_LT(cell[5].y, cell[1].y);
    // Scanline coordinates halfway along the top row: a sixteenth at a time.
    EXPECT_FLOAT_EQ(mesh[8 * 6].su, (q.scan[0][0] + q.scan[1][0]) / 2);
  }
}

TEST(GlMesh, CurvatureIsKeptWhereTheSinesCannotVanish) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(VidGlClampCurvature(nan), 0.0f);
  EXPECT_EQ(VidGlClampCurvature(-0.5f), 0.0f);
  EXPECT_EQ(VidGlClampCurvature(0.5f), 0.5f);
  EXPECT_EQ(VidGlClampCurvature(7.0f), std::numbers::pi_v<float>);
  EXPECT_EQ(VidGlClampTilt(nan), 0.0f);
  const VidGlQuadCoords q = VidGlQuadTexCoords(384, 224, 512, 256, 384, 224, false, false);
  std::vector<VidGlVertex> mesh;
  for (float c : {2 * std::numbers::pi_v<float>, -1.0f, nan, 1e30f}) {
    const int n = VidGlBuildMesh(&mesh, c, 384, 224, q);
    for (int i = 0; i < n; i++) {
      ASSERT_TRUE(std::isfinite(mesh[i].x) && std::isfinite(mesh[i].y) && std::isfinite(mesh[i].z)) << c;
    }
  }
}

}  // namespace
