// The menus without a window: the enabled and tick rules over the program's
// states, the run-time texts, the option menus of each output, the window
// fit, and the command handler against the fake media layer with the real
// dialogs, their frames and the file dialogs answered as a user does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "interface/netplay/net_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/bind.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/menu_ids.h"
#include "interface/shell/rom_dat.h"
#include "interface/shell/shots.h"
#include "interface/shell/shell_fixture.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/dialogs.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_commands.h"
#include "interface/ui/menu_items.h"
#include "interface/ui/menu_rules.h"
#include "interface/ui/menu_table.h"
#include "interface/ui/rom_paths_dlg.h"
#include "interface/ui/scrn_fit.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"
#include "interface/ui/ui_frame.h"

namespace {

using E = MenuEnable;

// ---- Window fit -----------------------------------------------------------

TEST(ScrnFit, ZoomAspectWholeMultiplesAndWorkArea) {
  // One row of the fit table: the input and the expected zoom and client size. The outer window is
  // not listed, since the loop below derives it from the client size and the frame.
  struct Case {
    const char* what;
    ScrnFitInput in;
    int zoom, w, h;
  };
  const VidRect xga{0, 0, 1024, 768}, vga{0, 0, 640, 480}, hd{0, 0, 1920, 1080};
  // Starts from the default input, sets the work area and lets the row change what it is about, so
  // a row shows just its difference from the defaults.
  auto with = [](VidRect wa, auto&& change) {
    ScrnFitInput in;
    in.workArea = wa;
    change(in);
    return in;
  };
  // Expected sizes are whole-number divisions that round down. With aspect on, 448 lines give 448
  // * 4 / 3 = 597 columns. At the largest size a 19-pixel frame leaves 768 - 19 = 749 lines, and
  // 749 * 1024 / 768 = 998 columns. On the 1920 x 1080 screen, 896 lines give 1194 columns with
  // square pixels and 1592 when a 4:3 monitor is given.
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
    // A failed computation ends the test here, so the checks below don't read a result that was
    // not filled in.
    ASSERT_TRUE(ScrnFitCompute(c.in, &r)) << c.what;
    EXPECT_EQ(r.zoom, c.zoom) << c.what;
    EXPECT_EQ(r.clientW, c.w) << c.what;
    EXPECT_EQ(r.clientH, c.h) << c.what;
    // Centred in the work area, the frame around the client area.
    const VidRect& wa = c.in.workArea;
    EXPECT_EQ(r.window.Width(), c.w + c.in.frameW) << c.what;
    EXPECT_EQ(r.window.Height(), c.h + c.in.frameH) << c.what;
    // The centre and the half width are rounded separately. For a 640-wide window in the 1024-wide
    // area, left is 512 - 320 = 192.
    EXPECT_EQ(r.window.left, (wa.left + wa.right) / 2 - r.window.Width() / 2) << c.what;
    EXPECT_EQ(r.window.top, (wa.top + wa.bottom) / 2 - r.window.Height() / 2) << c.what;
  }
  ScrnFitInput none;
  none.workArea = xga;
  // A picture without a width can't be scaled, and the function reports that by returning false.
  none.picW = 0;
  ScrnFitResult r;
  EXPECT_FALSE(ScrnFitCompute(none, &r));
  // The video output's placement shrinks the client area.
  ScrnFitInput placed;
  // The work area starts away from the origin, so a placement that ignored left and top would
  // show. Its horizontal centre is (100 + 1124) / 2 = 612. The callback cuts the 640-wide client
  // area to 630, and the window must be centred with the reduced width: 612 - 315 = 297.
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
  // Builds a view from the default one by turning on a flag for each known letter. "GDC" sets G,
  // dips and cheats; an empty string leaves the defaults, and an unknown letter is ignored.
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
  // The rule has three answers, and the lists name the commands expected to get each. Keep is
  // neither Enable nor Grey: CmdEnableCheats gets it with "G", is enabled with "GDC" and is grey
  // with "GN".
  struct Case {
    const char* state;
    std::vector<int> enabled, greyed, kept;
  };
  // Read the rows against each other. The sample rates and the sound buffer are enabled without a
  // game and grey with one, while recording goes the other way. A recording or replay ("GR") greys
  // loading a state but leaves saving one at Keep, with or without netplay.
  const Case cases[] = {
      {"",
       {CmdLoadGame, CmdNetplay, CmdReplayInput, CmdExitEmulator, CmdStateLoad, CmdSoundBuffer, CmdRate11025,
        CmdRate22050, CmdRate44100},
       {CmdRecordInput, CmdStopReplay, CmdExitGame, CmdMapInputs, CmdPause, CmdDips, CmdEnableCheats, CmdStateSave,
        CmdWavStart, CmdWavStop, CmdSnapshot, CmdShotFactory, CmdSaveInputs},
       {CmdStateAuto, CmdFullscreen, CmdAutoPause, CmdSaveIni}},
      {"G",
       {CmdExitGame, CmdMapInputs, CmdLoadGame, CmdNetplay, CmdExitEmulator, CmdPause, CmdShotFactory, CmdSnapshot,
        CmdSaveInputs, CmdWavStart, CmdRecordInput, CmdReplayInput, CmdStateSave, CmdStateLoad},
       {CmdRate11025, CmdRate22050, CmdRate44100, CmdSoundBuffer, CmdDips, CmdWavStop, CmdStopReplay},
       {CmdEnableCheats}},
      {"GDC", {CmdDips, CmdEnableCheats}, {}, {}},
      {"GN",
       {CmdRecordInput, CmdStateSave, CmdExitGame, CmdMapInputs},
       {CmdLoadGame, CmdNetplay, CmdExitEmulator, CmdPause, CmdEnableCheats, CmdShotFactory, CmdReplayInput,
        CmdStateLoad, CmdStopReplay},
       {}},
      {"GR", {CmdStopReplay}, {CmdRecordInput, CmdReplayInput, CmdStateLoad}, {CmdStateSave}},
      {"GRN", {CmdStopReplay}, {CmdRecordInput, CmdReplayInput, CmdStateLoad}, {CmdStateSave}},
      {"GW", {CmdWavStop}, {CmdWavStart}, {}},
  };
  for (const Case& c : cases) {
    const MenuView v = State(c.state);
    for (int id : c.enabled) EXPECT_EQ(MenuEnableRule(id, v), E::Enable) << c.state << " " << id;
    for (int id : c.greyed) EXPECT_EQ(MenuEnableRule(id, v), E::Grey) << c.state << " " << id;
    for (int id : c.kept) EXPECT_EQ(MenuEnableRule(id, v), E::Keep) << c.state << " " << id;
  }
}

