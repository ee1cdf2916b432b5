/*
 * Replaces the program's global operator new so that a test can make one chosen nothrow allocation
 * return null. The throwing forms go through the same helper but are neither counted nor failed,
 * and every form ends in malloc, which is why the deletes call free.
 */
#include "cps_fail_alloc.h"

#include <cstdlib>
#include <new>

bool gCounting = false;
int gCount = 0;
int gFailAt = -1;
std::vector<std::size_t> gSizes;

namespace {

void* Allocate(std::size_t n, bool mayFail) {
  if (mayFail && gCounting) {
    gSizes.push_back(n);  // grows through the plain operator new, which is not counted
    // Compares before counting up, so the first allocation is number 0 and a gFailAt of -1 fails
    // none when counting starts from 0.
    if (gCount++ == gFailAt) return nullptr;
  }
  return std::malloc(n ? n : 1);
}

}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n, false)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n, false)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, true); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, true); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
