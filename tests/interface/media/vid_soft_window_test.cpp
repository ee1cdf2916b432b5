// The software-effects back-end in real X servers of the tests' own, at 16
// and at 24 bits: the test drivers' frames through each pass are read back
// from the window, compared with what the pass makes of the picture, and
// written as PNGs beside the test binary's output.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/shell/png_write.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "interface/media/vid_scale.h"
#include "interface/media/vid_soft.h"
#include "media_fixture.h"
#include "support/test_drivers.h"

#include "support/display_leaks.h"
#include "support/xvfb.h"

namespace {

using zvtest::SystemAllocations;

// X servers of our own, one per depth, for the life of the test process.
class XServers {
 public:
  static bool Use(int depth, std::string* why) {
    const char* display = zvtest::XvfbDisplay("1280x1024x" + std::to_string(depth), why);
    if (!display) return false;
    setenv("DISPLAY", display, 1);
    return true;
  }
};

SDL_Window* window = nullptr;
int windowW = 800, windowH = 500;

int ScrnInit() {
  SystemAllocations system;
  // The software renderer keeps the presented picture, so it can be read
  // back (set at every start: SDL forgets its hints when it quits).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ADD_FAILURE() << "SDL video: " << SDL_GetError();
    return 1;
  }
  window =
      SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH, SDL_WINDOW_HIDDEN);
  if (!window) ADD_FAILURE() << "SDL window: " << SDL_GetError();
  hMainWindow = window;
  return window ? 0 : 1;
}

int ScrnDestroy() {
  SystemAllocations system;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  hMainWindow = nullptr;
  SDL_Quit();
  return 0;
}

std::vector<std::string> alerts;
int RecordAlert(const char* text, int) {
  alerts.push_back(text);
  return 0;
}

const MediaShellHooks shell{ScrnInit, ScrnDestroy, RecordAlert, nullptr, nullptr, nullptr, nullptr};

// A driver whose picture has round and slanted edges in a few flat colours,
// where the passes show what they do.
zvmedia::Rgb ShapeColour(int x, int y, int, int) {
  auto in = [&](int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
  const int band = (x - 2 * y) - 40;
  if (std::abs(band) <= 5 && x > 20 && x < 360) return {255, 255, 255};
  if (in(100, 112, 60) && !in(100, 112, 30)) return {224, 32, 32};
  if (in(270, 80, 44)) return {248, 216, 40};
  if (in(290, 170, 30)) return {40, 200, 72};
  if (((x / 6) + (y / 6)) % 2 == 0 && x >= 180 && x < 228 && y >= 150 && y < 210) return {96, 160, 255};
  return {16, 24, 64};
}

uint8_t shapesRecalc = 0;
int ShapesNothing() { return 0; }
int ShapesFrame() {
  if (!pEmuDraw) return 0;
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const zvmedia::Rgb c = ShapeColour(x, y, w, h);
      const uint32_t v = pEmuColourHook(c.r, c.g, c.b);
      std::memcpy(pEmuDraw + y * nEmuPitch + x * nVidBytesPerPixel, &v, static_cast<size_t>(nVidBytesPerPixel));
    }
  }
  return 0;
}

constexpr EmuDriver ShapesDriver(const char* name, int w, int h) {
  return {
      name,    "Shapes",      "",      "Test",  "Test",  "2026",  nullptr,       nullptr,       EmuFlagWorking, 2,
      0,       nullptr,       nullptr, nullptr, nullptr, nullptr, ShapesNothing, ShapesNothing, ShapesFrame,    nullptr,
      nullptr, &shapesRecalc, w,       h,       4,       3};
}
const EmuDriver shapes = ShapesDriver("shapes", 384, 224);

// Runs the test with one driver selected and a game loaded.
class DriverScope {
 public:
  explicit DriverScope(const EmuDriver* driver = &shapes) : list_({driver}) {
    zvtest::SelectDriver(driver->szShortName);
    bGameLoaded = 1;
  }
  ~DriverScope() { bGameLoaded = 0; }

 private:
  zvtest::DriverListScope list_;
};

