// Golden pictures for the video tests: a frame is compared pixel for pixel
// with a PNG file checked in under the tests tree. When it differs, the
// picture made and a difference image (differing pixels red on a dimmed copy
// of the golden) are written beside the test output, and the test fails. With
// ZV_UPDATE_GOLDEN set in the environment the golden is written instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvtest {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};

// Empty string on success, else what went wrong.
std::string WritePng(const std::string& path, const RgbImage& image);
std::string ReadPng(const std::string& path, RgbImage& image);

// Compares image with golden file goldenDir/name.png; on a difference writes
// outDir/name.png and outDir/name.diff.png. Returns an empty string when they
// match, else a message for the failing test.
std::string CompareGolden(const std::string& goldenDir, const std::string& outDir, const std::string& name,
                          const RgbImage& image);

}  // namespace zvtest
