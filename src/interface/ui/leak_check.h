// For the leak check of sanitizer builds: Xlib and the GL stack keep caches
// for the life of the process, and SDL unloads them at exit before the check
// could name them. Kept loaded, the check tells their memory from ours.
// Include it in the one file of a program that holds main.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\nleak:libXext.so\nleak:libXi.so\nleak:libX11-xcb.so\nleak:libGL.so\nleak:libGLX\n"
         "leak:libEGL\nleak:libglapi.so\nleak:libxcb.so\nleak:libLLVM\nleak:dri.so\nleak:libgallium\n"
         "leak:libdbus\nleak:libXcursor\nleak:libXrandr\nleak:libXrender\nleak:libXfixes\n";
}

namespace {
const bool bDisplayLibsKept = [] {
  for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXi.so.6", "libX11-xcb.so.1", "libGL.so.1", "libGLX.so.0",
                          "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libxcb.so.1",
                          "libXcursor.so.1", "libXrandr.so.2", "libXrender.so.1", "libXfixes.so.3",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }
  return true;
}();
}  // namespace
#endif