// The window's picture as 0xRRGGBB values.
std::vector<uint32_t> ReadWindow(int* w, int* h) {
  SDL_Renderer* r = VidSoftRenderer();
  SDL_GetRendererOutputSize(r, w, h);
  std::vector<uint32_t> px(static_cast<size_t>(*w) * *h);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, px.data(), *w * 4) != 0) px.clear();
  for (uint32_t& v : px) v &= 0xFFFFFF;
  return px;
}

void Shot(const char* name, const std::vector<uint32_t>& px, int w, int h) {
  mkdir(ZV_MEDIA_SHOT_DIR, 0755);
  EXPECT_TRUE(PngWriteRgbFile(std::string(ZV_MEDIA_SHOT_DIR) + "/" + name + ".png", px.data(), w, h));
}

// The surface the pass makes of the test picture: 2w x 2h pixels, black
// where the pass writes nothing.
using Picture = zvmedia::Rgb (*)(int x, int y, int w, int h);

std::vector<uint32_t> ExpectedSurface(int pass, int w, int h, int bpp, Picture picture = zvmedia::PictureColour) {
  VidScaleBuffer src, prev;
  EXPECT_TRUE(src.Allocate(w * bpp, h));
  EXPECT_TRUE(prev.Allocate(w * bpp, h));
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const zvmedia::Rgb c = picture(x, y, w, h);
      const uint32_t v = pEmuColourHook(c.r, c.g, c.b);
      std::memcpy(src.Data() + (y * w + x) * bpp, &v, bpp);
    }
  }
  std::vector<uint8_t> dst(static_cast<size_t>(4) * w * h * bpp, 0);
  VidScaleJob j;
  j.src = src.Data();
  j.srcPitch = w * bpp;
  j.width = w;
  j.height = h;
  j.dst = dst.data();
  j.dstPitch = 2 * w * bpp;
  j.dstWidth = 2 * w;
  j.dstHeight = 2 * h;
  j.bpp = bpp;
  j.prev = prev.Data();
  VidScaleRun(pass, j);
  std::vector<uint32_t> out(static_cast<size_t>(4) * w * h);
  for (size_t i = 0; i < out.size(); i++) std::memcpy(&out[i], dst.data() + i * bpp, bpp);
  return out;
}

// A pixel read back from the window in the surface's format: a 16-bit
// display holds the picture's pixels exactly.
uint32_t InSurfaceFormat(uint32_t rgb, int depth) {
  if (depth != 16) return rgb;
  return ((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F);
}

struct Checked {
  int wrong = 0, outsideLit = 0, statusInk = 0;
};

// Compares the window with the expected surface shown 1:1 at target, the
// status box aside (its text is counted there instead).
Checked Compare(const std::vector<uint32_t>& shot, int w, int h, const VidRect& target,
                const std::vector<uint32_t>& surface, int depth) {
  Checked c;
  const VidRect box = VidStatusDest({0, 0, target.Width(), target.Height()}, nullptr);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint32_t got = shot[static_cast<size_t>(y) * w + x];
      if (x < target.left || x >= target.right || y < target.top || y >= target.bottom) {
        c.outsideLit += got != 0;
        continue;
      }
      const int sx = x - target.left, sy = y - target.top;
      if (sx >= box.left && sx < box.right && sy >= box.top && sy < box.bottom) {
        c.statusInk += std::abs(static_cast<int>((got >> 16) & 0xFF) - 0xDF) < 24 &&
                       std::abs(static_cast<int>(got & 0xFF) - 0xFF) < 24;
        continue;
      }
      const uint32_t want = surface[static_cast<size_t>(sy) * target.Width() + sx];
      if (InSurfaceFormat(got, depth) != want && ++c.wrong <= 5) {
        ADD_FAILURE() << "pixel " << sx << "," << sy << " is " << std::hex << InSurfaceFormat(got, depth) << ", not "
                      << want;
      }
    }
  }
  return c;
}

