// A rectangle in pixels, right and bottom exclusive, as the video layer and
// the shell's window code pass them around.
#pragma once

#include <cstdint>

struct VidRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr bool operator==(const VidRect&) const = default;
};
