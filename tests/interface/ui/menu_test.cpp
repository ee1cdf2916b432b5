// The menus without a window: the enabled and tick rules over the program's
// states, the run-time texts, the option menus of each output, the window
// fit, and the command handler against the fake media layer, with every
// later feature connected to a counting stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/bind.h"
#include "interface/shell/rom_dat.h"
#include "interface/shell/shell_fixture.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_commands.h"
#include "interface/ui/menu_features.h"
#include "interface/ui/menu_items.h"
#include "interface/ui/menu_rules.h"
#include "interface/ui/scrn_fit.h"

namespace {

using E = MenuEnable;

// ---- Window fit -----------------------------------------------------------

TEST(ScrnFit, ZoomAspectWholeMultiplesAndWorkArea) {
  struct Case {
    const char* what;
    ScrnFitInput in;
    int zoom, w, h;
  };
  const VidRect xga{0, 0, 1024, 768}, vga{0, 0, 640, 480}, hd{0, 0, 1920, 1080};
  auto with = [](VidRect wa, auto&& change) {
    ScrnFitInput in;
    in.workArea = wa;
    change(in);
    return in;
  };
  const Case cases[] = {
      {"no game: 320 x 224 doubled", with(xga, [](auto&) {}), 2, 640, 448},
      {"small work area: single size", with(vga, [](auto&) {}), 1, 320, 224},
      {"aspect: width from the height", with(xga, [](auto& i) { i.correctAspect = true; }), 2, 597, 448},
      {"aspect with a frame", with(xga, [](auto& i) { i.correctAspect = true, i.frameW = 8, i.frameH = 27; }), 2,
       597, 448},
      {"fixed zoom 3", with(xga, [](auto& i) { i.windowSize = 3; }), 3, 960, 672},
      {"largest size: zoom lowered to fit", with(xga, [](auto& i) { i.windowSize = 9999; }), 3, 960, 672},
      {"largest size with aspect: the full height", with(xga, [](auto& i) { i.windowSize = 9999, i.correctAspect = true, i.frameH = 19; }),
       9999, 749 * 1024 / 768, 749},
      {"software effects: zoom 9, whole multiples although aspect is on",
       with(xga, [](auto& i) { i.vidSelect = 2, i.correctAspect = true, i.frameH = 19; }), 3, 960, 672},
      {"software effects without the bar: the whole work area",
       with(xga, [](auto& i) { i.vidSelect = 2, i.menuBar = false, i.frameW = 100, i.frameH = 100; }), 3, 960, 672},
      {"no whole multiple fits: the available area",
       with({0, 0, 300, 200}, [](auto&) {}), 1, 300, 200},
      {"vertical picture: zoom by the height",
       with(xga, [](auto& i) { i.picW = 224, i.picH = 320, i.aspX = 3, i.aspY = 4; }), 2, 448, 640},
      {"vertical with rotated scanlines and aspect: height from the width",
       with(xga, [](auto& i) { i.picW = 224, i.picH = 320, i.aspX = 3, i.aspY = 4, i.scanRotate = true, i.correctAspect = true; }),
       2, 448, 448 * 4 * 4 * 768 / (1024 * 3 * 3)},
      // A wide screen: the desktop's shape when the settings give none, a
      // monitor aspect the user gave kept.
      {"no monitor aspect: square pixels on a wide screen",
       with(hd, [](auto& i) { i.correctAspect = true, i.monX = 0, i.monY = 0; }), 4, 896 * 4 / 3, 896},
      {"a 16:9 monitor on a 16:9 screen: square pixels",
       with(hd, [](auto& i) { i.correctAspect = true, i.monX = 16, i.monY = 9; }), 4, 896 * 4 / 3, 896},
      {"a 4:3 monitor given on a wide screen: the pixels drawn wider",
       with(hd, [](auto& i) { i.correctAspect = true; }), 4, 896 * 3 * 4 * 1920 / (1080 * 4 * 3), 896},
  };
  for (const Case& c : cases) {
    ScrnFitResult r;
    ASSERT_TRUE(ScrnFitCompute(c.in, &r)) << c.what;
    EXPECT_EQ(r.zoom, c.zoom) << c.what;
    EXPECT_EQ(r.clientW, c.w) << c.what;
    EXPECT_EQ(r.clientH, c.h) << c.what;
    // Centred in the work area, the frame around the client area.
    const VidRect& wa = c.in.workArea;
    EXPECT_EQ(r.window.Width(), c.w + c.in.frameW) << c.what;
    EXPECT_EQ(r.window.Height(), c.h + c.in.frameH) << c.what;
    EXPECT_EQ(r.window.left, (wa.left + wa.right) / 2 - r.window.Width() / 2) << c.what;
    EXPECT_EQ(r.window.top, (wa.top + wa.bottom) / 2 - r.window.Height() / 2) << c.what;
  }
  ScrnFitInput none;
  none.workArea = xga;
  none.picW = 0;
  ScrnFitResult r;
  EXPECT_FALSE(ScrnFitCompute(none, &r));
  // The video output's placement shrinks the client area.
  ScrnFitInput placed;
  placed.workArea = {100, 50, 1124, 818};
  placed.fitImage = [](VidRect* rect, int, int) {
    rect->right -= 10;
    return 0;
  };
  ASSERT_TRUE(ScrnFitCompute(placed, &r));
  EXPECT_EQ(r.clientW, 630);
  EXPECT_EQ(r.window.left, 612 - 315);
}

// ---- Enabled and tick rules -------------------------------------------------

MenuView State(const char* s) {
  MenuView v;
  for (; *s; ++s) {
    switch (*s) {
      case 'G': v.G = true; break;
      case 'N': v.N = true; break;
      case 'R': v.R = true; break;
      case 'W': v.W = true; break;
      case 'F': v.F = true; break;
      case 'D': v.dips = true; break;
      case 'C': v.cheats = true; break;
      default: break;
    }
  }
  return v;
}

TEST(MenuRules, EnabledStatesByGameNetplayRecordingAndWavLog) {
  struct Case {
    const char* state;
    std::vector<int> enabled, greyed, kept;
  };
  const Case cases[] = {
      {"",
       {10001, 10002, 10003, 10010, 10020, 10200, 10220, 10221, 10222},
       {10004, 10005, 10006, 10007, 10008, 10009, 10306, 10021, 19006, 19007, 10318, 10317, 10332},
       {10022, 10102, 10300, 10334}},
      {"G",
       {10006, 10007, 10001, 10002, 10010, 10008, 10317, 10318, 10332, 19006, 10004, 10003, 10021, 10020},
       {10220, 10221, 10222, 10200, 10009, 19007, 10005},
       {10306}},
      {"GDC", {10009, 10306}, {}, {}},
      {"GN",
       {10004, 10021, 10006, 10007},
       {10001, 10002, 10010, 10008, 10306, 10317, 10003, 10020, 10005},
       {}},
      {"GR", {10005}, {10004, 10003, 10020}, {10021}},
      {"GRN", {10005}, {10004, 10003, 10020}, {10021}},
      {"GW", {19007}, {19006}, {}},
  };
  for (const Case& c : cases) {
    const MenuView v = State(c.state);
    for (int id : c.enabled) EXPECT_EQ(MenuEnableRule(id, v), E::Enable) << c.state << " " << id;
    for (int id : c.greyed) EXPECT_EQ(MenuEnableRule(id, v), E::Grey) << c.state << " " << id;
    for (int id : c.kept) EXPECT_EQ(MenuEnableRule(id, v), E::Keep) << c.state << " " << id;
  }
}

TEST(MenuRules, VideoSubmenusFollowTheSelectedOutput) {
  struct Case {
    int output, softOptions;
    bool stretch, bitDepth, options;
  };
  const Case cases[] = {
      {0, 0, true, true, true}, {1, 0x100, true, true, true}, {2, 0, true, false, true},
      {2, 0x100, false, false, true}, {3, 0, true, true, false},
  };
  for (const Case& c : cases) {
    MenuView v;
    v.vidSelect = c.output;
    v.blitterOpt[2] = c.softOptions;
    const E stretch = c.stretch ? E::Enable : E::Grey;
    EXPECT_EQ(MenuEnableRule(MenuSubStretch, v), stretch) << c.output;
    EXPECT_EQ(MenuEnableRule(MenuSubWindowSize, v), stretch) << c.output;
    EXPECT_EQ(MenuEnableRule(MenuSubResolution, v), stretch) << c.output;
    EXPECT_EQ(MenuEnableRule(MenuSubBitDepth, v), c.bitDepth ? E::Enable : E::Grey) << c.output;
    EXPECT_EQ(MenuEnableRule(MenuSubBlitterOptions, v), c.options ? E::Enable : E::Grey) << c.output;
  }
  MenuView v;
  v.autoPause = 1;
  EXPECT_EQ(MenuEnableRule(10301, v), E::Grey);
  v.autoPause = 0;
  EXPECT_EQ(MenuEnableRule(10301, v), E::Enable);
}

TEST(MenuRules, TicksAndRunTimeTexts) {
  struct Case {
    const char* what;
    void (*set)(MenuView&);
    std::vector<int> ticked, clear;
  };
  const Case cases[] = {
      {"defaults", [](MenuView& v) { v.vidSelect = 0, v.sampleRate = 22050, v.interpolation = 3, v.vidDepth = 16; },
       {10121, 10110, 10170, 10221, 10233, 10141, 10301, 10313, 10161, 20001},
       {10122, 10111, 10112, 10151, 10152, 10153, 10179, 10231, 10300, 20002}},
      {"full stretch wins over aspect", [](MenuView& v) { v.fullStretch = 1, v.correctAspect = 1; }, {10111}, {10110, 10112}},
      {"gamma 1.25, 0.8, other, off",
       [](MenuView& v) { v.doGamma = 1, v.gamma = 0.8f; }, {10150, 10152}, {10151, 10153}},
      {"gamma off: no radio", [](MenuView& v) { v.gamma = 1.25f; }, {}, {10150, 10151, 10152, 10153}},
      {"window size above 4", [](MenuView& v) { v.windowSize = 9999; }, {10179}, {10170, 10174}},
      {"thread priorities", [](MenuView& v) { v.threadPriority = -2; }, {10315}, {10313}},
      {"unknown priority is Normal", [](MenuView& v) { v.threadPriority = 7; }, {10313}, {}},
      {"keyboard item ticked while the value is 0", [](MenuView& v) { v.alwaysKeyboard = 1; }, {}, {10301}},
      {"hardware gamma", [](MenuView& v) { v.hwGamma = 1, v.hwGammaOnly = 1; }, {10155}, {10154, 10156}},
      {"software gamma", [](MenuView& v) { v.hwGamma = 0, v.hwGammaOnly = 1; }, {10156}, {10155}},
      {"resolution: the preset matching", [](MenuView& v) { v.presets[2][0] = 1024, v.presets[2][1] = 768, v.vidWidth = 1024, v.vidHeight = 768; },
       {10133}, {10135, 10131}},
      {"resolution: a size multiple", [](MenuView& v) { v.screenSize = 2; }, {10137}, {10135}},
      {"resolution: arcade ticks none of them", [](MenuView& v) { v.arcadeRes = 1, v.screenSize = 2; }, {10130}, {10137}},
      {"arcade not ticked for the software output", [](MenuView& v) { v.arcadeRes = 1, v.vidSelect = 2; }, {}, {10130}},
      {"buffering", [](MenuView& v) { v.useSysMemory = -1; }, {10160}, {10161, 10162}},
      {"DirectDraw half scanlines", [](MenuView& v) { v.scanlines = 1, v.scanHalf = 1, v.scanRotate = 1; },
       {20003, 20105}, {20001, 20002}},
      {"Direct3D options", [](MenuView& v) { v.vidSelect = 1, v.blitterOpt[1] = 0x1030009, v.transferMethod = 0; },
       {20103, 20121, 20106, 20123, 20111}, {20001, 20104, 20122, 20003}},
      {"Direct3D projection", [](MenuView& v) { v.vidSelect = 1, v.blitterOpt[1] = 0x110000, v.transferMethod = 1; },
       {20104}, {20103, 20111, 20121}},
      {"software options", [](MenuView& v) { v.vidSelect = 2, v.blitterOpt[2] = 0x103; }, {20204, 20206, 20207},
       {20201, 20001, 20105}},
      {"software direct access off", [](MenuView& v) { v.vidSelect = 2, v.blitterOpt[2] = 0x200; }, {20201}, {20207}},
  };
  for (const Case& c : cases) {
    MenuView v;
    v.vidDepth = 32;
    c.set(v);
    for (int id : c.ticked) EXPECT_TRUE(MenuTicked(id, v)) << c.what << " " << id;
    for (int id : c.clear) EXPECT_FALSE(MenuTicked(id, v)) << c.what << " " << id;
  }
  MenuView v;
  v.gamma = 1.5f;
  EXPECT_EQ(MenuItemLabel(10153, v), "&Other Gamma value...\t(1.50)");
  v.gamma = 1.25f;
  EXPECT_EQ(MenuItemLabel(10153, v), "&Other Gamma value...");
  v.presets[1][0] = 640, v.presets[1][1] = 480;
  EXPECT_EQ(MenuItemLabel(10132, v), "640 \xD7 480");
  v.vidWidth = 800, v.vidHeight = 600;
  EXPECT_EQ(MenuItemLabel(10135, v), "&Other...\t(800 \xD7 600)");
  v.screenSize = 1;
  EXPECT_EQ(MenuItemLabel(10135, v), "&Other...");
  v.vidWidth = 640, v.vidHeight = 480, v.screenSize = 0;
  EXPECT_EQ(MenuItemLabel(10135, v), "&Other...");
  EXPECT_EQ(MenuItemLabel(10130, v), "&Arcade");
  v.G = true, v.gameW = 384, v.gameH = 224;
  EXPECT_EQ(MenuItemLabel(10130, v), "&Arcade\t(384 \xD7 224)");
}

TEST(MenuRules, OptionNumbersBelongToTheirOutputOnly) {
  struct Case {
    int id;
    bool ddraw, d3d, soft;
  };
  const Case cases[] = {
      {20001, true, true, false},  {20002, true, true, false},  {20003, true, false, false},
      {20105, true, true, false},  {20101, false, true, false}, {20111, false, true, false},
      {20121, false, true, false}, {20129, false, true, false}, {20137, false, true, false},
      {20201, false, false, true}, {20207, false, false, true}, {20112, false, false, false},
      {20138, false, false, false}, {10160, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuOptionOfOutput(c.id, 0), c.ddraw) << c.id;
    EXPECT_EQ(MenuOptionOfOutput(c.id, 1), c.d3d) << c.id;
    EXPECT_EQ(MenuOptionOfOutput(c.id, 2), c.soft) << c.id;
  }
  // Every item of an option menu is an option of that output (or buffering).
  for (int out = 0; out < 3; ++out) {
    for (const MenuEntry& e : MenuOptionMenu(out)) {
      if (e.kind == MenuKind::Item && e.id >= 20000) {
        EXPECT_TRUE(MenuOptionOfOutput(e.id, out)) << e.id;
      }
    }
  }
}

TEST(MenuRules, EveryCommandIsReachableFromAMenuOrAnAccelerator) {
  const int accelerators[] = {10007, 10001, 10002, 10006, 10317, 10102, 10318, 10020, 10021, 10008};
  for (int id : accelerators) EXPECT_TRUE(MenuHasItem(id)) << id;
  const int hidden[] = {10230, 10235, 20130, 20137};
  int items = 0;
  for (int id : MenuAllCommands()) {
    bool isHidden = false;
    for (int h : hidden) isHidden |= h == id;
    if (id > 20129 && id <= 20137) isHidden = true;
    if (!isHidden) {
      EXPECT_TRUE(MenuHasItem(id)) << id;
      ++items;
    }
  }
  EXPECT_GT(items, 100);
  EXPECT_STREQ(MenuItemText(10002), "Play via &netplay...\tF6");
}

// ---- Commands -----------------------------------------------------------------

std::vector<std::string> featureCalls;
float gammaChosen = 1.0f;
int selectResult = -1;

void Call(const char* name) { featureCalls.emplace_back(name); }

MenuFeatureOps CountingFeatures() {
  MenuFeatureOps f{};
  f.pDlgSelectGame = [] {
    Call("DlgSelectGame");
    ScrnCommand(10001);  // a second Load game while the first is open
    return selectResult;
  };
  f.pNetStartSession = [] { return Call("NetStartSession"), 0; };
  f.pNetEndGame = [] { return Call("NetEndGame"), 0; };
  f.pCheatsPermit = [] { Call("CheatsPermit"); };
  f.pDlgMapInputs = [] { return Call("DlgMapInputs"), 0; };
  f.pDlgDips = [] { return Call("DlgDips"), 0; };
  f.pReplayStartPlayback = [](const char*) { return Call("ReplayStartPlayback"), 0; };
  f.pReplayStartRecording = [] { return Call("ReplayStartRecording"), 0; };
  f.pReplayEnd = [] { return Call("ReplayEnd"), 0; };
  f.pStateMenuLoad = [](int) { return Call("StateMenuLoad"), 0; };
  f.pStateMenuSave = [](int) { return Call("StateMenuSave"), 0; };
  f.pWavStart = [] { return Call("WavStart"), 0; };
  f.pWavStop = [] { return Call("WavStop"), 0; };
  f.pShotSave = [] { return Call("ShotSave"), 3; };
  f.pDlgShotsFactory = [] { return Call("DlgShotsFactory"), 0; };
  f.pDlgCheats = [] { return Call("DlgCheats"), 0; };
  f.pCheatListExists = [] { return true; };
  f.pDlgGamma = [] {
    Call("DlgGamma");
    nGamma = gammaChosen;
    return 0;
  };
  f.pDlgResolution = [] { return Call("DlgResolution"), 0; };
  f.pDlgSoundBuffer = [] { return Call("DlgSoundBuffer"), 0; };
  f.pDlgAbout = [] { return Call("DlgAbout"), 0; };
  f.pDlgScanIntensity = [] { return Call("DlgScanIntensity"), 0; };
  f.pDlgFeedback = [] { return Call("DlgFeedback"), 0; };
  f.pDlgProjection = [] { return Call("DlgProjection"), 0; };
  return f;
}

class Commands : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  zvshell::FakeDrivers drivers{{zvshell::FakeSet("alpha", "Alpha Game")}};
  zvshell::FakeShell shell;
  zvshell::FakeMedia& media = shell.media;
  MenuView saved;
  int savedOpt[3] = {};

