// The start tests' global operator new: while counting, it records the size
// of every allocation that may fail (the nothrow ones) and fails the one
// numbered gFailAt (from 0).
#pragma once

#include <cstddef>
#include <vector>

extern bool gCounting;
extern int gCount;
extern int gFailAt;
extern std::vector<std::size_t> gSizes;
