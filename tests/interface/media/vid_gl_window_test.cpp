// The enhanced back-end in a real X server with Mesa's software OpenGL: the
// back surface is read back with glReadPixels and compared with the picture
// each effect should give; each case is also written as a PNG beside the test
// binary's output.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/shell/png_write.h"
#include "interface/media/vid_gl.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "media_fixture.h"
#include "vid_gl_fixture.h"

#include "support/display_leaks.h"
#include "support/xvfb.h"

namespace {

using zvtest::SystemAllocations;

// An X server of our own for the life of the test process.
class XServer {
 public:
  static bool Start(std::string* why) {
    const char* display = zvtest::XvfbDisplay("1280x1024x24", why);
    if (!display) return false;
    setenv("DISPLAY", display, 1);
    return true;
  }
};

SDL_Window* window = nullptr;
int windowW = 800, windowH = 500;
Uint32 windowFlags = SDL_WINDOW_OPENGL;

int ScrnInit() {
  SystemAllocations system;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  window = SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                            SDL_WINDOW_HIDDEN | windowFlags);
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
  alerts.emplace_back(text);
  return 0;
}

const MediaShellHooks shell{ScrnInit, ScrnDestroy, RecordAlert, nullptr, nullptr, nullptr, nullptr};

struct Shot {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

Shot Take(const char* name) {
  Shot s;
  EXPECT_TRUE(VidGlReadBack(&s.px, &s.w, &s.h));
  mkdir(ZV_MEDIA_SHOT_DIR, 0755);
  if (!s.px.empty()) {
    EXPECT_TRUE(PngWriteRgbFile(std::string(ZV_MEDIA_SHOT_DIR) + "/gl-" + name + ".png", s.px.data(), s.w, s.h));
  }
  return s;
}

int Channel(uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

// The shown picture's colour at (x, y) as the frame texture holds it: through
// the colour hook of the texture's depth and back to 8 bits a component.
std::array<double, 3> TextureColour(int x, int y) {
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  const zvmedia::Rgb c = zvmedia::PictureColour(x, y, w, h);
  const uint32_t p = pEmuColourHook(c.r, c.g, c.b);
  if (nVidColourDepth == 15) {
    return {((p >> 10) & 31) * 255.0 / 31, ((p >> 5) & 31) * 255.0 / 31, (p & 31) * 255.0 / 31};
  }
  if (nVidColourDepth == 16) {
    return {((p >> 11) & 31) * 255.0 / 31, ((p >> 5) & 63) * 255.0 / 63, (p & 31) * 255.0 / 31};
  }
  return {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
          static_cast<double>(p & 0xFF)};
}

// Compares the target area with the picture sampled at the nearest pixel and
// scaled by weight(x, y) of the window; a neighbouring picture pixel may land
// at an edge. Returns the number of pixels of the part (the whole target when
// empty) that differ by more than 3.
int Compare(const Shot& s, const VidRect& t, const std::function<double(int, int)>& weight, VidRect part = {}) {
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  if (part.Width() <= 0) part = t;
  int wrong = 0;
  for (int y = part.top; y < part.bottom; y++) {
    for (int x = part.left; x < part.right; x++) {
      const int sx = static_cast<int>((x - t.left + 0.5) * w / t.Width());
      const int sy = static_cast<int>((y - t.top + 0.5) * h / t.Height());
      const uint32_t got = s.At(x, y);
      const double k = weight(x, y);
      bool match = false;
      for (int dy = -1; dy <= 1 && !match; dy++) {
        for (int dx = -1; dx <= 1 && !match; dx++) {
          const int ux = sx + dx, uy = sy + dy;
          if (ux < 0 || uy < 0 || ux >= w || uy >= h) continue;
          const auto want = TextureColour(ux, uy);
          match = std::abs(Channel(got, 16) - want[0] * k) <= 3 && std::abs(Channel(got, 8) - want[1] * k) <= 3 &&
                  std::abs(Channel(got, 0) - want[2] * k) <= 3;
        }
      }
      if (!match && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got;
    }
  }
  return wrong;
}

int LitOutside(const Shot& s, const VidRect& t) {
  int n = 0;
  for (int y = 0; y < s.h; y++) {
    for (int x = 0; x < s.w; x++) {
      if (x < t.left || x >= t.right || y < t.top || y >= t.bottom) n += s.At(x, y) != 0;
    }
  }
  return n;
}

class GlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!XServer::Start(&why)) GTEST_SKIP() << "no X server for window tests: " << why;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    pMediaShellHooks = &shell;
    rcWorkArea = {0, 0, 1024, 768};  // square display pixels on a 4:3 monitor
    windowFlags = SDL_WINDOW_OPENGL;
    alerts.clear();
    VidChooseBlitter(1);
    bVidBilinear = 0;
    bVidScanBilinear = 0;
  }
  void TearDown() override {
    SystemAllocations system;
    MediaStop(1);
  }

