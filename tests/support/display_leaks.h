// For window tests: Xlib, Mesa and the GL stack keep caches for the life of
// the process, and SDL unloads them at exit before the leak check could name
// them. Keeping them loaded lets the sanitizer build's leak check tell their
// memory from ours; what the window system allocates while it starts and
// stops is not ours to check (SystemAllocations). Include in one file of a
// test binary only.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\nleak:libXext.so\nleak:libXi.so\nleak:libX11-xcb.so\nleak:libGL.so\nleak:libGLX\n"
         "leak:libEGL\nleak:libglapi.so\nleak:libxcb.so\nleak:libLLVM\nleak:dri.so\nleak:libgallium\n";
}

namespace {
const bool displayLibsKept = [] {
  for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXi.so.6", "libX11-xcb.so.1", "libGL.so.1", "libGLX.so.0",
                          "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libxcb.so.1",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }
  return true;
}();
}  // namespace
#endif

namespace zvtest {

class SystemAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  SystemAllocations() { __lsan_disable(); }
  ~SystemAllocations() { __lsan_enable(); }
#else
  SystemAllocations() {}
  ~SystemAllocations() {}
#endif
  SystemAllocations(const SystemAllocations&) = delete;
  SystemAllocations& operator=(const SystemAllocations&) = delete;
};

}  // namespace zvtest
