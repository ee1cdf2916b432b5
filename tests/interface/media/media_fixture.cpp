/*
 * Supplies the test drivers, the scopes and the recording canvas that the media tests share. A
 * driver's frame or redraw callback counts the call and paints PictureColour through
 * pEmuColourHook into pEmuDraw, so a test can work out the value of any pixel. GameScope makes
 * such a driver current, and SettingsScope puts the layer's globals back to fixed values.
 */
#include "media_fixture.h"

#include <cstring>

#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"

namespace zvmedia {

int nPictureFrames = 0;
int nPictureRedraws = 0;
bool bLastFrameNullDuringFrame = false;

namespace {

uint8_t recalc = 0;

int Nothing() { return 0; }

// Copies only the low nVidBytesPerPixel bytes of the packed colour, which relies on little-endian
// order; a 3-byte pixel therefore leaves its neighbour untouched.
void Put(int line, int pixel, Rgb c) {
  const uint32_t v = pEmuColourHook(c.r, c.g, c.b);
  std::memcpy(pEmuDraw + line * nEmuPitch + pixel * nVidBytesPerPixel, &v, static_cast<size_t>(nVidBytesPerPixel));
}

void Draw() {
  // Recorded before the early return, so it is up to date even when there is no buffer to draw
  // into.
  bLastFrameNullDuringFrame = pVidLastFrame == nullptr;
  if (!pEmuDraw) return;
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  if (EmuDrvGetFlags() & EmuFlagVertical) {
    // Buffer line x holds shown column x, its last pixel at the top.
    for (int x = 0; x < w; x++) {
      for (int y = 0; y < h; y++) Put(x, h - 1 - y, PictureColour(x, y, w, h));
    }
  } else {
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) Put(y, x, PictureColour(x, y, w, h));
    }
  }
}

int Frame() {
  nPictureFrames++;
  Draw();
  return 0;
}

int Redraw() {
  nPictureRedraws++;
  Draw();
  return 0;
}

EmuDriver Make(const char* name, int w, int h, int ax, int ay, uint32_t flags) {
  return EmuDriver{name,    "Picture", "", "Test", "Test", "2026", nullptr, nullptr, EmuFlagWorking | flags, 2, 0,
                   nullptr, nullptr,   nullptr, nullptr, nullptr, Nothing, Nothing, Frame, Redraw, nullptr,
                   &recalc, w,         h,  ax,     ay};
}

}  // namespace

// Both sizes must be above 1, as the ramps divide by w - 1 and h - 1. In the 384-wide picture,
// pixel (16, 0) has red 16 * 255 / 383 = 10, green 0 and blue 255.
Rgb PictureColour(int x, int y, int w, int h) {
  return {x * 255 / (w - 1), y * 255 / (h - 1), ((x / 16 + y / 16) & 1) ? 255 : 0};
}

PictureDrivers::PictureDrivers()
    : horz(Make("horz", 384, 224, 4, 3, 0)),
      vert(Make("vert", 224, 384, 3, 4, EmuFlagVertical)),
      tall(Make("tall", 240, 320, 3, 4, 0)) {
  tall.pRedraw = nullptr;
}

std::vector<const EmuDriver*> PictureDrivers::List() const { return {&horz, &vert, &tall}; }

// The list holds pointers into drivers_, so drivers_ must stay declared before list_: it is then
// built first and destroyed last.
GameScope::GameScope(const char* shortName) : list_(drivers_.List()) {
  zvtest::SelectDriver(shortName);
  bGameLoaded = 1;
  nPictureFrames = nPictureRedraws = 0;
}

GameScope::~GameScope() { bGameLoaded = 0; }

SettingsScope::SettingsScope() = default;

// VidShutdown comes first, while the blitter list the test installed is still in place. The values
// are written out, not saved beforehand, so a new setting must be added here or it leaks into
// later tests. nGamma has to be set before VidGammaTableInit, which builds the table from it.
SettingsScope::~SettingsScope() {
  VidShutdown();
  pVidBlitterList = VidBlitterList;
  nVidSelect = 0;
  nVidActiveBlitter = 0;
  bVidExclusive = 0;
  nVidWidth = 640, nVidHeight = 480, nVidDepth = 16, nVidRefresh = 0;
  bVidArcaderes = 0, nScreenSize = 0;
  bDoGamma = 0, bVidUseHardwareGamma = 1, bHardwareGammaOnly = 1, nGamma = 1.25f;
  bVidFullStretch = 0, bVidCorrectAspect = 1, bVidTripleBuffer = 0;
  bVidScanlines = 0, bVidScanRotate = 1, bVidScanHalf = 1;
  nMonAspectX = 4, nMonAspectY = 3, nUseSysMemory = -1;
  nVidSDisplayStatus = 1, nMinChatFontSize = 12, nMaxChatFontSize = 36;
  rcWorkArea = {};
  nMenuBarHeight = 0;
  bPaused = bNetplay = nReplayMode = 0;
  bGameLoaded = 0;
  pMediaShellHooks = nullptr;
  pMediaDeviceHooks = nullptr;
  bAudReady = 0;
  pVidLastFrame = nullptr;
  nFramesRun = 0;
  VidOsdExit();
  for (VidChatLine& l : VidChatLines) l = VidChatLine{};
  nVidChatExpiry = 0;
  bVidChatDirty = false;
  bVidChatEditOpen = 0;
  szVidChatEditText[0] = 0;
  VidGammaTableInit();
  pEmuColourHook = EmuDefaultColourHook;
}

// Counts up to n characters but stops at the terminator: "abc" with n = 10 is 30 wide, or 36 in
// the status font.
int FakeCanvas::TextWidth(VidOsdFont font, const char* s, int n) {
  int len = 0;
  while (len < n && s[len]) len++;
  return len * (font == VidOsdFont::Status ? 12 : 10);
}

void FakeCanvas::Place(const VidRect& src, const VidRect& dst) {
  Item i;
  i.what = "place";
  i.src = src;
  i.dst = dst;
  items.push_back(i);
}

void FakeCanvas::Text(VidOsdFont, int x, int y, const std::string& s, uint32_t rgb, bool) {
  Item i;
  i.what = "text";
  i.x = x;
  i.y = y;
  i.text = s;
  i.rgb = rgb;
  items.push_back(i);
}

void FakeCanvas::Icon(int bit, int x, int y, uint32_t rgb) {
  Item i;
  i.what = "icon";
  i.x = x;
  i.y = y;
  i.bit = bit;
  i.rgb = rgb;
  items.push_back(i);
}

}  // namespace zvmedia