TEST(MenuRules, VideoSubmenusFollowTheSelectedOutput) {
  // softOptions is written to the word of output 2 whichever output is selected. The row {1,
  // 0x100} therefore checks that output 1 is not affected by the bit that greys the stretch menus
  // of output 2.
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
  // The two settings are linked: the always-keyboard item can be chosen just while auto pause is
  // off.
  v.autoPause = 1;
  EXPECT_EQ(MenuEnableRule(CmdAlwaysKeyboard, v), E::Grey);
  v.autoPause = 0;
  EXPECT_EQ(MenuEnableRule(CmdAlwaysKeyboard, v), E::Enable);
}

TEST(MenuRules, TicksAndRunTimeTexts) {
  // set is a plain function pointer, so the lambdas in the table capture nothing and work on the
  // view they are handed. A row lists the items that matter to it; items in neither list are not
  // checked.
  struct Case {
    const char* what;
    void (*set)(MenuView&);
    std::vector<int> ticked, clear;
  };
  // In the Direct3D rows the low bits of the option word hold the preset number: 0x1030009 ticks
  // preset 9 and not preset 8. In the software rows 0x103 ticks 2xSaI together with autosize and
  // direct access, while 0x200 leaves direct access unticked, so there a set bit means off.
  const Case cases[] = {
      {"defaults",
       [](MenuView& v) { v.vidSelect = 0, v.sampleRate = 22050, v.interpolation = 3, v.vidDepth = 16; },
       {CmdOutputDefault, CmdStretchNormal, CmdWindowAuto, CmdRate22050, CmdInterpolation4Point, CmdDepth16,
        CmdAlwaysKeyboard, CmdPriorityNormal, CmdBufferVideo, CmdOptNoEffects},
       {CmdOutputEnhanced, CmdStretchFull, CmdStretchAspect, CmdGammaDarken, CmdGammaLighten, CmdGammaOther,
        CmdWindowMaximum, CmdInterpolation2Point, CmdAutoPause, CmdOptScanlines}},
      {"full stretch wins over aspect",
       [](MenuView& v) { v.fullStretch = 1, v.correctAspect = 1; },
       {CmdStretchFull},
       {CmdStretchNormal, CmdStretchAspect}},
      {"gamma 1.25, 0.8, other, off",
       [](MenuView& v) { v.doGamma = 1, v.gamma = 0.8f; },
       {CmdGammaEnable, CmdGammaLighten},
       {CmdGammaDarken, CmdGammaOther}},
      {"gamma off: no radio",
       [](MenuView& v) { v.gamma = 1.25f; },
       {},
       {CmdGammaEnable, CmdGammaDarken, CmdGammaLighten, CmdGammaOther}},
      {"window size above 4",
       [](MenuView& v) { v.windowSize = 9999; },
       {CmdWindowMaximum},
       {CmdWindowAuto, CmdWindowQuadruple}},
      {"thread priorities", [](MenuView& v) { v.threadPriority = -2; }, {CmdPriorityLow}, {CmdPriorityNormal}},
      {"unknown priority is Normal", [](MenuView& v) { v.threadPriority = 7; }, {CmdPriorityNormal}, {}},
      {"keyboard item ticked while the value is 0", [](MenuView& v) { v.alwaysKeyboard = 1; }, {}, {CmdAlwaysKeyboard}},
      {"hardware gamma",
       [](MenuView& v) { v.hwGamma = 1, v.hwGammaOnly = 1; },
       {CmdGammaHardwareOnly},
       {CmdGammaHardware, CmdGammaSoftware}},
      {"software gamma",
       [](MenuView& v) { v.hwGamma = 0, v.hwGammaOnly = 1; },
       {CmdGammaSoftware},
       {CmdGammaHardwareOnly}},
      {"resolution: the preset matching",
       [](MenuView& v) { v.presets[2][0] = 1024, v.presets[2][1] = 768, v.vidWidth = 1024, v.vidHeight = 768; },
       {CmdResPreset3},
       {CmdResOther, CmdResPreset1}},
      {"resolution: a size multiple", [](MenuView& v) { v.screenSize = 2; }, {CmdResDouble}, {CmdResOther}},
      {"resolution: arcade ticks none of them",
       [](MenuView& v) { v.arcadeRes = 1, v.screenSize = 2; },
       {CmdResArcade},
       {CmdResDouble}},
      {"arcade not ticked for the software output",
       [](MenuView& v) { v.arcadeRes = 1, v.vidSelect = 2; },
       {},
       {CmdResArcade}},
      {"buffering", [](MenuView& v) { v.useSysMemory = -1; }, {CmdBufferAuto}, {CmdBufferVideo, CmdBufferSystem}},
      {"DirectDraw half scanlines",
       [](MenuView& v) { v.scanlines = 1, v.scanHalf = 1, v.scanRotate = 1; },
       {CmdOptScanlinesHalf, CmdOptRotate},
       {CmdOptNoEffects, CmdOptScanlines}},
      {"Direct3D options",
       [](MenuView& v) { v.vidSelect = 1, v.blitterOpt[1] = 0x1030009, v.transferMethod = 0; },
       {CmdOptRgbEffects, CmdOptRgbAuto, CmdOptPrescale, CmdOptRgbPreset9, CmdOptTextureManagement},
       {CmdOptNoEffects, CmdOpt3DProjection, CmdOptRgbPreset8, CmdOptScanlinesHalf}},
      {"Direct3D projection",
       [](MenuView& v) { v.vidSelect = 1, v.blitterOpt[1] = 0x110000, v.transferMethod = 1; },
       {CmdOpt3DProjection},
       {CmdOptRgbEffects, CmdOptTextureManagement, CmdOptRgbAuto}},
      {"software options",
       [](MenuView& v) { v.vidSelect = 2, v.blitterOpt[2] = 0x103; },
       {CmdSoft2xSaI, CmdSoftAutosize, CmdSoftDirectAccess},
       {CmdSoftStretch, CmdOptNoEffects, CmdOptRotate}},
      {"software direct access off",
       [](MenuView& v) { v.vidSelect = 2, v.blitterOpt[2] = 0x200; },
       {CmdSoftStretch},
       {CmdSoftDirectAccess}},
  };
  for (const Case& c : cases) {
    MenuView v;
    // A common depth for all rows, set before the row's own change so that a row can replace it,
    // as "defaults" does with 16.
    v.vidDepth = 32;
    c.set(v);
    for (int id : c.ticked) EXPECT_TRUE(MenuTicked(id, v)) << c.what << " " << id;
    for (int id : c.clear) EXPECT_FALSE(MenuTicked(id, v)) << c.what << " " << id;
  }
  MenuView v;
  // The value is added to the label when it matches no preset: 1.5 is shown as (1.50), while 1.25
  // has its own menu item and leaves the label bare.
  v.gamma = 1.5f;
  EXPECT_EQ(MenuItemLabel(CmdGammaOther, v), "&Other Gamma value...\t(1.50)");
  v.gamma = 1.25f;
  EXPECT_EQ(MenuItemLabel(CmdGammaOther, v), "&Other Gamma value...");
  // Preset numbers start at 1 and the array at 0, so presets[1] is the size behind CmdResPreset2.
  // The \xD7 in the labels is the multiplication sign as a single Latin-1 byte, not UTF-8.
  v.presets[1][0] = 640, v.presets[1][1] = 480;
  EXPECT_EQ(MenuItemLabel(CmdResPreset2, v), "640 \xD7 480");
  // 800 x 600 matches no preset, so CmdResOther shows it. The size disappears from the label once
  // a size multiple is chosen, and also when the resolution equals a preset, here the 640 x 480
  // set above.
  v.vidWidth = 800, v.vidHeight = 600;
  EXPECT_EQ(MenuItemLabel(CmdResOther, v), "&Other...\t(800 \xD7 600)");
  v.screenSize = 1;
  EXPECT_EQ(MenuItemLabel(CmdResOther, v), "&Other...");
  v.vidWidth = 640, v.vidHeight = 480, v.screenSize = 0;
  EXPECT_EQ(MenuItemLabel(CmdResOther, v), "&Other...");
  EXPECT_EQ(MenuItemLabel(CmdResArcade, v), "&Arcade");
  // The arcade size comes from the game, so the label carries numbers when one is loaded and not
  // before.
  v.G = true, v.gameW = 384, v.gameH = 224;
  EXPECT_EQ(MenuItemLabel(CmdResArcade, v), "&Arcade\t(384 \xD7 224)");
}