class SoftWindow : public ::testing::Test {
 protected:
  void Use(int depth) {
    std::string why;
    if (!XServers::Use(depth, &why)) GTEST_SKIP() << "no X server for window tests: " << why;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    pMediaShellHooks = &shell;
    rcWorkArea = {0, 0, 1024, 768};
    alerts.clear();
    nVidSelect = 2;
    windowW = 800;
    windowH = 500;
  }
  void TearDown() override {
    MediaStop(1);
    nVidBlitterOpt[2] = 0;
    bVidSoftDouble = 0;
  }

  zvmedia::SettingsScope settings;

  // Brings the back-end up for the game in scope, runs and shows one frame
  // and checks the window against the pass's surface at twice the game's size.
  void ShowAndCompare(const char* name, int option, int depth, int pass, Picture picture = zvmedia::PictureColour) {
    SCOPED_TRACE(name);
    nVidBlitterOpt[2] = option | VidSoftOptAutosize;
    ASSERT_EQ(MediaStart(), 0);
    ASSERT_EQ(VidInit(), 0) << SDL_GetError();
    VidSoftInfo info{};
    ASSERT_TRUE(VidSoftInfoGet(&info));
    EXPECT_EQ(info.depth, depth);
    EXPECT_EQ(info.pass, pass);
    EXPECT_EQ(info.surfaceWidth, 2 * info.gameWidth);
    ASSERT_EQ(VidRunFrame(), 0);
    ASSERT_EQ(VidStatusShow("60.0", 0xDFDFFF, 480, 0), 0);
    ASSERT_EQ(VidPresent(0), 0);
    int w = 0, h = 0;
    const std::vector<uint32_t> shot = ReadWindow(&w, &h);
    ASSERT_FALSE(shot.empty()) << SDL_GetError();
    Shot(name, shot, w, h);
    const int gw = info.gameWidth, gh = info.gameHeight;
    const VidRect target{w / 2 - gw, h / 2 - gh, w / 2 + gw, h / 2 + gh};
    const Checked c = Compare(shot, w, h, target, ExpectedSurface(pass, gw, gh, (depth + 7) / 8, picture), depth);
    EXPECT_EQ(c.wrong, 0);
    EXPECT_EQ(c.outsideLit, 0);
    EXPECT_GT(c.statusInk, 40);
  }
};

TEST_F(SoftWindow, EachPassAtSixteenBits) {
  Use(16);
  bVidScanlines = 1;  // this back-end draws none, and leaves the setting to the others
  const struct {
    const char* name;
    int pass;
  } passes[] = {
      {"soft-stretch", 0}, {"soft-scale2x", 1}, {"soft-supereagle", 2}, {"soft-2xsai", 3}, {"soft-super2xsai", 4}};
  for (const auto& p : passes) {
    DriverScope game;
    ShowAndCompare(p.name, p.pass, 16, p.pass, ShapeColour);
    MediaStop(1);
  }
  EXPECT_EQ(bVidScanlines, 1);
}

TEST_F(SoftWindow, VerticalGameIsTurnedBeforeThePass) {
  Use(16);
  windowW = 600;
  windowH = 800;
  zvmedia::GameScope game("vert");
  ShowAndCompare("soft-vertical-2xsai", VidPass2xSaI, 16, VidPass2xSaI);
  VidSoftInfo info{};
  ASSERT_TRUE(VidSoftInfoGet(&info));
  EXPECT_TRUE(info.vertical);
  EXPECT_EQ(info.imageWidth, 384);  // drawn unturned
  EXPECT_EQ(info.imageHeight, 224);
}

