// Shared pieces of the media layer's tests: test drivers that draw a known
// picture, a canvas with fixed-width text, and a scope that puts the media
// layer's settings and state back after a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/vid_overlay.h"
#include "support/test_drivers.h"

namespace zvmedia {

// The colour of shown pixel (x, y) of a w x h test picture: red and green
// ramps with a blue checkerboard of 16-pixel squares.
struct Rgb {
  int r, g, b;
};
Rgb PictureColour(int x, int y, int w, int h);

// Test drivers: "horz" 384 x 224 (4:3), "vert" 224 x 384 (3:4, vertical:
// the buffer holds 224 lines of 384 pixels, drawn unturned), "tall" 240 x 320
// (3:4, not vertical). Their frames draw the picture through pEmuColourHook.
struct PictureDrivers {
  PictureDrivers();
  std::vector<const EmuDriver*> List() const;
  EmuDriver horz, vert, tall;
};

extern int nPictureFrames;   // frame calls
extern int nPictureRedraws;  // redraw calls
extern bool bLastFrameNullDuringFrame;

// Selects a test driver and marks a game as loaded.
class GameScope {
 public:
  explicit GameScope(const char* shortName);
  ~GameScope();
  GameScope(const GameScope&) = delete;
  GameScope& operator=(const GameScope&) = delete;

 private:
  PictureDrivers drivers_;
  zvtest::DriverListScope list_;
};

// Restores every video setting and the layer's state at the end of a test.
class SettingsScope {
 public:
  SettingsScope();
  ~SettingsScope();
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;
};

// A canvas whose font sets every character 10 pixels wide (the status font
// 12) and which records what it is asked to draw.
class FakeCanvas : public VidOsdCanvas {
 public:
  struct Item {
    std::string what;  // "place", "text" or "icon"
    VidRect src, dst;  // for a placement
    int x = 0, y = 0, bit = 0;
    std::string text;
    uint32_t rgb = 0;
  };
  int TextWidth(VidOsdFont font, const char* s, int n) override;
  void Place(const VidRect& src, const VidRect& dst) override;
  void Text(VidOsdFont font, int x, int y, const std::string& s, uint32_t rgb, bool underline) override;
  void Icon(int bit, int x, int y, uint32_t rgb) override;
  std::vector<Item> items;
};

}  // namespace zvmedia