TEST(MenuRules, OptionNumbersBelongToTheirOutputOnly) {
  // For one command number, whether it counts as an option of output 0, 1 and 2. The rows 20112
  // and 20138 are expected to belong to none of them, and neither does CmdBufferAuto, a buffering
  // item.
  struct Case {
    int id;
    bool ddraw, d3d, soft;
  };
  const Case cases[] = {
      {CmdOptNoEffects, true, true, false},
      {CmdOptScanlines, true, true, false},
      {CmdOptScanlinesHalf, true, false, false},
      {CmdOptRotate, true, true, false},
      {CmdOptBilinear, false, true, false},
      {CmdOptTextureManagement, false, true, false},
      {CmdOptRgbAuto, false, true, false},
      {CmdOptRgbPreset15, false, true, false},
      {CmdOptRgbPreset23, false, true, false},
      {CmdSoftStretch, false, false, true},
      {CmdSoftDirectAccess, false, false, true},
      {20112, false, false, false},
      {20138, false, false, false},
      {CmdBufferAuto, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuOptionOfOutput(c.id, 0), c.ddraw) << c.id;
    EXPECT_EQ(MenuOptionOfOutput(c.id, 1), c.d3d) << c.id;
    EXPECT_EQ(MenuOptionOfOutput(c.id, 2), c.soft) << c.id;
  }
  // Every item of an option menu is an option of that output (or buffering).
  for (int out = 0; out < 3; ++out) {
    for (const MenuEntry& e : MenuOptionMenu(out)) {
      // The id test leaves out the items numbered below the options, which MenuOptionOfOutput is
      // not expected to claim.
      if (e.kind == MenuKind::Item && e.id >= CmdOptNoEffects) {
        EXPECT_TRUE(MenuOptionOfOutput(e.id, out)) << e.id;
      }
    }
  }
}

TEST(MenuRules, EveryCommandIsReachableFromAMenuOrAnAccelerator) {
  const int accelerators[] = {CmdMapInputs,  CmdLoadGame, CmdNetplay,   CmdExitGame,  CmdShotFactory,
                              CmdFullscreen, CmdSnapshot, CmdStateLoad, CmdStateSave, CmdPause};
  for (int id : accelerators) EXPECT_TRUE(MenuHasItem(id)) << id;
  // Commands that need no menu item. The loop below adds the whole range after preset 15 up to
  // preset 23, so a preset in between need not be listed here.
  const int hidden[] = {CmdInterpolationNone, CmdInterpolation6Point, CmdOptRgbPreset16, CmdOptRgbPreset23};
  int items = 0;
  for (int id : MenuAllCommands()) {
    bool isHidden = false;
    for (int h : hidden) isHidden |= h == id;
    if (id > CmdOptRgbPreset15 && id <= CmdOptRgbPreset23) isHidden = true;
    if (!isHidden) {
      EXPECT_TRUE(MenuHasItem(id)) << id;
      ++items;
    }
  }
  // Keeps the loop from passing on an empty or badly shortened command list, where the checks
  // inside it would hardly run.
  EXPECT_GT(items, 100);
  EXPECT_STREQ(MenuItemText(CmdNetplay), "Play via &netplay...\tF6");
}