TEST_F(SoftWindow, EveryArrangementShowsTheSamePictureAndKeepsIt) {
  Use(16);
  struct Case {
    const char* name;
    int useSysMemory, option;
    bool sysMem, direct;
  };
  const Case cases[] = {
      {"soft-arrangement-sysmem", 1, VidPass2xSaI, true, false},
      {"soft-arrangement-direct", 0, VidPass2xSaI, false, true},
      {"soft-arrangement-staged", 0, VidPass2xSaI | VidSoftOptNoDirect, false, false},
      {"soft-arrangement-auto", -1, VidPassSuperEagle, true,
       false},  // the software renderer cannot stretch in hardware
  };
  for (const Case& c : cases) {
    nUseSysMemory = c.useSysMemory;
    const int pass = c.option & VidSoftOptPass;
    zvmedia::GameScope game("horz");
    ShowAndCompare(c.name, c.option, 16, pass);
    VidSoftInfo info{};
    ASSERT_TRUE(VidSoftInfoGet(&info));
    EXPECT_EQ(info.sysMem, c.sysMem) << c.name;
    EXPECT_EQ(info.direct, c.direct) << c.name;
    // A second, identical frame changes no step: the surface keeps its picture.
    VidStatusHide();
    ASSERT_EQ(VidRunFrame(), 0);
    ASSERT_EQ(VidPresent(2), 0);  // and once more rendered at the paint
    int w = 0, h = 0;
    const std::vector<uint32_t> shot = ReadWindow(&w, &h);
    const VidRect target{w / 2 - 384, h / 2 - 224, w / 2 + 384, h / 2 + 224};
    const Checked again = Compare(shot, w, h, target, ExpectedSurface(pass, 384, 224, 2), 16);
    EXPECT_EQ(again.wrong, 0) << c.name;
    MediaStop(1);
  }
}

TEST_F(SoftWindow, ADesktopOfTwentyFourBits) {
  Use(24);
  zvmedia::GameScope game("horz");
  // Scale2x in its 32-bit form.
  ShowAndCompare("soft-scale2x-32", VidPassScale2x, 32, VidPassScale2x);
  MediaStop(1);
  // The stretch keeps the desktop's depth.
  ShowAndCompare("soft-stretch-24", VidPassStretch, 32, VidPassStretch);
}

TEST_F(SoftWindow, SixteenBitPassesInAWindowOnATwentyFourBitDesktop) {
  Use(24);
  // The 2xSaI family needs 16-bit pixels: a window gets a 5-6-5 texture for
  // them, so each is the pass drawn and its picture is its reference.
  nUseSysMemory = 0;
  const struct {
    const char* name;
    int pass;
  } passes[] = {{"soft-supereagle-24", VidPassSuperEagle},
                {"soft-2xsai-24", VidPass2xSaI},
                {"soft-super2xsai-24", VidPassSuper2xSaI}};
  for (const auto& p : passes) {
    DriverScope game;
    ShowAndCompare(p.name, p.pass, 16, p.pass, ShapeColour);
    VidSoftInfo info{};
    ASSERT_TRUE(VidSoftInfoGet(&info));
    EXPECT_TRUE(info.direct);
    MediaStop(1);
  }
}

TEST_F(SoftWindow, AnUnknownPassShowsBlackWithTheText) {
  Use(16);
  nVidBlitterOpt[2] = 5 | VidSoftOptAutosize;
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0);
  ASSERT_EQ(VidRunFrame(), 0);
  VidStatusShow("60.0", 0xDFDFFF, 480, 0);
  ASSERT_EQ(VidPresent(0), 0);
  int w = 0, h = 0;
  const std::vector<uint32_t> shot = ReadWindow(&w, &h);
  Shot("soft-pass5", shot, w, h);
  const VidRect target{16, 26, 784, 474};
  const Checked c = Compare(shot, w, h, target, std::vector<uint32_t>(768 * 448, 0), 16);
  EXPECT_EQ(c.wrong, 0);
  EXPECT_GT(c.statusInk, 40);
}

