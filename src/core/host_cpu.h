// What the host processor offers the renderers' vector files (built for
// SSSE3 or AVX2 and taken only where these say yes); false on hosts that are
// not x86.
#pragma once

namespace zvhost {

inline bool HasSsse3() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
#else
  return false;
#endif
}

inline bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

}  // namespace zvhost
