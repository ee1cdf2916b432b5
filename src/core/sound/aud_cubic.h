// Third-order (4-point Lagrange) interpolation weights shared by the
// sample-playing chips: 4096 fractional positions between two samples, each
// with four signed 16-bit weights in 1/16384 units, for the sample before x0,
// x0, x1 and the sample after x1, in that order and 8 bytes per entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using AudCubicEntry = std::array<int16_t, 4>;
static_assert(sizeof(AudCubicEntry) == 8, "one entry is read as a single 64-bit value");

inline constexpr std::size_t AudCubicTableSize = 4096;

extern AudCubicEntry AudCubicTable[AudCubicTableSize];
// Points at AudCubicTable once it has been built; null until then.
extern const AudCubicEntry* pAudCubicTable;

// Builds the table (again, with the same values, when called twice).
void AudCubicTableInit();