// Each item of a menu has its command's row for that menu, with a text; each
// row with a text has its item in the menu of its output (or in a popup).
TEST(MenuRules, EveryItemHasItsCommandsRowAndEveryTextItsItem) {
  // Looks for the id among real items, passing over entries of other kinds.
  auto inMenu = [](std::span<const MenuEntry> menu, int id) {
    return std::any_of(menu.begin(), menu.end(),
                       [&](const MenuEntry& e) { return e.kind == MenuKind::Item && e.id == id; });
  };
  for (int p = 0; p < MenuPopupCount; ++p) {
    for (const MenuEntry& e : MenuPopup(p)) {
      if (e.kind != MenuKind::Item) continue;
      // Popups are the same for all outputs, so the lookup asks for the shared row and must not
      // come back with one that belongs to a single output.
      const MenuCommand* c = MenuCommandFor(e.id, MenuAnyOutput);
      ASSERT_NE(c, nullptr) << e.id;
      EXPECT_EQ(c->output, MenuAnyOutput) << e.id;
      EXPECT_NE(c->text, nullptr) << e.id;
    }
  }
  for (int o = 0; o < 3; ++o) {
    for (const MenuEntry& e : MenuOptionMenu(o)) {
      if (e.kind != MenuKind::Item) continue;
      const MenuCommand* c = MenuCommandFor(e.id, o);
      ASSERT_NE(c, nullptr) << o << " " << e.id;
      // An option menu may show a row of its own output or a shared one; a row of another output
      // would bring the wrong text.
      EXPECT_TRUE(c->output == o || c->output == MenuAnyOutput) << o << " " << e.id;
      EXPECT_NE(c->text, nullptr) << o << " " << e.id;
    }
  }
  for (const MenuCommand& c : MenuCommands()) {
    if (!c.text) continue;
    // The other direction, from text to menu. A row of one output must be in that output's option
    // menu or in a popup; a shared row may be in a popup or in any of the three option menus. The
    // test for 0 comes first because the output is then used as a menu number.
    bool found = c.output >= 0 && inMenu(MenuOptionMenu(c.output), c.id);
    for (int p = 0; p < MenuPopupCount; ++p) found |= inMenu(MenuPopup(p), c.id);
    for (int o = 0; o < 3; ++o) found |= c.output == MenuAnyOutput && inMenu(MenuOptionMenu(o), c.id);
    EXPECT_TRUE(found) << c.id << " " << c.text;
  }
}

// An option number that two outputs share shows, in the menu of the output
// selected, that output's text.
TEST(MenuRules, SharedOptionNumbersShowTheSelectedOutputsText) {
  zvshell::FakeShell shell;
  // The selected output is a global that the cases overwrite, so it is put back at the end for the
  // tests that follow.
  const int saved = nVidSelect;
  MenuBuild();
  struct Case {
    int output, id;
    const char* text;
  };
  const Case cases[] = {
      {0, CmdOptScanlines, "&Scanlines"},     {1, CmdOptScanlines, "Enable &Scanlines"},
      {0, CmdOptRotate, "&Rotate scanlines"}, {1, CmdOptRotate, "&Rotate scanlines and RGB effects"},
      {1, CmdOptNoEffects, "&No effects"},    {2, CmdBufferSystem, "&System memory"},
  };
  for (const Case& c : cases) {
    // The output changes after MenuBuild and nothing is rebuilt or refreshed, so the label has to
    // be worked out from nVidSelect at the time it is asked for.
    nVidSelect = c.output;
    EXPECT_EQ(MenuItemCurrentLabel(c.id), c.text) << c.output << " " << c.id;
    EXPECT_STREQ(MenuItemText(c.id, c.output), c.text) << c.output << " " << c.id;
  }
  MenuFree();
  nVidSelect = saved;
}

// ---- Commands -----------------------------------------------------------------

// What the commands reached: the modal dialogs that ran, the file dialogs
// asked for and the pages opened.
std::vector<std::string> featureCalls;
// This and selectResult script what ModalFrame does. The fixture does not reset them, so a test
// that depends on one sets it before its command.
float gammaChosen = 1.0f;
int selectResult = -1;

void Call(const std::string& name) { featureCalls.push_back(name); }

// The settings dialogs by their runners' names, in SettingsDlgKind's order.
const char* SettingsName(SettingsDlgKind kind) {
  // Indexed by the enum's value: a kind added to the enum needs its name at the same place here,
  // or the lookup gives a wrong name or runs past the end.
  constexpr const char* kNames[] = {"none",     "DlgResolution",    "DlgSoundBuffer", "DlgGamma",
                                    "DlgAbout", "DlgScanIntensity", "DlgFeedback",    "DlgProjection"};
  return kNames[static_cast<int>(kind)];
}

// The window's frame while a modal dialog runs, acting as the user does:
// the game-select dialog picks selectResult (and meanwhile a second Load
// game is tried), the gamma dialog takes gammaChosen, the others are left
// by Cancel.
bool ModalFrame(void (*)()) {
  // The draw callback is not called. A known dialog is answered through its state functions in the
  // first frame, which ends its loop, so a dialog normally leaves a single entry in featureCalls.
  if (GameSelDlgIsOpen()) {
    Call("DlgSelectGame");
    // This runs inside the first command's modal loop. If the second command opened another select
    // dialog, the log would hold "DlgSelectGame" more than once, which the load test counts.
    ScrnCommand(CmdLoadGame);  // a second Load game while the first is open
    // A ROM folder dialog that is open at this point is cancelled first, so the answer below goes
    // to the game list.
    if (RomPathsDlgIsOpen()) RomPathsDlgCancel();
    // A negative value is caught before the cast, which would turn -1 into a huge driver number. A
    // driver the dialog won't select ends in Cancel too, so the loop can't go on without an
    // answer.
    if (selectResult >= 0 && GameSelDlgSelectDriver(static_cast<uint32_t>(selectResult))) {
      GameSelDlgOk();
    } else {
      GameSelDlgCancel();
    }
  } else if (SettingsDlgIsOpen()) {
    const SettingsDlgKind kind = SettingsDlgOpenKind();
    Call(SettingsName(kind));
    if (kind == SettingsDlgKind::Gamma) {
      char text[16];
      // The dialog takes text, so the value is rounded to two decimals: 1.5 is typed as "1.50".
      std::snprintf(text, sizeof text, "%0.2f", gammaChosen);
      SettingsDlgEdit(0, text);
      SettingsDlgOk();
    } else {
      SettingsDlgCancel();
    }
  } else {
    // The entry makes a test that checks the log fail with a readable name, and false ends a
    // dialog that this function doesn't know how to answer.
    Call("another modal dialog");
    return false;
  }
  return true;
}