  // Starts the game and the back-end in a w x h window and shows one frame.
  bool Start(const char* game, int w, int h, VidGlInfo* info) {
    windowW = w;
    windowH = h;
    game_.reset();
    game_ = std::make_unique<zvmedia::GameScope>(game);
    SystemAllocations system;
    if (MediaStart() != 0) return ADD_FAILURE() << "no window: " << SDL_GetError(), false;
    if (VidInit() != 0) return ADD_FAILURE() << "no enhanced video: " << SDL_GetError(), false;
    if (VidRunFrame() != 0 || VidPresent(0) != 0) return ADD_FAILURE() << "no frame", false;
    return VidGlInfoGet(info);
  }

  zvmedia::SettingsScope settings;
  zvmedia::GlSettingsScope glSettings;
  std::unique_ptr<zvmedia::GameScope> game_;
};

TEST_F(GlWindow, HorizontalAndVerticalGamesFillTheirTargets) {
  struct Case {
    const char* name;
    const char* game;
    int w, h;
    VidRect target;
  } cases[] = {{"horizontal", "horz", 800, 500, {67, 0, 733, 500}},
               {"vertical", "vert", 1000, 700, {238, 0, 763, 700}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VidGlInfo info{};
    ASSERT_TRUE(Start(c.game, c.w, c.h, &info));
    EXPECT_GE(info.version, 33);
    EXPECT_EQ(info.texWidth, 512);  // 384 x 224 either way
    EXPECT_EQ(info.texHeight, 256);
    EXPECT_EQ(info.imageWidth, 384);
    EXPECT_EQ(info.target, c.target);
    EXPECT_EQ(info.depth, 15);  // 16 bits forced on a deep display: 5-5-5
    const Shot s = Take(c.name);
    ASSERT_EQ(s.w, c.w);
    EXPECT_EQ(Compare(s, c.target, [](int, int) { return 1.0; }), 0);
    EXPECT_EQ(LitOutside(s, c.target), 0);
    SystemAllocations system;
    MediaStop(1);
  }
}

TEST_F(GlWindow, FlatProjectionFillsTheTarget) {
  nVidBlitterOpt[1] = 0x100000;
  fVidScreenCurvature = 0.0f;
  fVidScreenAngle = 0.0f;
  VidGlInfo info{};
  ASSERT_TRUE(Start("horz", 800, 500, &info));
  EXPECT_TRUE(info.effects.projection);
  EXPECT_EQ(info.meshBuilds, 1);
  const Shot s = Take("projection-flat");
  EXPECT_EQ(Compare(s, info.target, [](int, int) { return 1.0; }), 0);
  EXPECT_EQ(LitOutside(s, info.target), 0);

  // The default curved, tilted screen: the mesh is built once for the new
  // shape, lies inside the target and leaves its corners black.
  fVidScreenCurvature = 0.698132f;
  fVidScreenAngle = 0.174533f;
  ASSERT_EQ(VidRunFrame(), 0);
  ASSERT_EQ(VidRunFrame(), 0);
  ASSERT_TRUE(VidGlInfoGet(&info));
  EXPECT_EQ(info.meshBuilds, 2);
  const Shot curved = Take("projection-curved");
  const VidRect& t = info.target;
  EXPECT_EQ(LitOutside(curved, t), 0);
  EXPECT_EQ(curved.At(t.left + 2, t.top + 2), 0u);
  EXPECT_EQ(curved.At(t.right - 3, t.top + 2), 0u);
  EXPECT_NE(curved.At((t.left + t.right) / 2, (t.top + t.bottom) / 2), 0u);
}

TEST_F(GlWindow, ScanlineRowsFollowTheTextureAtTheirIntensity) {
  // 0xBFBFBF added smoothly to each texture row: 0 -> 75 %, 0x9F -> 90.6 %, 0xFF -> 100 %.
  const double c = 0xBF / 255.0;
  auto smooth = [c](double s) { return s + c - s * c; };
  struct Case {
    const char* name;
    const char* game;
    int w, h, zoom, scanTexture;
    std::vector<double> rows;
  } cases[] = {
      {"scanlines-zoom2", "horz", 800, 448, 2, 2, {1.0, smooth(0)}},
      {"scanlines-zoom4", "horz", 1200, 896, 4, 4, {smooth(0x9F / 255.0), 1.0, smooth(0x9F / 255.0), smooth(0)}},
      {"scanlines-vertical", "vert", 800, 800, 2, 2, {1.0, smooth(0)}},  // across a tall picture
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    bVidScanlines = 1;
    VidGlInfo info{};
    ASSERT_TRUE(Start(k.game, k.w, k.h, &info));
    EXPECT_EQ(info.zoom, k.zoom);
    EXPECT_EQ(info.scanTexture, k.scanTexture);
    const bool across = info.effects.scanVertical;
    EXPECT_EQ(across ? info.target.Width() : info.target.Height(), 224 * k.zoom);
    const Shot s = Take(k.name);
    const VidRect t = info.target;
    const auto rows = k.rows;
    EXPECT_EQ(Compare(s, t,
                      [&](int x, int y) {
                        return rows[static_cast<size_t>(across ? x - t.left : y - t.top) % rows.size()];
                      }),
              0);
    SystemAllocations system;
    MediaStop(1);
  }
}

class Patterns {
 public:
  // A folder of the test process's own: tests may run side by side.
  Patterns()
      : dir_(std::filesystem::path(::testing::TempDir()) / ("zv_gl_patterns_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
    saved_ = szVidGlPatternDir;
    path_ = dir_.string();
    szVidGlPatternDir = path_.c_str();
  }
  ~Patterns() {
    szVidGlPatternDir = saved_;
    std::filesystem::remove_all(dir_);
  }
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen((dir_ / name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

 private:
  std::filesystem::path dir_;
  std::string path_;
  const char* saved_;
};

TEST_F(GlWindow, MaskTilesFromTheTargetsCorner) {
  Patterns patterns;
  // Preset 11: "4x4 MAME rgbtiny.rgb", gain 256, lift 192, the picture
  // multiplied by the mask. Blue 16 x (column + 4 x row) becomes
  // 192 + 64 x blue / 256.
  std::vector<uint8_t> bytes;
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 4; x++) bytes.insert(bytes.end(), {255, 255, static_cast<uint8_t>(16 * (x + 4 * y)), 0});
  }
  patterns.Write("4x4 MAME rgbtiny.rgb", bytes);
  nVidBlitterOpt[1] = 0x10000 | 11;
  VidGlInfo info{};
  ASSERT_TRUE(Start("horz", 800, 500, &info));
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(info.effects.mask);
  EXPECT_EQ(info.maskWidth, 1024);  // the work area
  EXPECT_EQ(info.maskHeight, 768);
  const Shot s = Take("mask-tiled");
  const VidRect t = info.target;
  // Where the picture is fully blue (inside its blue squares) the blue that
  // shows is the mask's.
  int checked = 0, wrong = 0;
  for (int y = t.top + 4; y < t.bottom - 4; y++) {
    for (int x = t.left + 4; x < t.right - 4; x++) {
      bool blue = true;
      for (int dy : {-2, 0, 2}) {
        for (int dx : {-2, 0, 2}) {
          const int ax = (x + dx - t.left) * 384 / t.Width(), ay = (y + dy - t.top) * 224 / t.Height();
          blue = blue && zvmedia::PictureColour(ax, ay, 384, 224).b == 255;
        }
      }
      if (!blue) continue;
      const int want = 192 + 64 * (16 * ((x - t.left) % 4 + 4 * ((y - t.top) % 4))) / 256;
      checked++;
      if (std::abs(Channel(s.At(x, y), 0) - want) > 2 && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " blue " << Channel(s.At(x, y), 0) << " not " << want;
      }
    }
  }
  EXPECT_GT(checked, 50000);
  EXPECT_EQ(wrong, 0);
}

TEST_F(GlWindow, UnusablePatternsLeaveTheMaskOff) {
  Patterns patterns;
  patterns.Write("4x4 MAME rgbtiny.rgb", std::vector<uint8_t>(65, 1));  // one byte too long
  struct Case {
    int preset;
    std::string message;
  } cases[] = {{11, "RGB pattern \"4x4 MAME rgbtiny.rgb\" has an incorrect size.\nIt should be 64 bytes long."},
               {12, "Error reading RGB pattern from disk.\n\"8x8 MAME rgbtiny.rgb\" is not in " +
                        std::filesystem::path(szVidGlPatternDir).lexically_normal().string() + "/"}};
  for (const Case& c : cases) {
    alerts.clear();
    nVidBlitterOpt[1] = 0x10000 | c.preset;
    VidGlInfo info{};
    ASSERT_TRUE(Start("horz", 800, 500, &info));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], c.message);
    EXPECT_FALSE(info.effects.mask);
    EXPECT_EQ(info.maskWidth, 0);
    // The picture shows as without a mask.
    bVidBilinear = 0;
    ASSERT_EQ(VidRunFrame(), 0);
    const Shot s = Take("mask-refused");
    EXPECT_EQ(Compare(s, info.target, [](int, int) { return 1.0; }), 0);
    SystemAllocations system;
    MediaStop(1);
  }
}

