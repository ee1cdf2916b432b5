/*
 * Builds the program object from the two GLSL sources held here and fills a VidGlProgram for the
 * renderer to use. Each source goes through Compile, the two shader objects are linked, and the
 * uniform locations are then looked up by name. The calls go through the gl function table, so
 * that table must be loaded and a context must be current first. A failed compile or link puts the
 * driver's log in SDL's error text and deletes the objects made so far.
 */
#include "interface/media/vid_gl_shaders.h"

#include <SDL.h>

#include "interface/media/vid_gl_loader.h"

namespace {

// uProjected: the position is a model point seen through uTransform, whose
// depth runs 0..1 as the perspective gives it and whose y grows upward; the
// back surface holds its top row first, so y is turned over.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aImage;
layout(location = 2) in vec2 aScan;
uniform mat4 uTransform;
uniform int uProjected;
out vec2 vImage;
out vec2 vScan;
void main() {
  vec4 p = uTransform * vec4(aPosition, 1.0);
  if (uProjected != 0) {
    p.y = -p.y;
    p.z = 2.0 * p.z - p.w;
  }
  gl_Position = p;
  vImage = aImage;
  vScan = aScan;
}
)";

// uScanOp 11 adds smoothly (a + b - a b), 7 adds and limits to 1.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vImage;
in vec2 vScan;
uniform sampler2D uImage;
uniform sampler2D uScan;
uniform int uMode;
uniform vec4 uFactor;
uniform int uScanOn;
uniform int uScanOp;
out vec4 oColour;
void main() {
  vec3 t = texture(uImage, vImage).rgb;
  if (uMode == 0) {
    oColour = vec4(t, 1.0);
  } else if (uMode == 3) {
    oColour = texture(uImage, vImage);
  } else if (uMode == 1) {
    oColour = vec4(t * uFactor.rgb, uFactor.a);
  } else {
    vec3 scan = vec3(1.0);
    if (uScanOn != 0) {
      vec3 s = texture(uScan, vScan).rgb;
      scan = uScanOp == 11 ? s + uFactor.rgb - s * uFactor.rgb : min(vec3(1.0), s + uFactor.rgb);
    }
    oColour = vec4(t * scan, uFactor.a);
  }
}
)";

// Gives 0 on failure. OpenGL never uses 0 as the name of a live shader, so the caller can test the
// result directly.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint s = gl.CreateShader(kind);
  gl.ShaderSource(s, 1, &source, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetShaderInfoLog(s, sizeof(log), nullptr, log);
    SDL_SetError("shader does not compile: %s", log);
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool VidGlMakeProgram(VidGlProgram* p) {
  *p = {};
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  // The vertex shader is not attached to a program yet, so it has to be deleted here by hand.
  if (!fs) return gl.DeleteShader(vs), false;
  const GLuint prog = gl.CreateProgram();
  gl.AttachShader(prog, vs);
  gl.AttachShader(prog, fs);
  gl.LinkProgram(prog);
  // Deleting an attached shader only marks it. Both are really freed when the program goes, so the
  // DeleteProgram below also releases them after a failed link.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetProgramInfoLog(prog, sizeof(log), nullptr, log);
    SDL_SetError("shader program does not link: %s", log);
    gl.DeleteProgram(prog);
    return false;
  }
  // p is written only once the link has succeeded; after a failure it keeps its defaults, id 0 and
  // every location -1.
  p->id = prog;
  // The names must match the GLSL text exactly. An unknown or optimised-away uniform gives -1,
  // which the glUniform calls ignore.
  p->transform = gl.GetUniformLocation(prog, "uTransform");
  p->projected = gl.GetUniformLocation(prog, "uProjected");
  p->image = gl.GetUniformLocation(prog, "uImage");
  p->scan = gl.GetUniformLocation(prog, "uScan");
  p->mode = gl.GetUniformLocation(prog, "uMode");
  p->factor = gl.GetUniformLocation(prog, "uFactor");
  p->scanOn = gl.GetUniformLocation(prog, "uScanOn");
  p->scanOp = gl.GetUniformLocation(prog, "uScanOp");
  return true;
}