TEST_F(SoftWindow, DoublingFlagAcrossInitsAndFullscreen) {
  Use(16);
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  // Windowed: the surfaces are doubled; exit leaves the flag.
  bVidSoftDouble = 0;
  ASSERT_EQ(VidInit(), 0);
  EXPECT_EQ(bVidSoftDouble, 1);
  EXPECT_EQ(VidShutdown(), 0);
  EXPECT_EQ(bVidSoftDouble, 1);

  // Fullscreen without autosize keeps the flag it finds: clear, the surfaces
  // are the game's size and the stretch copies the picture 1:1.
  bVidExclusive = 1;
  nScreenSize = 2;
  nVidBlitterOpt[2] = VidPassScale2x;
  bVidSoftDouble = 0;
  ASSERT_EQ(VidInit(), 0) << SDL_GetError();
  VidSoftInfo info{};
  ASSERT_TRUE(VidSoftInfoGet(&info));
  EXPECT_EQ(info.surfaceWidth, 384);
  EXPECT_EQ(info.pass, VidPassStretch);
  EXPECT_EQ(info.depth, 16);  // the mode asked for
  EXPECT_EQ(VidRunFrame(), 0);
  // A fitting with autosize sets the flag while the surfaces stay as made:
  // what runs still fits them.
  nVidBlitterOpt[2] |= VidSoftOptAutosize;
  VidRect r{0, 0, 1280, 1024};
  VidFitImage(&r, 384, 224);
  EXPECT_EQ(bVidSoftDouble, 1);
  EXPECT_EQ(VidRunFrame(), 0);
  EXPECT_EQ(VidPresent(2), 0);
  int w = 0, h = 0;
  std::vector<uint32_t> shot = ReadWindow(&w, &h);
  Shot("soft-fullscreen-single", shot, w, h);
  EXPECT_EQ(VidShutdown(), 0);

  // Fullscreen with autosize: the mode holds twice the game, the flag is
  // set; presenting in step with the display.
  bVidSoftDouble = 0;
  bVidTripleBuffer = 1;
  nVidBlitterOpt[2] = VidPassSuper2xSaI | VidSoftOptAutosize;
  ASSERT_EQ(VidInit(), 0) << SDL_GetError();
  ASSERT_TRUE(VidSoftInfoGet(&info));
  EXPECT_TRUE(info.backBuffer);
  EXPECT_EQ(bVidSoftDouble, 1);
  EXPECT_EQ(info.surfaceWidth, 768);
  EXPECT_EQ(info.pass, VidPassSuper2xSaI);
  ASSERT_EQ(VidRunFrame(), 0);
  ASSERT_EQ(VidPresent(0), 0);
  shot = ReadWindow(&w, &h);
  Shot("soft-fullscreen-super2xsai", shot, w, h);
  const VidRect target{w / 2 - 384, h / 2 - 224, w / 2 + 384, h / 2 + 224};
  EXPECT_EQ(Compare(shot, w, h, target, ExpectedSurface(VidPassSuper2xSaI, 384, 224, 2), 16).wrong, 0);
  EXPECT_TRUE(alerts.empty());
}

// Games of any size, the smallest included, through every pass and
// arrangement: nothing is read or written outside the buffers and surfaces.
TEST_F(SoftWindow, TinyGamesThroughEveryPass) {
  Use(16);
  const EmuDriver tiny[] = {ShapesDriver("one", 1, 1), ShapesDriver("three", 3, 2), ShapesDriver("seven", 7, 5)};
  for (const EmuDriver& d : tiny) {
    DriverScope game(&d);
    ASSERT_EQ(MediaStart(), 0);
    for (int pass = 0; pass <= 4; pass++) {
      for (int option : {0, VidSoftOptNoDirect}) {
        SCOPED_TRACE(testing::Message() << d.szShortName << " pass " << pass << " option " << option);
        nUseSysMemory = 0;
        nVidBlitterOpt[2] = pass | option;
        ASSERT_EQ(VidInit(), 0) << SDL_GetError();
        VidSoftInfo info{};
        ASSERT_TRUE(VidSoftInfoGet(&info));
        EXPECT_EQ(info.pass, pass);
        EXPECT_EQ(VidRunFrame(), 0);
        EXPECT_EQ(VidPresent(2), 0);
        EXPECT_EQ(VidRedrawImage(), 0);
      }
    }
    MediaStop(1);
  }
}

TEST_F(SoftWindow, AGameWithoutAPictureFailsTheInit) {
  Use(16);
  const EmuDriver none = ShapesDriver("none", 0, 0);
  DriverScope game(&none);
  ASSERT_EQ(MediaStart(), 0);
  EXPECT_EQ(VidInit(), 1);
  EXPECT_FALSE(bVidReady);
  EXPECT_EQ(VidRunFrame(), 1);
  EXPECT_EQ(VidPresent(0), 1);
}

}  // namespace