  void SetUp() override {
    EmuLibInit();
    saved = MenuViewNow();
    for (int i = 0; i < 3; ++i) savedOpt[i] = nVidBlitterOpt[i];
    MenuFeatures = CountingFeatures();
    featureCalls.clear();
    pMenuOpenExternal = [](const char* target) { return Call(target), true; };
    MenuBuild();
  }
  void TearDown() override {
    MenuFree();
    MenuFeatures = {};
    AppStopGame();
    EmuLibExit();
    // Settings back to what they were.
    nVidSelect = saved.vidSelect;
    for (int i = 0; i < 3; ++i) nVidBlitterOpt[i] = savedOpt[i];
    nWindowSize = saved.windowSize, nGamma = saved.gamma, bDoGamma = saved.doGamma;
    bVidScanlines = saved.scanlines, bVidScanRotate = saved.scanRotate, nAudSampleRate = saved.sampleRate;
    bVidCorrectAspect = saved.correctAspect, bVidFullStretch = saved.fullStretch;
    bLoadGameBusy = false;
  }
  void StartGame() {
    ASSERT_EQ(AppStartGame(0, 0), 0);
    media.log.clear();
  }
};

TEST_F(Commands, ARefusedOrStrayCommandDoesNothingAndChangesNoSetting) {
  struct RunState {
    const char* what;
    bool game, netplay, replay, fullscreen;
    int output;
  };
  const RunState states[] = {
      {"no game", false, false, false, false, 0},     {"game", true, false, false, false, 1},
      {"netplay", true, true, false, false, 2},       {"replay", true, false, true, false, 0},
      {"full screen", true, false, false, true, 1},   {"netplay replay", true, true, true, false, 2},
  };
  std::vector<int> ids(MenuAllCommands().begin(), MenuAllCommands().end());
  for (int stray : {0, 1, 9999, 10011, 10099, 10124, 10500, 19000, 19005, 20000, 20138, 20208, 30000, -5}) {
    ids.push_back(stray);
  }
  int refused = 0;
  for (const RunState& s : states) {
    if (s.game) StartGame();
    bNetplay = s.netplay;
    nReplayMode = s.replay ? 2 : 0;
    bVidExclusive = s.fullscreen;
    nVidSelect = s.output;
    for (int id : ids) {
      const MenuView before = MenuViewNow();
      if (MenuCommandAllowed(id, before)) continue;
      ++refused;
      media.log.clear();
      featureCalls.clear();
      const int quit = bAppQuitRequested, paused = bPaused;
      ScrnCommand(id);
      EXPECT_EQ(MenuViewNow(), before) << s.what << " " << id;
      EXPECT_TRUE(media.log.empty()) << s.what << " " << id << ": " << media.log.front();
      EXPECT_TRUE(featureCalls.empty()) << s.what << " " << id << ": " << featureCalls.front();
      EXPECT_EQ(bAppQuitRequested, quit);
      EXPECT_EQ(bPaused, paused);
    }
    bNetplay = nReplayMode = bVidExclusive = 0;
    AppStopGame();
  }
  EXPECT_GT(refused, 200);

  // The refusals the menus name, and the ones that keep a feature away from
  // a state it cannot serve (no game to map, record, save or snapshot).
  struct Refusal {
    int id;
    const char* state;
  };
  const Refusal named[] = {
      {10001, "GN"}, {10002, "N"}, {10102, ""}, {10220, "G"}, {10221, "G"}, {10222, "G"},
      {10200, "G"},  {10004, "GR"}, {10007, ""}, {10009, "G"}, {10004, ""}, {10021, ""},
      {10318, ""},   {10317, ""},  {10317, "GN"}, {10306, "GN"}, {10332, ""}, {19006, ""}, {19007, "G"},
      {10003, "GN"}, {10020, "GR"},
  };
  for (const Refusal& r : named) EXPECT_FALSE(MenuCommandAllowed(r.id, State(r.state))) << r.id << " " << r.state;
  // Full screen draws the interface over its picture: the game-select and
  // input-mapping dialogs are offered there as in a window.
  for (const Refusal& r : {Refusal{10001, "F"}, Refusal{10001, "GF"}, Refusal{10007, "GF"}}) {
    EXPECT_TRUE(MenuCommandAllowed(r.id, State(r.state))) << r.id << " " << r.state;
  }
  // A feature that is not connected greys its items and refuses its command.
  MenuFeatures.pDlgAbout = nullptr;
  MenuSetEnabled();
  EXPECT_FALSE(MenuItemEnabled(10504));
  EXPECT_FALSE(MenuCommandAllowed(10504, MenuView{}));
  EXPECT_TRUE(MenuItemEnabled(10502));
}

