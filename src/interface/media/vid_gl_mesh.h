// The geometry of the enhanced back-end: the texture coordinates of the flat
// quad, the curved screen's mesh (a segment of a sphere in 16 x 16 cells of two
// triangles) and the matrices that tilt it and look at it in perspective.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One vertex: model position, a reserved word, diffuse and specular colours,
// then the image's and the scanline texture's coordinates.
struct VidGlVertex {
  float x, y, z;
  uint32_t reserved;
  uint32_t diffuse;
  uint32_t specular;
  float u, v;
  float su, sv;
};
static_assert(sizeof(VidGlVertex) == 40);

inline constexpr int VidGlMeshCells = 16;
inline constexpr int VidGlMeshVertices = VidGlMeshCells * VidGlMeshCells * 6;  // 1536

// The coordinates at the flat quad's corners, in the order top-left,
// top-right, bottom-left, bottom-right: the image's (fractions of the
// texture) and the scanline texture's (pixels of the shown picture).
struct VidGlQuadCoords {
  std::array<std::array<float, 2>, 4> image;
  std::array<std::array<float, 2>, 4> scan;
};

// An image buffer of imageWidth x imageLines in a texWidth x texHeight texture,
// shown w x h; a vertical driver's image is turned a quarter turn anticlockwise
// and scanVertical puts the scanlines across the screen.
VidGlQuadCoords VidGlQuadTexCoords(int imageWidth, int imageLines, int texWidth, int texHeight, int w, int h,
                                   bool vertical, bool scanVertical);

// The curvature as the mesh takes it: 0 (flat) for a value that is not above
// 0 or no number, at most pi, so the sine of half an angle is never 0.
float VidGlClampCurvature(float c);
// The tilt: 0 for a value that is no number.
float VidGlClampTilt(float a);

// Builds the mesh for curvature c (clamped) and a picture shown w x h into
// mesh (VidGlMeshVertices vertices). Returns how many to draw: 4 as a
// triangle strip for the flat screen, else all of them as a triangle list.
int VidGlBuildMesh(std::vector<VidGlVertex>* mesh, float c, int w, int h, const VidGlQuadCoords& q);

// Row-vector matrices, rows listed one after the other: the world turns about
// the x axis by the tilt, the view moves by (0, -1, 2), the projection has its
// near plane at 2, its far plane at 1000 and a scale of 2.
using VidGlMatrix = std::array<float, 16>;
struct VidGlMatrices {
  VidGlMatrix world, view, projection;
};
VidGlMatrices VidGlProjectionMatrices(float tilt);
VidGlMatrix VidGlMultiply(const VidGlMatrix& a, const VidGlMatrix& b);
// A point through a row-vector matrix: (x, y, z, w) of (p, 1) x m.
std::array<float, 4> VidGlTransform(const VidGlMatrix& m, float x, float y, float z);