TEST_F(GlWindow, FeedbackWeighsTheNewFrameOverTheOld) {
  struct Case {
    const char* name;
    int intensity, over;
    double first, second;
  } cases[] = {{"feedback", 64, 0, 191 / 255.0, 191 / 255.0 * (1 + 64 / 255.0)},
               {"feedback-oversaturated", 64, 64, 1.0, 1.0 + 64 / 255.0}};  // brighter, limited to 255
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bVidScanDelay = 1;
    nVidFeedbackIntensity = c.intensity;
    nVidFeedbackOverSaturation = c.over;
    VidGlInfo info{};
    ASSERT_TRUE(Start("horz", 800, 500, &info));  // the first frame
    EXPECT_EQ(info.effectWidth, 512);
    const Shot one = Take((std::string(c.name) + "-1").c_str());
    EXPECT_EQ(Compare(one, info.target, [&](int, int) { return c.first; }), 0);
    ASSERT_EQ(VidRunFrame(), 0);
    const Shot two = Take((std::string(c.name) + "-2").c_str());
    // Components limited to 255 compare by their limit.
    int wrong = 0;
    for (int y = info.target.top; y < info.target.bottom; y += 7) {
      for (int x = info.target.left; x < info.target.right; x += 7) {
        for (int shift : {16, 8, 0}) {
          const double want = std::min(255.0, Channel(one.At(x, y), shift) / c.first * c.second);
          wrong += std::abs(Channel(two.At(x, y), shift) - want) > 3;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    SystemAllocations system;
    MediaStop(1);
  }
}

TEST_F(GlWindow, PreScaleDoublesTheEffectTexture) {
  nVidBlitterOpt[1] = 0x1000000;
  VidGlInfo info{};
  ASSERT_TRUE(Start("horz", 800, 500, &info));
  EXPECT_EQ(info.effects.prescale, 3);
  EXPECT_EQ(info.effectWidth, 1024);
  EXPECT_EQ(info.effectHeight, 512);
  const Shot s = Take("prescale");
  EXPECT_EQ(Compare(s, info.target, [](int, int) { return 1.0; }), 0);
}

TEST_F(GlWindow, WithoutAnOpenGLWindowTheInitFailsAndTheDefaultStillRuns) {
  windowFlags = 0;
  zvmedia::GameScope game("horz");
  SystemAllocations system;
  ASSERT_EQ(MediaStart(), 0);
  EXPECT_EQ(VidInit(), 1);
  EXPECT_NE(std::string(SDL_GetError()).find("OpenGL"), std::string::npos) << SDL_GetError();
  EXPECT_FALSE(bVidReady);
  EXPECT_EQ(VidRunFrame(), 1);
  VidChooseBlitter(0);
  EXPECT_EQ(VidInit(), 0) << SDL_GetError();
  EXPECT_EQ(VidRunFrame(), 0);
}

TEST_F(GlWindow, ResizingTheWindowRendersAgainAtTheNewSize) {
  VidGlInfo info{};
  ASSERT_TRUE(Start("horz", 800, 500, &info));
  SDL_SetWindowSize(window, 640, 400);
  SDL_PumpEvents();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  if (w != 640) GTEST_SKIP() << "the window manager kept the size";
  ASSERT_EQ(VidPresent(0), 0);
  ASSERT_TRUE(VidGlInfoGet(&info));
  EXPECT_EQ(info.target.Height(), 400);
  const Shot s = Take("resized");
  EXPECT_EQ(s.w, 640);
  EXPECT_EQ(Compare(s, info.target, [](int, int) { return 1.0; }), 0);
}

}  // namespace

namespace {

int Ink(const Shot& s, const VidRect& r, uint32_t rgb) {
  int n = 0;
  for (int y = std::max(r.top, 0); y < std::min<int>(r.bottom, s.h); y++) {
    for (int x = std::max(r.left, 0); x < std::min<int>(r.right, s.w); x++) {
      bool near = true;
      for (int shift : {16, 8, 0}) near = near && std::abs(Channel(s.At(x, y), shift) - Channel(rgb, shift)) < 24;
      n += near;
    }
  }
  return n;
}

TEST_F(GlWindow, StatusTextShowsOverThePicture) {
  zvmedia::GameScope game("horz");
  SystemAllocations system;
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0) << SDL_GetError();
  // Shown before the first frame, and still there after a resize.
  ASSERT_EQ(VidStatusShow("60.0", 0xDFDFFF, 480, 0), 0);
  ASSERT_EQ(VidRunFrame(), 0);
  SDL_SetWindowSize(window, 820, 500);
  ASSERT_EQ(VidPresent(0), 0);
  VidGlInfo info{};
  ASSERT_TRUE(VidGlInfoGet(&info));
  const Shot s = Take("status");
  const VidRect box = VidStatusDest(info.target, nullptr);
  EXPECT_GT(Ink(s, box, 0xDFDFFF), 40);
  // Away from the box the picture is untouched.
  VidRect below = info.target;
  below.top = box.bottom + 4;
  EXPECT_EQ(Compare(s, info.target, [](int, int) { return 1.0; }, below), 0);
}

}  // namespace