// Every file dialog is cancelled.
int FileDialog(const AppFileRequest& request) {
  // The title is optional, so the filter stands in for it when it is null. The dialog table
  // compares just the leading "FileDialog".
  Call(std::string("FileDialog ") + (request.title ? request.title : request.filter));
  return 1;
}

// Runs real menu commands against fake drivers and a fake media layer, with a temporary home.
// SetUp puts the scripted frame, file dialog and page opener in place; a test then calls
// ScrnCommand and reads featureCalls, media.log and the globals. The members are built in the
// order written and destroyed in reverse, so the home outlasts everything that may write to it.
class Commands : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  zvshell::FakeDrivers drivers{{zvshell::FakeSet("alpha", "Alpha Game")}};
  zvshell::FakeShell shell;
  // A reference into shell, which therefore has to be declared first.
  zvshell::FakeMedia& media = shell.media;
  // The fake shell's host with every file dialog cancelled.
  std::optional<zvshell::HostScope> host;
  MenuView saved;
  int savedOpt[3] = {};

  void SetUp() override {
    EmuLibInit();
    // Taken before the test changes anything, because TearDown restores the settings from it. The
    // option words are copied separately.
    saved = MenuViewNow();
    for (int i = 0; i < 3; ++i) savedOpt[i] = nVidBlitterOpt[i];
    pUiRunFrame = ModalFrame;
    // Constructed here rather than as a plain member so that it comes after the fake shell's own
    // host and can be ended in TearDown while the shell still exists.
    host.emplace();
    host->ops.pFileDialog = FileDialog;
    bAvbOnly = 0;
    featureCalls.clear();
    // Logs the target and then returns true through the comma operator, so the command sees the
    // page as opened and no browser starts.
    pMenuOpenExternal = [](const char* target) { return Call(target), true; };
    MenuBuild();
  }
  void TearDown() override {
    MenuFree();
    pUiRunFrame = nullptr;
    host.reset();
    // The game is stopped before the driver library is shut down, and stopping is requested even
    // if the test never started one.
    AppStopGame();
    EmuLibExit();
    // Settings back to what they were.
    nVidSelect = saved.vidSelect;
    for (int i = 0; i < 3; ++i) nVidBlitterOpt[i] = savedOpt[i];
    // Just the settings named here are restored. A test that changes others, such as the monitor
    // aspect or the scan delay, puts them back itself.
    nWindowSize = saved.windowSize, nGamma = saved.gamma, bDoGamma = saved.doGamma;
    bVidScanlines = saved.scanlines, bVidScanRotate = saved.scanRotate, nAudSampleRate = saved.sampleRate;
    bVidCorrectAspect = saved.correctAspect, bVidFullStretch = saved.fullStretch;
    bLoadGameBusy = false;
  }
  void StartGame() {
    ASSERT_EQ(AppStartGame(0, 0), 0);
    // Starting a game logs media calls of its own; clearing them leaves the log to the command
    // under test.
    media.log.clear();
  }
};

TEST_F(Commands, ARefusedOrStrayCommandDoesNothingAndChangesNoSetting) {
  // A state of the program in which all commands are tried. output is the selected video output,
  // so refusals that depend on the output come up as well.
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
  // Numbers that are meant to be no commands: zero, a negative one, and values in and around the
  // command ranges. They are tried next to the real ones and must have no effect either.
  for (int stray : {0, 1, 9999, 10011, 10099, 10124, 10500, 19000, 19005, 20000, 20138, 20208, 30000, -5}) {
    ids.push_back(stray);
  }
  int refused = 0;
  for (const RunState& s : states) {
    if (s.game) StartGame();
    // The flags are set directly, with no session, replay or full-screen switch behind them, since
    // the rules read just the flags.
    bNetplay = s.netplay;
    nReplayMode = s.replay ? 2 : 0;
    bVidExclusive = s.fullscreen;
    nVidSelect = s.output;
    for (int id : ids) {
      const MenuView before = MenuViewNow();
      // Allowed commands are skipped, not run: they would change the state that the remaining ids
      // are tested in.
      if (MenuCommandAllowed(id, before)) continue;
      ++refused;
      media.log.clear();
      featureCalls.clear();
      // Kept apart from the view so that a quit request or a pause made by a refused command is
      // caught as well.
      const int quit = bAppQuitRequested, paused = bPaused;
      ScrnCommand(id);
      EXPECT_EQ(MenuViewNow(), before) << s.what << " " << id;
      // The streamed message is evaluated on failure alone, so front() is not called on an empty
      // log.
      EXPECT_TRUE(media.log.empty()) << s.what << " " << id << ": " << media.log.front();
      EXPECT_TRUE(featureCalls.empty()) << s.what << " " << id << ": " << featureCalls.front();
      EXPECT_FALSE(UiDialogHoldsPause()) << s.what << " " << id;
      EXPECT_EQ(bAppQuitRequested, quit);
      EXPECT_EQ(bPaused, paused);
    }
    // Cleared by hand, as they were set, before the game is stopped, so the next state starts from
    // a plain program.
    bNetplay = nReplayMode = bVidExclusive = 0;
    AppStopGame();
  }
  // Counted over all six states. It guards the loop against passing because every command was
  // allowed and skipped.
  EXPECT_GT(refused, 200);

  // The refusals the menus name, and the ones that keep a feature away from
  // a state it cannot serve (no game to map, record, save or snapshot).
  struct Refusal {
    int id;
    const char* state;
  };
  // The states use the letters of State. {CmdDips, "G"} is a game without DIP switches, and
  // {CmdNetplay, "N"} is netplay flagged without a game; both are refused though other letters
  // would allow them.
  const Refusal named[] = {
      {CmdLoadGame, "GN"},  {CmdNetplay, "N"},    {CmdFullscreen, ""},    {CmdRate11025, "G"},
      {CmdRate22050, "G"},  {CmdRate44100, "G"},  {CmdSoundBuffer, "G"},  {CmdRecordInput, "GR"},
      {CmdMapInputs, ""},   {CmdDips, "G"},       {CmdRecordInput, ""},   {CmdStateSave, ""},
      {CmdSnapshot, ""},    {CmdShotFactory, ""}, {CmdShotFactory, "GN"}, {CmdEnableCheats, "GN"},
      {CmdSaveInputs, ""},  {CmdWavStart, ""},    {CmdWavStop, "G"},      {CmdReplayInput, "GN"},
      {CmdStateLoad, "GR"},
  };
  for (const Refusal& r : named) EXPECT_FALSE(MenuCommandAllowed(r.id, State(r.state))) << r.id << " " << r.state;
  // Full screen draws the interface over its picture: the game-select and
  // input-mapping dialogs are offered there as in a window.
  for (const Refusal& r : {Refusal{CmdLoadGame, "F"}, Refusal{CmdLoadGame, "GF"}, Refusal{CmdMapInputs, "GF"}}) {
    EXPECT_TRUE(MenuCommandAllowed(r.id, State(r.state))) << r.id << " " << r.state;
  }
  // Items grey for a reason of the program's state only: without a game
  // every dialog that needs none is offered.
  MenuSetEnabled();
  for (int id : {CmdAbout, CmdHomepage, CmdSoundBuffer, CmdGammaOther, CmdResOther}) {
    EXPECT_TRUE(MenuItemEnabled(id)) << id;
    // Asked of a default view as well, so the answer doesn't rest on what the loops above left in
    // the globals.
    EXPECT_TRUE(MenuCommandAllowed(id, MenuView{})) << id;
  }
  // "Enable cheats..." waits for a game whose cheat list exists.
  EXPECT_FALSE(MenuItemEnabled(CmdEnableCheats));
  EXPECT_FALSE(MenuCommandAllowed(CmdEnableCheats, State("G")));
  EXPECT_TRUE(MenuCommandAllowed(CmdEnableCheats, State("GC")));
}

