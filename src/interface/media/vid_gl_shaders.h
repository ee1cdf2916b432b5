// The enhanced back-end's one shader program. The vertex stage places the
// quad (pixel positions) or the curved mesh (model positions through the
// tilt, view and perspective matrices); the fragment stage does what the
// texture stages did: copy the image, weigh it for the feedback trail, or
// combine it with the scanline texture and the effect colour.
#pragma once

#include <GL/glcorearb.h>

// Fragment modes.
inline constexpr int VidGlModeCopy = 0;      // image texel, opaque
inline constexpr int VidGlModeFeedback = 1;  // image texel x factor colour, factor weight
inline constexpr int VidGlModeMain = 2;      // image texel x scanline factor, factor weight
inline constexpr int VidGlModeOverlay = 3;   // image texel with its own weight, weighed already

// Vertex attribute locations (VidGlVertex fields).
inline constexpr GLuint VidGlAttribPosition = 0;
inline constexpr GLuint VidGlAttribImage = 1;
inline constexpr GLuint VidGlAttribScan = 2;

struct VidGlProgram {
  GLuint id = 0;
  GLint transform = -1, projected = -1, image = -1, scan = -1, mode = -1, factor = -1, scanOn = -1, scanOp = -1;
};

// Compiles and links the program; false, with the compiler's words in
// SDL_GetError, when that fails.
bool VidGlMakeProgram(VidGlProgram* p);