TEST_F(Commands, MonitorAspectItemsSetTheAspectAndTickIt) {
  auto rebuilds = [&] { return std::count(media.log.begin(), media.log.end(), "PostRecreate"); };
  const int before = static_cast<int>(rebuilds());
  struct Case {
    int id, x, y;
  };
  for (const Case& c : {Case{10194, 16, 9}, Case{10191, 4, 3}, Case{10193, 16, 10}, Case{10192, 5, 4}, Case{10190, 0, 0}}) {
    ScrnCommand(c.id);
    EXPECT_EQ(nMonAspectX, c.x) << c.id;
    EXPECT_EQ(nMonAspectY, c.y) << c.id;
    const MenuView v = MenuViewNow();
    for (int id = 10190; id <= 10194; ++id) EXPECT_EQ(MenuTicked(id, v), id == c.id) << c.id << " " << id;
  }
  EXPECT_EQ(rebuilds() - before, 5);
  // An aspect the settings file gave in other terms ticks its item; one the
  // menu does not offer ticks none.
  nMonAspectX = 32, nMonAspectY = 18;
  EXPECT_TRUE(MenuTicked(10194, MenuViewNow()));
  nMonAspectX = 21, nMonAspectY = 9;
  for (int id = 10190; id <= 10194; ++id) EXPECT_FALSE(MenuTicked(id, MenuViewNow())) << id;
  nMonAspectX = nMonAspectY = 0;
}