// Each command of a dialog opens that dialog itself: the modal ones run
// their frames, the file dialogs are asked for, the tool windows open.
TEST_F(Commands, EachDialogCommandOpensItsDialog) {
  struct Case {
    int id, output;
    bool game;
    const char* reached;  // the modal dialog, "FileDialog" or "tool window"
  };
  // The rows without a game come first, because the game started for the first row that needs one
  // stays loaded for the rest. A row such as CmdSoundBuffer would be refused after that point.
  const Case cases[] = {
      {CmdSoundBuffer, 0, false, "DlgSoundBuffer"},
      {CmdGammaOther, 0, false, "DlgGamma"},
      {CmdResOther, 0, false, "DlgResolution"},
      {CmdAbout, 0, false, "DlgAbout"},
      {CmdOptScanIntensity, 1, false, "DlgScanIntensity"},
      {CmdOptPhosphorIntensity, 1, false, "DlgFeedback"},
      {CmdOptProjectionSettings, 1, false, "DlgProjection"},
      {CmdReplayInput, 0, false, "FileDialog"},
      {CmdStateLoad, 0, false, "FileDialog"},
      {CmdLoadGame, 0, false, "DlgSelectGame"},
      {CmdStateSave, 0, true, "FileDialog"},
      {CmdRecordInput, 0, true, "FileDialog"},
      {CmdWavStart, 0, true, "FileDialog"},
      {CmdMapInputs, 0, true, "tool window"},
      {CmdShotFactory, 0, true, "tool window"},
  };
  selectResult = -1;
  gammaChosen = 1.0f;
  // Saved here because the fixture does not restore it and the commands below reach the scanline
  // settings.
  const int scanDelay = bVidScanDelay;
  for (const Case& c : cases) {
    if (c.game && !bGameLoaded) StartGame();
    nVidSelect = c.output;
    featureCalls.clear();
    ScrnCommand(c.id);
    // Tool windows run no modal frame and so log nothing. The pause they hold shows that one
    // opened; with neither a log entry nor a pause, the command did nothing.
    const std::string first = featureCalls.empty() ? (UiDialogHoldsPause() ? "tool window" : "nothing")
                                                   : featureCalls.front();
    // Compares just the length of the expected text, so "FileDialog" matches whatever title was
    // logged after it.
    EXPECT_EQ(first.substr(0, std::string(c.reached).size()), c.reached) << c.id;
    // Closes what the command left open, so the next row starts without a tool window. The pause
    // has to go with it, or the next row would take it for its own.
    UiDestroyToolDialogs();
    DlgShotsFactoryClose();
    EXPECT_FALSE(UiDialogHoldsPause()) << c.id;
  }
  bVidScanDelay = scanDelay;
}

TEST_F(Commands, MonitorAspectItemsSetTheAspectAndTickIt) {
  // A setting that changes the picture asks for a rebuild, which the fake media layer logs as
  // "PostRecreate".
  auto rebuilds = [&] { return std::count(media.log.begin(), media.log.end(), "PostRecreate"); };
  const int before = static_cast<int>(rebuilds());
  struct Case {
    int id, x, y;
  };
  for (const Case& c : {Case{CmdAspect16x9, 16, 9}, Case{CmdAspect4x3, 4, 3}, Case{CmdAspect16x10, 16, 10},
                        Case{CmdAspect5x4, 5, 4}, Case{CmdAspectDesktop, 0, 0}}) {
    ScrnCommand(c.id);
    EXPECT_EQ(nMonAspectX, c.x) << c.id;
    EXPECT_EQ(nMonAspectY, c.y) << c.id;
    const MenuView v = MenuViewNow();
    // Walks the ids from the desktop item to the 16:9 item, which relies on the aspect commands
    // being numbered in one run with these two at its ends. Exactly the chosen one may be ticked.
    for (int id = CmdAspectDesktop; id <= CmdAspect16x9; ++id)
      EXPECT_EQ(MenuTicked(id, v), id == c.id) << c.id << " " << id;
  }
  // Five commands, each a change from the one before, make five rebuilds.
  EXPECT_EQ(rebuilds() - before, 5);
  // An aspect the settings file gave in other terms ticks its item; one the
  // menu does not offer ticks none.
  nMonAspectX = 32, nMonAspectY = 18;
  EXPECT_TRUE(MenuTicked(CmdAspect16x9, MenuViewNow()));
  nMonAspectX = 21, nMonAspectY = 9;
  for (int id = CmdAspectDesktop; id <= CmdAspect16x9; ++id) EXPECT_FALSE(MenuTicked(id, MenuViewNow())) << id;
  // Back to the desktop's aspect, which the fixture would not restore.
  nMonAspectX = nMonAspectY = 0;
}

