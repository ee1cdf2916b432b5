/*
 * Fills the table gl with the OpenGL entry points the back-end calls, fetched by name through SDL,
 * and reads the version of the context. VidGlLoad has to succeed before other code calls through
 * gl, and it needs a current OpenGL context, since the addresses are asked of that context. The
 * table is shared by the whole back-end and is filled afresh by each load.
 */
#include "interface/media/vid_gl_loader.h"

#include <SDL.h>

#include <cstdio>

VidGlApi gl{};

namespace {

// F is deduced from the slot, so the address is cast to exactly the pointer type the table
// declares. On failure the missing name is left in SDL's error text for the caller to report.
template <typename F>
bool Load(F& slot, const char* name) {
  slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  if (!slot) SDL_SetError("OpenGL function %s is missing", name);
  return slot != nullptr;
}

}  // namespace

bool VidGlLoad() {
  // Clearing first means that a failed load leaves no pointers from an earlier context behind.
  gl = {};
  // The chain stops at the first name not found; the slots after it stay null, and the SDL error
  // names that function.
  return Load(gl.GetString, "glGetString") && Load(gl.GetIntegerv, "glGetIntegerv") &&
         Load(gl.GetError, "glGetError") && Load(gl.GenTextures, "glGenTextures") &&
         Load(gl.DeleteTextures, "glDeleteTextures") && Load(gl.BindTexture, "glBindTexture") &&
         Load(gl.ActiveTexture, "glActiveTexture") && Load(gl.TexImage2D, "glTexImage2D") &&
         Load(gl.TexSubImage2D, "glTexSubImage2D") && Load(gl.TexParameteri, "glTexParameteri") &&
         Load(gl.PixelStorei, "glPixelStorei") && Load(gl.GenFramebuffers, "glGenFramebuffers") &&
         Load(gl.DeleteFramebuffers, "glDeleteFramebuffers") && Load(gl.BindFramebuffer, "glBindFramebuffer") &&
         Load(gl.FramebufferTexture2D, "glFramebufferTexture2D") &&
         Load(gl.CheckFramebufferStatus, "glCheckFramebufferStatus") &&
         Load(gl.BlitFramebuffer, "glBlitFramebuffer") && Load(gl.ReadBuffer, "glReadBuffer") &&
         Load(gl.ReadPixels, "glReadPixels") && Load(gl.Viewport, "glViewport") &&
         Load(gl.ClearColor, "glClearColor") && Load(gl.Clear, "glClear") && Load(gl.Enable, "glEnable") &&
         Load(gl.Disable, "glDisable") && Load(gl.BlendFunc, "glBlendFunc") &&
         Load(gl.CreateShader, "glCreateShader") && Load(gl.ShaderSource, "glShaderSource") &&
         Load(gl.CompileShader, "glCompileShader") && Load(gl.GetShaderiv, "glGetShaderiv") &&
         Load(gl.GetShaderInfoLog, "glGetShaderInfoLog") && Load(gl.DeleteShader, "glDeleteShader") &&
         Load(gl.CreateProgram, "glCreateProgram") && Load(gl.AttachShader, "glAttachShader") &&
         Load(gl.LinkProgram, "glLinkProgram") && Load(gl.GetProgramiv, "glGetProgramiv") &&
         Load(gl.GetProgramInfoLog, "glGetProgramInfoLog") && Load(gl.DeleteProgram, "glDeleteProgram") &&
         Load(gl.UseProgram, "glUseProgram") && Load(gl.GetUniformLocation, "glGetUniformLocation") &&
         Load(gl.Uniform1i, "glUniform1i") && Load(gl.Uniform4f, "glUniform4f") &&
         Load(gl.UniformMatrix4fv, "glUniformMatrix4fv") && Load(gl.GenVertexArrays, "glGenVertexArrays") &&
         Load(gl.DeleteVertexArrays, "glDeleteVertexArrays") && Load(gl.BindVertexArray, "glBindVertexArray") &&
         Load(gl.GenBuffers, "glGenBuffers") && Load(gl.DeleteBuffers, "glDeleteBuffers") &&
         Load(gl.BindBuffer, "glBindBuffer") && Load(gl.BufferData, "glBufferData") &&
         Load(gl.VertexAttribPointer, "glVertexAttribPointer") &&
         Load(gl.EnableVertexAttribArray, "glEnableVertexAttribArray") && Load(gl.DrawArrays, "glDrawArrays") &&
         Load(gl.Finish, "glFinish");
}

int VidGlVersion() {
  // The slot is null until a load has filled it, so asking early gives 0.
  if (!gl.GetString) return 0;
  const auto* text = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  int major = 0, minor = 0;
  // A text beginning "3.3" gives 33. One that does not begin with a number, as in OpenGL ES, gives
  // 0, which compares as lower than any real version.
  if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
}
