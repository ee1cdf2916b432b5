// What the start, stop and frame loops call of the video side of the engine:
// the palette and object buffers, the object-list latch, the per-generation
// draw hooks and the frame's drawing.
#pragma once

#include "boards/cps/render/cps_draw.h"
#include "boards/cps/render/cps_obj.h"
#include "boards/cps/render/cps_pal.h"