TEST_F(Commands, SettingsRebuildsAndTheirConditions) {
  auto rebuilds = [&] { return std::count(media.log.begin(), media.log.end(), "PostRecreate"); };
  nWindowSize = 2;
  // Choosing the current size must not rebuild the window, so the count stays at 0.
  ScrnCommand(CmdWindowDouble);  // the size already set
  EXPECT_EQ(rebuilds(), 0);
  ScrnCommand(CmdWindowMaximum);
  EXPECT_EQ(nWindowSize, 9999);
  // A second Maximum changes nothing and asks for no further rebuild, so the count below is 1 and
  // not 2.
  ScrnCommand(CmdWindowMaximum);  // only from 0-4
  EXPECT_EQ(nWindowSize, 9999);
  EXPECT_EQ(rebuilds(), 1);
  ScrnCommand(CmdWindowAuto);
  EXPECT_EQ(nWindowSize, 0);
  EXPECT_EQ(rebuilds(), 2);
  // A Direct3D preset replaces the option word; projection clears the rest.
  nVidSelect = 1;
  // A word with projection set. The preset commands write the whole word anew: 0x10000 plus the
  // preset number, giving 0x10008 for preset 8 and 0x10017 for preset 23, since 23 is 0x17. No
  // earlier bit is left over.
  nVidBlitterOpt[1] = 0x1100000;
  ScrnCommand(CmdOptRgbPreset8);
  EXPECT_EQ(nVidBlitterOpt[1], 0x10008);
  ScrnCommand(CmdOptRgbPreset23);
  EXPECT_EQ(nVidBlitterOpt[1], 0x10017);
  nVidBlitterOpt[1] = 0x1010008;
  // The word becomes 0x100000 alone, dropping the preset and the other bits of 0x1010008, even
  // though the dialog itself is left by Cancel.
  ScrnCommand(CmdOptProjectionSettings);
  EXPECT_EQ(nVidBlitterOpt[1], 0x100000);
  EXPECT_EQ(featureCalls.back(), "DlgProjection");
  // CmdOptRotate turns the scanlines for DirectDraw, nothing for the software output.
  nVidSelect = 2;
  const int rotate = bVidScanRotate;
  ScrnCommand(CmdOptRotate);
  EXPECT_EQ(bVidScanRotate, rotate);
  // The stretch command replaces the effect number in the low bits and keeps the rest: 0x203
  // becomes 0x200.
  nVidBlitterOpt[2] = 0x203;
  ScrnCommand(CmdSoftStretch);
  EXPECT_EQ(nVidBlitterOpt[2], 0x200);
  nVidSelect = 0;
  ScrnCommand(CmdOptRotate);
  EXPECT_NE(bVidScanRotate, rotate);
  // Other gamma value: leaving with 1.00 switches gamma off and keeps the value.
  nGamma = 0.8f, bDoGamma = 1;
  gammaChosen = 1.0f;
  ScrnCommand(CmdGammaOther);
  EXPECT_EQ(bDoGamma, 0);
  EXPECT_FLOAT_EQ(nGamma, 0.8f);
  gammaChosen = 1.5f;
  ScrnCommand(CmdGammaOther);
  EXPECT_EQ(bDoGamma, 1);
  EXPECT_FLOAT_EQ(nGamma, 1.5f);
  // Snapshot result text; help pages through the desktop's handler.
  StartGame();
  ScrnCommand(CmdSnapshot);
  EXPECT_EQ(media.status.back(), "PNG Error: 3");
  ScrnCommand(CmdHomepage);
  EXPECT_EQ(featureCalls.back(), szHomepageUrl);
  featureCalls.clear();
  // No readme in the data folder nor beside the program: nothing opens and
  // a box says where the readme was looked for.
  szMenuReadmeFolder = home.Dir().c_str();
  media.boxes.clear();
  ScrnCommand(CmdReadme);
  EXPECT_TRUE(featureCalls.empty());
  ASSERT_EQ(media.boxes.size(), 1u);
  EXPECT_NE(media.boxes[0].find("No readme was found."), std::string::npos) << media.boxes[0];
  EXPECT_NE(media.boxes[0].find(home.Dir()), std::string::npos) << media.boxes[0];
  // One beside the program opens; one in the data folder comes first.
  zvshell::WriteFile(home.Path("beside/README.md"), "# Zorvane\n");
  // szMenuReadmeFolder is a bare pointer, so the path is held in a named string that lives as long
  // as the commands use it. The pointer is set to null before the test ends.
  const std::string beside = home.Path("beside");
  szMenuReadmeFolder = beside.c_str();
  ScrnCommand(CmdReadme);
  EXPECT_EQ(featureCalls, std::vector<std::string>{home.Path("beside/README.md")});
  // Now both places have a readme, and the last page opened must be the one from the data folder.
  zvshell::WriteFile(home.Path("readme.txt"), "mine\n");
  ScrnCommand(CmdReadme);
  EXPECT_EQ(featureCalls.back(), home.Path("readme.txt"));
  szMenuReadmeFolder = nullptr;
  // The dat files: each written into the data folder, and a box says where.
  media.boxes.clear();
  ScrnCommand(CmdDatClrMame);
  ScrnCommand(CmdDatRomCenter);
  ASSERT_EQ(media.boxes.size(), 2u);
  EXPECT_EQ(media.boxes[0], "Zorvane: The dat file was written to\n" + AppDatPath(0));
  EXPECT_EQ(media.boxes[1], "Zorvane: The dat file was written to\n" + AppDatPath(1));
  EXPECT_TRUE(std::filesystem::exists(AppDatPath(0)));
  // A prefix test: rfind with position 0 can match at the start alone, so the dat path must begin
  // with the home folder.
  EXPECT_EQ(AppDatPath(0).rfind(home.Dir(), 0), 0u);
}

