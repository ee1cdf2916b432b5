/*
 * Checks, mostly through tables of worked cases, how a rectangle is fitted to the game's aspect,
 * how a display mode is picked, and how surface depths map to pixel formats. The fitting and the
 * mode search take settings from globals, so those tests open a settings scope before writing
 * them. The search keeps its state there as well: a test sets the wanted size, resets the best
 * size to VidModeNone, then feeds modes to the callback one at a time.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"
#include "media_fixture.h"

namespace {

struct FitCase {
  const char* what;
  const char* game;
  int exclusive, screenW, screenH, correct, scanlines, stretch;
  bool rotated;
  VidRect in, want;
};

TEST(VidFitRect, FitsAtTheGamesAspect) {
  // Worked example, scanlines at 640 x 480: 480 holds the game's 224 lines twice, so the height is
  // 448 and the width 448 * 4 / 3 = 597. Centring gives left 320 - 298 = 22 and top 240 - 224 =
  // 16. Without aspect correction 640 holds 384 only once, which leaves 384 x 224 in the middle.
  const FitCase cases[] = {
      {"aspect fills 640x480", "horz", 1, 640, 480, 1, 0, 0, true, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {"scanlines keep whole lines", "horz", 1, 640, 480, 1, 1, 0, true, {0, 0, 640, 480}, {22, 16, 619, 464}},
      {"whole multiples without aspect", "horz", 1, 640, 480, 0, 0, 0, true, {0, 0, 640, 480}, {128, 128, 512, 352}},
      {"full stretch leaves it", "horz", 1, 640, 480, 1, 1, 1, true, {3, 4, 50, 60}, {3, 4, 50, 60}},
      {"tall game, inverted pixel shape", "vert", 1, 1280, 1024, 1, 0, 0, true, {0, 0, 400, 1024}, {0, 262, 400, 762}},
      {"windowed uses the work area", "horz", 0, 1600, 900, 1, 0, 0, true, {0, 0, 800, 600}, {0, 75, 800, 525}},
      {"vertical scanlines", "vert", 1, 640, 480, 1, 1, 0, true, {0, 0, 640, 480}, {140, 0, 500, 480}},
      {"only height multiple", "horz", 1, 640, 480, 0, 0, 0, true, {0, 0, 300, 480}, {0, 65, 300, 415}},
      {"offset rectangle centres", "horz", 1, 640, 480, 1, 0, 0, true, {100, 50, 740, 530}, {100, 50, 740, 530}},
  };
  for (const FitCase& c : cases) {
    // Both scopes are opened inside the loop, so they end with each case before the next one
    // begins.
    zvmedia::SettingsScope settings;
    zvmedia::GameScope game(c.game);
    bVidExclusive = c.exclusive;
    nVidWidth = c.screenW;
    nVidHeight = c.screenH;
    // Gets the same size as the screen, so a case needs one pair of numbers whichever of the two
    // the fit reads.
    rcWorkArea = {0, 0, c.screenW, c.screenH};
    bVidCorrectAspect = c.correct;
    bVidScanlines = c.scanlines;
    bVidFullStretch = c.stretch;
    int w = 0, h = 0;
    EmuDrvGetVisibleSize(&w, &h);
    VidRect r = c.in;
    EXPECT_EQ(VidFitRect(&r, w, h, c.rotated), 0);
    EXPECT_EQ(r, c.want) << c.what << ": got " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(VidFitRect, ZeroSizesNeverDivideByZero) {
  zvmedia::SettingsScope settings;
  zvmedia::GameScope game("horz");
  const VidRect start{0, 0, 640, 480};
  for (int exclusive : {0, 1}) {
    bVidExclusive = exclusive;
    nVidWidth = nVidHeight = 0;  // no screen size: square display pixels
    rcWorkArea = {};
    for (int scan : {0, 1}) {
      bVidScanlines = scan;
      VidRect r = start;
      EXPECT_EQ(VidFitRect(&r, 384, 224, true), 0);
      EXPECT_EQ(r, scan ? (VidRect{22, 16, 619, 464}) : (VidRect{0, 0, 640, 480}));
      // A zero or negative game size must leave the rectangle exactly as it was.
      for (auto [w, h] : {std::pair{0, 224}, std::pair{384, 0}, std::pair{0, 0}, std::pair{-5, 10}}) {
        r = start;
        EXPECT_EQ(VidFitRect(&r, w, h, true), 0);
        EXPECT_EQ(r, start);
      }
      r = {10, 10, 10, 10};  // an empty target
      EXPECT_EQ(VidFitRect(&r, 384, 224, true), 0);
      EXPECT_EQ(r.Width(), 0);
    }
  }
  bVidScanlines = 0;
  nMonAspectX = 0;  // no monitor aspect: the screen's shape (640 x 480 here)
  VidRect r = start;
  VidFitRect(&r, 384, 224, false);
  EXPECT_EQ(r, (VidRect{0, 0, 640, 480}));
}

TEST(VidModes, SearchTakesTheSmallestAcceptableMode) {
  zvmedia::SettingsScope settings;
  struct Step {
    int w, h, bestW, bestH;
  };
  nVidWantWidth = 600;
  nVidWantHeight = 380;
  nVidBestWidth = nVidBestHeight = VidModeNone;
  // 800x600 is taken as the first that fits and 640x400 replaces it as smaller. 640x480 and
  // 1024x768 are larger, and 590x480 is narrower than the wanted 600.
  const Step steps[] = {{800, 600, 800, 600}, {640, 400, 640, 400}, {640, 480, 640, 400},
                        {590, 480, 640, 400}, {1024, 768, 640, 400}};
  for (const Step& s : steps) {
    VidModeEnumCallback(s.w, s.h);
    EXPECT_EQ(nVidBestWidth, s.bestW) << s.w << "x" << s.h;
    EXPECT_EQ(nVidBestHeight, s.bestH);
  }
  struct Accept {
    int w, h;
    bool taken;
  };
  // Small modes pass only at exactly 4:3: 512 * 3 equals 384 * 4, while one pixel less in either
  // direction is refused. The 640x400 taken above shows that this does not bind at that width.
  const Accept sizes[] = {{320, 240, true}, {400, 300, true}, {512, 384, true}, {400, 400, false},
                          {511, 384, false}, {512, 383, false}, {320, 200, false}, {640, 480, true}};
  for (const Accept& a : sizes) {
    // Reset for each size; otherwise a smaller mode accepted earlier would win and hide whether
    // this one passes.
    nVidWantWidth = nVidWantHeight = 0;
    nVidBestWidth = nVidBestHeight = VidModeNone;
    VidModeEnumCallback(a.w, a.h);
    EXPECT_EQ(nVidBestWidth != VidModeNone, a.taken) << a.w << "x" << a.h;
  }
  // Equal modes: the first stays.
  nVidBestWidth = 640;
  nVidBestHeight = 480;
  VidModeEnumCallback(640, 480);
  EXPECT_EQ(nVidBestWidth, 640);
}

TEST(VidModes, ZoomAsksForTheFittedSize) {
  zvmedia::SettingsScope settings;
  zvmedia::GameScope game("horz");
  bVidExclusive = 1;
  // Twice the game's size is 768 x 448. The fit keeps the 448 lines and narrows the width to 448 *
  // 4 / 3 = 597, so 640x480 is the smaller of the two offered modes that hold it.
  VidRect r{0, 0, 384 * 2, 224 * 2};
  VidFitImage(&r, 384, 224);
  EXPECT_EQ(r.Width(), 597);
  EXPECT_EQ(r.Height(), 448);
  nVidWantWidth = r.Width();
  nVidWantHeight = r.Height();
  nVidBestWidth = nVidBestHeight = VidModeNone;
  VidModeEnumCallback(800, 600);
  VidModeEnumCallback(640, 480);
  EXPECT_EQ(nVidBestWidth, 640);
  EXPECT_EQ(nVidBestHeight, 480);
}

TEST(VidModes, ArcadeModeSize) {
  struct Case {
    const char* game;
    int wantW, wantH;
  };
  const Case cases[] = {{"horz", 384, 224}, {"vert", 400, 384}, {"tall", 424, 320}};
  for (const Case& c : cases) {
    zvmedia::SettingsScope settings;
    zvmedia::GameScope game(c.game);
    int w = 0, h = 0;
    EXPECT_EQ(VidArcadeModeSize(&w, &h), 1);
    EXPECT_EQ(w, c.wantW) << c.game;
    EXPECT_EQ(h, c.wantH) << c.game;
  }
  zvmedia::SettingsScope settings;
  // Arbitrary markers: a refused call must leave both outputs alone.
  int w = 7, h = 9;
  EXPECT_EQ(VidArcadeModeSize(&w, &h), 0);  // no game
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 9);
}

TEST(VidModes, SurfaceDepthOfPixelFormats) {
  struct Case {
    uint32_t format;
    int depth;
  };
  // The depth follows the bytes a pixel occupies: RGB888 has 24 bits of colour but is stored in
  // four bytes, hence 32. Planar YV12 has no such depth and gives 0.
  const Case cases[] = {{SDL_PIXELFORMAT_RGB565, 16},   {SDL_PIXELFORMAT_RGB555, 15}, {SDL_PIXELFORMAT_BGR555, 15},
                        {SDL_PIXELFORMAT_RGB24, 24},    {SDL_PIXELFORMAT_RGB888, 32}, {SDL_PIXELFORMAT_ARGB8888, 32},
                        {SDL_PIXELFORMAT_UNKNOWN, 0},   {SDL_PIXELFORMAT_YV12, 0}};
  for (const Case& c : cases) EXPECT_EQ(VidSurfaceDepth(c.format), c.depth) << SDL_GetPixelFormatName(c.format);
}

TEST(VidModes, PixelFormatOfEachDepthHasThatDepth) {
  for (int depth : {15, 16, 24, 32}) EXPECT_EQ(VidSurfaceDepth(VidDepthFormat(depth)), depth) << depth;
  // SDL names its 24-bit formats by byte order in memory, so BGR24 puts blue first.
  EXPECT_EQ(VidDepthFormat(24), static_cast<uint32_t>(SDL_PIXELFORMAT_BGR24));  // 0x00RRGGBB lowest byte first
  EXPECT_EQ(VidDepthFormat(0), static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888));
}

}  // namespace