namespace {

TEST_F(GlWindow, FullscreenWithTripleBuffering) {
  bVidExclusive = 1;
  bVidTripleBuffer = 1;
  nScreenSize = 2;
  VidGlInfo info{};
  ASSERT_TRUE(Start("horz", 640, 480, &info));
  EXPECT_TRUE(SDL_GetWindowFlags(hMainWindow) & SDL_WINDOW_FULLSCREEN);
  EXPECT_GE(info.screenWidth, 768);  // a mode that shows the picture twice over
  EXPECT_GE(info.target.Height(), 448);
  const Shot s = Take("fullscreen");
  EXPECT_EQ(Compare(s, info.target, [](int, int) { return 1.0; }), 0);
  EXPECT_EQ(VidShutdown(), 0);
  EXPECT_FALSE(SDL_GetWindowFlags(hMainWindow) & SDL_WINDOW_FULLSCREEN);
}

}  // namespace

namespace {

// Mesa reads its version override once, as it is loaded: the case runs in a
// child process of its own that has it from the start.
TEST_F(GlWindow, WithoutOpenGL33TheInitFailsWithTheReason) {
  const char* name = "GlWindow.WithoutOpenGL33TheInitFailsWithTheReason";
  if (!std::getenv("ZV_GL_OLD_CHILD")) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
      setenv("ZV_GL_OLD_CHILD", "1", 1);
      const std::string filter = std::string("--gtest_filter=") + name;
      execl("/proc/self/exe", "zv_media_gl_tests", filter.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
    // Here, with the full OpenGL, the enhanced back-end starts.
    zvmedia::GameScope game("horz");
    SystemAllocations system;
    ASSERT_EQ(MediaStart(), 0);
    EXPECT_EQ(VidInit(), 0) << SDL_GetError();
    return;
  }
  zvmedia::GameScope game("horz");
  SystemAllocations system;
  ASSERT_EQ(MediaStart(), 0);
  EXPECT_EQ(VidInit(), 1);
  EXPECT_NE(std::string(SDL_GetError()).find("No OpenGL 3.3 core context"), std::string::npos) << SDL_GetError();
  EXPECT_FALSE(bVidReady);
  EXPECT_EQ(VidPresent(0), 1);
  VidChooseBlitter(0);
  EXPECT_EQ(VidInit(), 0) << SDL_GetError();  // the default back-end takes over
  EXPECT_EQ(VidRunFrame(), 0);
}

}  // namespace