TEST_F(Commands, SettingsRebuildsAndTheirConditions) {
  auto rebuilds = [&] { return std::count(media.log.begin(), media.log.end(), "PostRecreate"); };
  nWindowSize = 2;
  ScrnCommand(10172);  // the size already set
  EXPECT_EQ(rebuilds(), 0);
  ScrnCommand(10179);
  EXPECT_EQ(nWindowSize, 9999);
  ScrnCommand(10179);  // only from 0-4
  EXPECT_EQ(nWindowSize, 9999);
  EXPECT_EQ(rebuilds(), 1);
  ScrnCommand(10170);
  EXPECT_EQ(nWindowSize, 0);
  EXPECT_EQ(rebuilds(), 2);
  // A Direct3D preset replaces the option word; projection clears the rest.
  nVidSelect = 1;
  nVidBlitterOpt[1] = 0x1100000;
  ScrnCommand(20122);
  EXPECT_EQ(nVidBlitterOpt[1], 0x10008);
  ScrnCommand(20137);
  EXPECT_EQ(nVidBlitterOpt[1], 0x10017);
  nVidBlitterOpt[1] = 0x1010008;
  ScrnCommand(20109);
  EXPECT_EQ(nVidBlitterOpt[1], 0x100000);
  EXPECT_EQ(featureCalls.back(), "DlgProjection");
  // 20105 turns the scanlines for DirectDraw, nothing for the software output.
  nVidSelect = 2;
  const int rotate = bVidScanRotate;
  ScrnCommand(20105);
  EXPECT_EQ(bVidScanRotate, rotate);
  nVidBlitterOpt[2] = 0x203;
  ScrnCommand(20201);
  EXPECT_EQ(nVidBlitterOpt[2], 0x200);
  nVidSelect = 0;
  ScrnCommand(20105);
  EXPECT_NE(bVidScanRotate, rotate);
  // Other gamma value: leaving with 1.00 switches gamma off and keeps the value.
  nGamma = 0.8f, bDoGamma = 1;
  gammaChosen = 1.0f;
  ScrnCommand(10153);
  EXPECT_EQ(bDoGamma, 0);
  EXPECT_FLOAT_EQ(nGamma, 0.8f);
  gammaChosen = 1.5f;
  ScrnCommand(10153);
  EXPECT_EQ(bDoGamma, 1);
  EXPECT_FLOAT_EQ(nGamma, 1.5f);
  // Snapshot result text; help pages through the desktop's handler.
  StartGame();
  ScrnCommand(10318);
  EXPECT_EQ(media.status.back(), "PNG Error: 3");
  ScrnCommand(10502);
  EXPECT_EQ(featureCalls.back(), szHomepageUrl);
  featureCalls.clear();
  // No readme in the data folder nor beside the program: nothing opens and
  // a box says where the readme was looked for.
  szMenuReadmeFolder = home.Dir().c_str();
  media.boxes.clear();
  ScrnCommand(10501);
  EXPECT_TRUE(featureCalls.empty());
  ASSERT_EQ(media.boxes.size(), 1u);
  EXPECT_NE(media.boxes[0].find("No readme was found."), std::string::npos) << media.boxes[0];
  EXPECT_NE(media.boxes[0].find(home.Dir()), std::string::npos) << media.boxes[0];
  // One beside the program opens; one in the data folder comes first.
  zvshell::WriteFile(home.Path("beside/README.md"), "# Zorvane\n");
  const std::string beside = home.Path("beside");
  szMenuReadmeFolder = beside.c_str();
  ScrnCommand(10501);
  EXPECT_EQ(featureCalls, std::vector<std::string>{home.Path("beside/README.md")});
  zvshell::WriteFile(home.Path("readme.txt"), "mine\n");
  ScrnCommand(10501);
  EXPECT_EQ(featureCalls.back(), home.Path("readme.txt"));
  szMenuReadmeFolder = nullptr;
  // The dat files: each written into the data folder, and a box says where.
  media.boxes.clear();
  ScrnCommand(10320);
  ScrnCommand(10321);
  ASSERT_EQ(media.boxes.size(), 2u);
  EXPECT_EQ(media.boxes[0], "Zorvane: The dat file was written to\n" + AppDatPath(0));
  EXPECT_EQ(media.boxes[1], "Zorvane: The dat file was written to\n" + AppDatPath(1));
  EXPECT_TRUE(std::filesystem::exists(AppDatPath(0)));
  EXPECT_EQ(AppDatPath(0).rfind(home.Dir(), 0), 0u);
}

