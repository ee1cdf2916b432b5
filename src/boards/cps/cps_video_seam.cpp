// Stand-ins for the video side of the engine still to come: no object buffers,
// no object list, nothing drawn. The frame loops call them at the points
// where the real functions run.
#include "boards/cps/cps_video.h"

int CpsObjAlloc() { return 0; }
int CpsObjFree() { return 0; }
int CpsObjLatch() { return 0; }
int CpsDrawSelect() { return 0; }
int CpsDrawFrame() { return 0; }