TEST_F(Commands, GameCommandsLoadExitPauseAndQuit) {
  // Load game: a second one while the select dialog is open does nothing.
  selectResult = 0;
  ScrnCommand(CmdLoadGame);
  EXPECT_EQ(std::count(featureCalls.begin(), featureCalls.end(), "DlgSelectGame"), 1);
  EXPECT_EQ(bGameLoaded, 1);
  EXPECT_FALSE(bLoadGameBusy);
  // Find gives a position in the log, so this checks order: the sound was stopped before the media
  // layer was started for the game.
  EXPECT_LT(media.Find("AudStop"), media.Find("MediaStart"));
  // Pause inverts both flags.
  ScrnCommand(CmdPause);
  EXPECT_EQ(bPaused, 1);
  EXPECT_EQ(bUserPaused, 1);
  EXPECT_TRUE(MenuItemChecked(CmdPause));
  // Exit game in full screen: video stopped, the window left, the game stopped.
  bVidExclusive = 1;
  media.log.clear();
  ScrnCommand(CmdExitGame);
  EXPECT_EQ(bVidExclusive, 0);
  EXPECT_EQ(bGameLoaded, 0);
  EXPECT_EQ(media.log.front(), "VidShutdown");
  // The user's pause is dropped when the menus are refreshed without a game, which is why the
  // check comes after this call.
  MenuSetEnabled();
  EXPECT_EQ(bUserPaused, 0);  // no game: the user's pause goes
  // Exit game during netplay ends the session and only the nested loop.
  StartGame();
  bNetplay = 1;
  ScrnChatOpen();
  ScrnCommand(CmdExitGame);
  EXPECT_EQ(bNetplay, 0);
  EXPECT_FALSE(ScrnChatIsOpen());
  // The netplay session runs in a loop of its own. The posted quit ends that loop, and
  // bAppQuitRequested staying 0 keeps the program running.
  EXPECT_TRUE(media.Logged("PostQuit"));
  EXPECT_EQ(bAppQuitRequested, 0);
  EXPECT_FALSE(NetLibInGame());
  // Exit emulator asks the whole program to end.
  ScrnCommand(CmdExitEmulator);
  EXPECT_EQ(bAppQuitRequested, 1);
}

// The greying follows what a command did, with no refresh asked for: a game
// loaded and ended through the menus.
TEST_F(Commands, TheMenusGreyByWhatEachCommandDid) {
  EXPECT_FALSE(MenuItemEnabled(CmdExitGame));
  selectResult = 0;
  // No MenuSetEnabled call follows here or after the exit, so the command itself has to refresh
  // the greying.
  ScrnCommand(CmdLoadGame);
  ASSERT_EQ(bGameLoaded, 1);
  EXPECT_TRUE(MenuItemEnabled(CmdExitGame));
  EXPECT_FALSE(MenuItemEnabled(CmdStopReplay));
  ScrnCommand(CmdExitGame);
  EXPECT_EQ(bGameLoaded, 0);
  EXPECT_FALSE(MenuItemEnabled(CmdExitGame));
  EXPECT_TRUE(MenuItemEnabled(CmdLoadGame));
}

TEST(ChatLine, CollectsSixtyCharactersAndSaysWhenFull) {
  zvshell::FakeShell shell;
  ScrnChatOpen();
  EXPECT_EQ(bVidChatEditOpen, 1);
  EXPECT_STREQ(ScrnChatText(), "");
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event text is UTF-8 and the chat line holds Latin-1. The two bytes C3 97 become the single
  // byte D7, and the euro sign has no Latin-1 code, which leaves 9 characters in all.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "hello \xC3\x97 \xE2\x82\xAC!");  // x sign kept, euro dropped
  EXPECT_TRUE(ScrnChatEvent(e));
  EXPECT_STREQ(ScrnChatText(), "hello \xD7 !");
  // Six times ten characters on top of 9 would make 69. Five rounds reach 59, and the sixth fits
  // one character more, so text that is too long is cut at 60 and not refused whole.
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
  // Cleared first, so that the check below shows the backspace marked the line as changed.
  bVidChatEditChanged = 0;
  EXPECT_TRUE(ScrnChatEvent(back));
  EXPECT_EQ(std::string(ScrnChatText()).size(), 59u);
  EXPECT_EQ(bVidChatEditChanged, 1);
  int start = 0, end = 0;
  // Start and end are equal, so nothing is selected and the cursor stands behind the last of the
  // 59 characters.
  ScrnChatSelection(&start, &end);
  EXPECT_EQ(start, 59);
  EXPECT_EQ(end, 59);
  ScrnChatClose();
  EXPECT_EQ(bVidChatEditOpen, 0);
  // Once the line is closed, the same text event is not taken, which leaves it to others.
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
  // Press and release together. The bar reacts to Alt when it is let go, so a press alone would
  // not make a title hot.
  MenuKeyEvent(KeyEvent(code, true));
  MenuKeyEvent(KeyEvent(code, false));
}

TEST(MenuKeys, AltArrowsAndEscOnTheBar) {
  zvshell::FakeShell shell;
  MenuBuild();
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), 0);  // "Game" hot
  Tap(SDL_SCANCODE_LEFT);
  // The titles are numbered 0 to 4, and Left from the first wraps to the last. The two Rights that
  // follow go from 4 to 0 and then to 1.
  EXPECT_EQ(MenuHotIndex(), 4);  // round to "Help"
  Tap(SDL_SCANCODE_RIGHT);
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(MenuHotIndex(), 1);
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), -1);  // again: the bar left
  // Alt with another key is no menu key.
  MenuKeyEvent(KeyEvent(SDL_SCANCODE_LALT, true));
  // Another key between the press and the release of Alt makes it a key combination, so the
  // release must not open the bar.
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
  // The flag is set by hand to stand for a dropped menu; it is put back after the check so the
  // next taps start from a closed one.
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), -1);
  bMenuDropped = false;
  // With a game running unpaused and Alt bound to one of its inputs, Alt is
  // the game's.
  bGameLoaded = 1;
  // Both conditions are needed: with the same binding but the game paused, the second tap reaches
  // the bar again and makes title 0 hot.
  bBindAltMapped = 1;
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), -1);
  bPaused = 1;
  Tap(SDL_SCANCODE_LALT);
  EXPECT_EQ(MenuHotIndex(), 0);
  // These globals were set by hand, with no game behind them, so they are cleared before other
  // tests run.
  bGameLoaded = 0;
  bBindAltMapped = 0;
  bPaused = 0;
  MenuFree();
}

}  // namespace
