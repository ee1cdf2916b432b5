// The dialogs run in an ImGui context with no renderer: each frame is
// NewFrame, the dialogs, Render; the tests drive them through their state
// functions and look at what the shell ends up with.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <filesystem>

#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/map_inputs.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/rom_scan.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/shots.h"
#include "interface/ui/dialogs.h"
#include "interface/ui/folder_picker.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/headless_imgui.h"
#include "interface/ui/rom_paths_dlg.h"
#include "interface/ui/rom_scan_dlg.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_texture.h"

namespace {

using zvshell::Bytes;
using zvshell::Crc;

// Six fake sets, s0 to s5, of which only s0, s2 and s4 get a zip, and those lie in found/ while
// the search path starts as roms/. A scan therefore finds nothing until a test adds found/, which
// is what the marks in the list file show.
class Dialogs : public ::testing::Test {
 protected:
  zvshell::HostScope host;
  zvshell::HomeScope home;
  std::unique_ptr<zvshell::FakeDrivers> drivers;
  char savedPaths[AppRomPathCount][AppRomPathLen];

  void SetUp() override {
    std::memcpy(savedPaths, szAppRomPaths, sizeof(savedPaths));
    std::snprintf(szAppRomPaths[0], AppRomPathLen, "roms/");
    for (int i = 1; i < 4; ++i) szAppRomPaths[i][0] = '\0';
    AppBuildVersionText();
    zvtest::HeadlessImGuiContext();
    std::vector<zvshell::FakeSet> sets;
    for (int i = 0; i < 6; ++i) {
      static const char* names[] = {"s0", "s1", "s2", "s3", "s4", "s5"};
      // The seed differs from set to set, so each set's ROM has its own CRC.
      const auto data = Bytes(128, static_cast<uint8_t>(i));
      sets.emplace_back(names[i], "Set", nullptr, nullptr, nullptr, EmuFlagWorking,
                        std::vector<zvshell::FakeRom>{{"a.bin", 128, Crc(data), EmuRomEssential}});
      if (i % 2 == 0) zvshell::WriteZip(home.Path(std::string("found/") + names[i] + ".zip"), {{"a.bin", data}});
    }
    drivers = std::make_unique<zvshell::FakeDrivers>(sets);
    RomListFree();
    bRomListValid = 0;
    bRomRescan = 0;
  }
  void TearDown() override {
    // Open dialogs are cancelled before anything else goes: a running scan has a worker checking
    // the sets, and drivers.reset() below takes those away. The dialogs also need to end before
    // the ImGui context does.
    if (RomScanDlgIsOpen()) RomScanDlgCancel();
    if (RomPathsDlgIsOpen()) RomPathsDlgCancel();
    ImGui::DestroyContext();
    RomListFree();
    pUiRunFrame = nullptr;
    host.ops.pRomScanDialog = nullptr;
    drivers.reset();
    std::memcpy(szAppRomPaths, savedPaths, sizeof(savedPaths));
  }
  static void Frame() {
    ImGui::NewFrame();
    UiDrawDialogs();
    ImGui::Render();
  }
  // Frames until the scan dialog closes (bounded).
  static void FramesUntilScanEnds() {
    // The bound turns a scan that never ends into a failed test instead of a hang.
    for (int i = 0; i < 10000 && RomScanDlgIsOpen(); ++i) Frame();
    EXPECT_FALSE(RomScanDlgIsOpen());
  }
  std::string ListFile() const { return zvshell::ReadFile(home.Path("cfg/zorvane.roms.dat")); }
};

TEST_F(Dialogs, ChangingAFolderRescansBehindTheProgressDialog) {
  // Any set other than the first will do; the check at the end shows that the scan puts the
  // selection back.
  nEmuActiveDriver = 4;
  RomPathsDlgOpen();
  Frame();
  EXPECT_TRUE(UiModalOpen());
  EXPECT_STREQ(RomPathsDlgField(0), "roms/");
  // The folder as a user types it: where it is, without the trailing separator.
  std::snprintf(RomPathsDlgField(1), RomPathsFieldLen, "%s", home.Path("found").c_str());
  // The changed field makes OK start a scan, so one dialog hands over to the other and the modal
  // state lasts until the scan ends.
  RomPathsDlgOk();
  EXPECT_FALSE(RomPathsDlgIsOpen());
  EXPECT_TRUE(RomScanDlgIsOpen());
  EXPECT_TRUE(UiModalOpen());
  FramesUntilScanEnds();
  EXPECT_FALSE(UiModalOpen());
  EXPECT_EQ(szAppRomPaths[1], home.Path("found"));
  // One mark for each of the 0x0006 sets, in driver order: found/ holds s0, s2 and s4, giving a
  // star at places 0, 2 and 4.
  EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0006 *-*-*- END");
  EXPECT_FLOAT_EQ(RomScanDlgFraction(), 1.0f);
  EXPECT_EQ(nEmuActiveDriver, 4u);
  EXPECT_EQ(bAvbOnly, 1);
}

// A completed scan has the menu's ticks refreshed (the list it ticks from is
// new); a cancelled one changes nothing the menu shows.
TEST_F(Dialogs, ACompletedScanRefreshesTheMenusTicks) {
  static int refreshes = 0;
  // The counter is static so that the lambda can reach it without a capture; it keeps its value if
  // the test is repeated in one process, hence the reset.
  refreshes = 0;
  host.ops.pMenuSetChecks = [] { ++refreshes; };
  ASSERT_EQ(RomScanDlgOpen(), 0);
  FramesUntilScanEnds();
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(RomScanDlgOpen(), 0);
  RomScanDlgCancel();
  EXPECT_EQ(refreshes, bRomListValid ? 2 : 1);  // unless the worker had already finished
}

TEST_F(Dialogs, EmptiedFieldOrCancelStartsNoScan) {
  RomPathsDlgOpen();
  Frame();
  // An empty field is not taken over: OK closes the dialog, the old path stays and nothing counts
  // as changed.
  RomPathsDlgField(0)[0] = '\0';
  RomPathsDlgOk();
  EXPECT_FALSE(UiModalOpen());
  EXPECT_STREQ(szAppRomPaths[0], "roms/");
  RomPathsDlgOpen();
  Frame();
  std::snprintf(RomPathsDlgField(2), RomPathsFieldLen, "found/");
  RomPathsDlgCancel();
  Frame();
  EXPECT_FALSE(UiModalOpen());
  EXPECT_STREQ(szAppRomPaths[2], "");
  // A completed scan would have written this file.
  EXPECT_FALSE(std::filesystem::exists(home.Path("cfg/zorvane.roms.dat")));
}

TEST_F(Dialogs, CancelKeepsTheOldListAndTheSelection) {
  const std::string old = "Zorvane v0.2.94 ROMs 0x0006 ------ END";
  zvshell::WriteFile(home.Path("cfg/zorvane.roms.dat"), old);
  nEmuActiveDriver = 2;
  bRomRescan = 1;
  ASSERT_EQ(RomScanDlgOpen(), 0);
  Frame();
  RomScanDlgCancel();
  Frame();
  EXPECT_FALSE(UiModalOpen());
  EXPECT_EQ(nEmuActiveDriver, 2u);
  EXPECT_FALSE(RomArchiveIsOpen());
  EXPECT_EQ(pEmuRomLoadHook, nullptr);
  // The worker may have finished before the cancel, and then the list is valid and its file may
  // have been written anew.
  if (!bRomListValid) {
    EXPECT_EQ(ListFile(), old);
  }
}

TEST_F(Dialogs, StartUpScanRunsThroughTheWindowsFrames) {
  // RomListInit reaches the dialog through this hook, and UiRunScanDialog then asks pUiRunFrame
  // for one frame after another until the scan ends or a frame returns false.
  host.ops.pRomScanDialog = UiRunScanDialog;
  static int frames = 0;
  frames = 0;
  pUiRunFrame = [](void (*draw)()) {
    ++frames;
    ImGui::NewFrame();
    UiDrawDialogs();
    if (draw) draw();
    ImGui::Render();
    return true;
  };
  RomListInit();
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(UiModalOpen());
  EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0006 ------ END");

  // A window that is closing cancels the scan (unless the worker already
  // checked every set, which a busy machine's scheduling allows: the scan
  // then stays completed and its list file whole).
  pUiRunFrame = [](void (*)()) { return false; };
  // The first run left a list file behind, so another scan has to be asked for.
  bRomRescan = 1;
  RomListInit();
  EXPECT_FALSE(UiModalOpen());
  if (bRomListValid) {
    EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0006 ------ END");
  }
}

TEST_F(Dialogs, BrowsePutsTheChosenFolderWithATrailingSeparator) {
  std::filesystem::create_directories(home.Path("pick/b"));
  std::filesystem::create_directories(home.Path("pick/a"));
  RomPathsDlgOpen();
  Frame();
  std::snprintf(RomPathsDlgField(3), RomPathsFieldLen, "pick");
  RomPathsDlgBrowse(3);
  Frame();
  EXPECT_TRUE(FolderPickerIsOpen());
  // The folders come sorted by name, although b was made first.
  EXPECT_EQ(FolderPickerEntries(), (std::vector<std::string>{"a", "b"}));
  // An unknown name is refused and the picker stays where it is, so entering b next still starts
  // from pick.
  EXPECT_EQ(FolderPickerEnter("nothere"), 1);
  EXPECT_EQ(FolderPickerEnter("b"), 0);
  EXPECT_TRUE(FolderPickerEntries().empty());
  FolderPickerChoose();
  Frame();
  // The picker reports the resolved path, so the expected one is resolved too; they could differ
  // if the home folder is reached through a symbolic link.
  EXPECT_EQ(std::string(RomPathsDlgField(3)), std::filesystem::weakly_canonical(home.Path("pick/b")).string() + "/");

  // Cancel leaves the field as it was; ".." goes up.
  RomPathsDlgBrowse(3);
  Frame();
  FolderPickerEnter("..");
  EXPECT_EQ(FolderPickerCurrent(), std::filesystem::weakly_canonical(home.Path("pick")).string());
  FolderPickerCancel();
  Frame();
  EXPECT_EQ(std::string(RomPathsDlgField(3)), std::filesystem::weakly_canonical(home.Path("pick/b")).string() + "/");
  RomPathsDlgCancel();
}

// Every dialog draws in a context with no renderer (the preview in filled
// blocks); each closes and leaves no modal state behind.
TEST_F(Dialogs, EveryDialogDrawsWithoutARenderer) {
  // Four by two pixels of three bytes each, 24 bytes in all.
  const uint8_t rgb[3 * 4 * 2] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ImGui::NewFrame();
  ImGui::Begin("picture");
  ImTextureID none = nullptr;
  bool dirty = true;
  UiDrawImage(rgb, 4, 2, &none, &dirty);
  ImGui::End();
  ImGui::Render();
  // With no renderer no texture is made, so the handle stays null.
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(UiText("P1 3\xD7 Punch"), "P1 3\xC3\x97 Punch");
  char back[8];
  // The multiplication sign, two bytes in UTF-8, becomes the one byte 0xD7; the euro sign has no
  // place in Latin-1 and becomes a question mark.
  UiTextToLatin1("3\xC3\x97\xE2\x82\xAC", back, sizeof back);
  EXPECT_STREQ(back, "3\xD7?");

  RomListInit();
  bAvbOnly = 0;
  GameSelDlgOpen();
  for (int i = 0; i < 3; ++i) Frame();
  // Opening the game list may bring up the folders dialog as well; it is closed first so that the
  // selection below works on the game list alone.
  if (RomPathsDlgIsOpen()) RomPathsDlgCancel();
  Frame();
  EXPECT_TRUE(GameSelDlgSelectDriver(2));
  EXPECT_EQ(GameSelDlgInfo().szRomName, "s2");
  Frame();
  GameSelDlgCancel();
  Frame();
  // Cancel gives -1 even though a driver had been selected.
  EXPECT_EQ(GameSelDlgResult(), -1);

  // Counts through the enum's values, so the kinds from Resolution to Projection must stay
  // contiguous. A kind added between them is covered here by itself; one added outside is not.
  for (int k = static_cast<int>(SettingsDlgKind::Resolution); k <= static_cast<int>(SettingsDlgKind::Projection); ++k) {
    SettingsDlgOpen(static_cast<SettingsDlgKind>(k));
    Frame();
    EXPECT_TRUE(UiModalOpen()) << k;
    SettingsDlgCancel();
    Frame();
  }
  EXPECT_FALSE(UiModalOpen());

  // The input dialog works on the active game's bindings, so a driver and a player count are set
  // and BindInit has run before it opens.
  nEmuActiveDriver = 0;
  nEmuMaxPlayers = 1;
  ASSERT_EQ(BindInit(), 0);
  bGameLoaded = 1;
  ASSERT_EQ(UiDlgMapInputs(), 0);
  ASSERT_EQ(UiDlgShotsFactory(), 0);
  Frame();
  Frame();
  // Both tool windows are open here, yet neither counts as modal.
  EXPECT_FALSE(UiModalOpen());
  // The dialogs go before BindExit removes the bindings, and the globals are put back because they
  // outlive this test. The last frame then draws with all of it gone.
  UiDestroyToolDialogs();
  DlgShotsFactoryClose();
  bGameLoaded = 0;
  bPaused = 0;
  BindExit();
  Frame();
}

}  // namespace