TEST_F(Commands, GameCommandsLoadExitPauseAndQuit) {
  // Load game: a second one while the select dialog is open does nothing.
  selectResult = 0;
  ScrnCommand(10001);
  EXPECT_EQ(std::count(featureCalls.begin(), featureCalls.end(), "DlgSelectGame"), 1);
  EXPECT_EQ(bGameLoaded, 1);
  EXPECT_FALSE(bLoadGameBusy);
  EXPECT_LT(media.Find("AudStop"), media.Find("MediaStart"));
  // Pause inverts both flags.
  ScrnCommand(10008);
  EXPECT_EQ(bPaused, 1);
  EXPECT_EQ(bUserPaused, 1);
  EXPECT_TRUE(MenuItemChecked(10008));
  // Exit game in full screen: video stopped, the window left, the game stopped.
  bVidExclusive = 1;
  media.log.clear();
  ScrnCommand(10006);
  EXPECT_EQ(bVidExclusive, 0);
  EXPECT_EQ(bGameLoaded, 0);
  EXPECT_EQ(media.log.front(), "VidShutdown");
  MenuSetEnabled();
  EXPECT_EQ(bUserPaused, 0);  // no game: the user's pause goes
  // Exit game during netplay ends the session and only the nested loop.
  StartGame();
  bNetplay = 1;
  ScrnChatOpen();
  ScrnCommand(10006);
  EXPECT_EQ(bNetplay, 0);
  EXPECT_FALSE(ScrnChatIsOpen());
  EXPECT_TRUE(media.Logged("PostQuit"));
  EXPECT_EQ(bAppQuitRequested, 0);
  EXPECT_NE(std::find(featureCalls.begin(), featureCalls.end(), "NetEndGame"), featureCalls.end());
  // Exit emulator asks the whole program to end.
  ScrnCommand(10010);
  EXPECT_EQ(bAppQuitRequested, 1);
}

