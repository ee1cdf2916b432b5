// PNG snapshots of the last drawn frame: "sshots/<short name>-hhmmss.png",
// 8-bit RGB of the driver's visible size (width and height exchanged for a
// vertical game, whose kept image is stored unturned).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a snapshot: 0 done, 1 the kept image's depth is not supported, 2
// the PNG library failed, 3 no kept image or the file cannot be created.
// A failed snapshot leaves no file.
int ShotSave();
// The file ShotSave writes now (inside the data folder).
std::string ShotFileName();

// One pixel of a 2-byte image (depth 15 or 16) as blue, green, red.
void ShotConvert16(uint16_t pixel, int depth, uint8_t bgr[3]);
