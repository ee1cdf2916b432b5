// The 4-point interpolation table. Every term is rounded down on its own, so
// an entry may differ from the exact weights by 2 and its four weights sum to
// 16383..16385; the chips' output depends on these exact values.
#include "core/sound/aud_cubic.h"

AudCubicEntry AudCubicTable[AudCubicTableSize];
const AudCubicEntry* pAudCubicTable = nullptr;

void AudCubicTableInit() {
  pAudCubicTable = AudCubicTable;
  for (int32_t i = 0; i < static_cast<int32_t>(AudCubicTableSize); i++) {
    const int32_t p = 4 * i;  // position in 1/16384 units
    const int32_t p2 = p * p / 16384;
    const int32_t p3 = p * p2 / 16384;
    AudCubicTable[i] = {
        static_cast<int16_t>(p2 / 2 - p / 3 - p3 / 6),
        static_cast<int16_t>(16384 + p3 / 2 - p / 2 - p2),
        static_cast<int16_t>(p + p2 / 2 - p3 / 2),
        static_cast<int16_t>(p3 / 6 - p / 6),
    };
  }
}