TEST(ChatLine, CollectsSixtyCharactersAndSaysWhenFull) {
  zvshell::FakeShell shell;
  ScrnChatOpen();
  EXPECT_EQ(bVidChatEditOpen, 1);
  EXPECT_STREQ(ScrnChatText(), "");
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "hello \xC3\x97 \xE2\x82\xAC!");  // x sign kept, euro dropped
  EXPECT_TRUE(ScrnChatEvent(e));
  EXPECT_STREQ(ScrnChatText(), "hello \xD7 !");
  for (int i = 0; i < 6; ++i) {
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "0123456789");
    ScrnChatEvent(e);
  }
  EXPECT_EQ(std::string(ScrnChatText()).size(), 60u);
  ASSERT_FALSE(shell.media.status.empty());
  EXPECT_EQ(shell.media.status.back(), "Too much text");
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  bVidChatEditChanged = 0;
  EXPECT_TRUE(ScrnChatEvent(back));
  EXPECT_EQ(std::string(ScrnChatText()).size(), 59u);
  EXPECT_EQ(bVidChatEditChanged, 1);
  int start = 0, end = 0;
  ScrnChatSelection(&start, &end);
  EXPECT_EQ(start, 59);
  EXPECT_EQ(end, 59);
  ScrnChatClose();
  EXPECT_EQ(bVidChatEditOpen, 0);
  EXPECT_FALSE(ScrnChatEvent(e));
}

}  // namespace

namespace {

SDL_Event KeyEvent(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

void Tap(SDL_Scancode code) {
  MenuKeyEvent(KeyEvent(code, true));
  MenuKeyEvent(KeyEvent(code, false));
}

TEST(MenuKeys, AltArrowsAndEscOnTheBar) {
  zvshell::FakeShell shell;
  MenuBuild();
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), 0);  // "Game" hot
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(MenuHotIndex(), 4);  // round to "Help"
  Tap(SDL_SCANCODE_RIGHT);
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(MenuHotIndex(), 1);
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), -1);  // again: the bar left
  // Alt with another key is no menu key.
  MenuKeyEvent(KeyEvent(SDL_SCANCODE_LALT, true));
  MenuKeyEvent(KeyEvent(SDL_SCANCODE_O, true));
  MenuKeyEvent(KeyEvent(SDL_SCANCODE_LALT, false));
  EXPECT_EQ(MenuHotIndex(), -1);
  // Hot title: Down drops its menu and the title is no longer hot; Esc leaves.
  Tap(SDL_SCANCODE_LALT);
  EXPECT_TRUE(MenuKeyEvent(KeyEvent(SDL_SCANCODE_DOWN, true)));
  EXPECT_EQ(MenuHotIndex(), -1);
  Tap(SDL_SCANCODE_LALT);
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(MenuHotIndex(), -1);
  // Alt pressed while a menu is dropped closes it, and its release does not
  // make a title hot.
  bMenuDropped = true;
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), -1);
  bMenuDropped = false;
  // With a game running unpaused and Alt bound to one of its inputs, Alt is
  // the game's.
  bGameLoaded = 1;
  bBindAltMapped = 1;
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), -1);
  bPaused = 1;
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), 0);
  bGameLoaded = 0;
  bBindAltMapped = 0;
  bPaused = 0;
  MenuFree();
}

}  // namespace
