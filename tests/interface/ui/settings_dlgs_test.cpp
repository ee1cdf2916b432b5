// The cheat and DIP-switch dialogs over a running test set (two 68000s on
// the real interface layer, the real bindings), drawn in an X server of the
// test's own when one can be had (screenshots beside the test output) and in
// a context without a renderer otherwise: opening pauses, a choice takes
// effect at once, Cancel puts back what the opening had, OK keeps it,
// "Defaults" selects every default.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/bind.h"
#include "interface/shell/cheat_fixture.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dialogs.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/imgui_window.h"
#include "interface/ui/settings_list_dlg.h"
#include "support/display_leaks.h"

namespace {

using cheattest::Ram;
using cheattest::Rom;

// A default row covers the whole byte, mask 0xFF, and gives the value that input starts from and
// that "Defaults" goes back to.
EmuDipInfo Def(int in, uint8_t v) { return {in, EmuDipDefault, 0xFF, v, 0, nullptr}; }
// The value field of a heading holds how many options belong to it. The text may be null: that
// group then shows with an empty name.
EmuDipInfo Head(const char* text, uint8_t count) { return {0, EmuDipHeading, 0, count, 0, text}; }
EmuDipInfo Opt(int in, uint8_t flags, uint8_t mask, uint8_t v, const char* text) { return {in, flags, mask, v, 0, text}; }
// A condition row belongs to the option just before it and names the input, mask and value the
// option depends on.
EmuDipInfo Cond(int in, uint8_t mask, uint8_t v) { return {in, EmuDipCondition, mask, v, 0, nullptr}; }

class SettingsDialogs : public cheattest::CheatBoard {
 protected:
  void SetUp() override {
    // Inputs 1, 2 and 3 start at 0x00, 0x00 and 0x01. The two "Coin A" groups are alternatives
    // over the same bits of input 1: both look at the low four bits of input 3 for 0x02, and the
    // 0x82 options count when it is not there, the 0x02 options when it is.
    cheattest::dips = {Def(1, 0x00), Def(2, 0x00), Def(3, 0x01),
                       Head("Coin A", 2),
                       Opt(1, 0x82, 0x30, 0x00, "1 coin 1 play"), Cond(3, 0x0F, 0x02),
                       Opt(1, 0x82, 0x30, 0x10, "1 coin 2 plays"), Cond(3, 0x0F, 0x02),
                       Head("Coin A", 2),
                       Opt(1, 0x02, 0x30, 0x00, "2 coins 1 play"), Cond(3, 0x0F, 0x02),
                       Opt(1, 0x02, 0x30, 0x10, "3 coins 1 play"), Cond(3, 0x0F, 0x02),
                       Head("Region", 3),
                       Opt(3, 0x01, 0x0F, 0x00, "Japan"), Opt(3, 0x01, 0x0F, 0x01, "USA"),
                       Opt(3, 0x01, 0x0F, 0x02, "Europe"), Opt(3, 0x01, 0x0F, 0x03, "Korea"),
                       Head(nullptr, 2),
                       Opt(2, 0x01, 0x02, 0x00, "Normal screen"), Opt(2, 0x01, 0x02, 0x02, "Invert screen"),
                       Head("Bonus", 2),
                       Opt(2, 0x01, 0x01, 0x00, "Off"), Opt(2, 0x42, 0x01, 0x01, "On, stop mode"), Cond(2, 0x40, 0x40)};
    // The DIP table is filled before the base fixture starts, and the player count is set before
    // BindInit builds the bindings.
    CheatBoard::SetUp();
    nEmuMaxPlayers = 2;
    ASSERT_EQ(BindInit(), 0);
    // Both dialogs refuse to open, with a result of 1, while this is 0.
    bGameLoaded = 1;
    bPaused = bUserPaused = 0;
    savedAutoPause_ = bAutoPause;
    bAutoPause = 1;
    std::filesystem::create_directories(kShots);
  }
  // A failed assertion can end a test with a dialog still open, so both are destroyed here before
  // the game and the base fixture go. The pause flags are globals and would otherwise carry over
  // into the next test.
  void TearDown() override {
    CheatDlgDestroy();
    DipDlgDestroy();
    bGameLoaded = 0;
    bPaused = bUserPaused = 0;
    bAutoPause = savedAutoPause_;
    CheatBoard::TearDown();
  }
  // This draws interface frames only. It hides the base fixture's Frames, which must be called by
  // its qualified name.
  void Frames(int n = 2) {
    for (int i = 0; i < n; ++i) window_.Frame(UiDrawDialogs);
  }
  // Without a renderer there is no picture to take, so the tests go on with their other checks. An
  // empty string from Screenshot means success.
  void Shot(const char* name) {
    if (!window_.Windowed()) return;
    EXPECT_EQ(window_.Screenshot(std::string(kShots) + "/" + name + ".png"), "");
  }
  // A click as a user makes it: the pointer over the control, the button
  // pressed, then released.
  void Click(const SettingsListBox& b) {
    // An empty box means the control was not drawn. The assertion leaves only this helper, and the
    // test itself carries on.
    ASSERT_FALSE(b.Empty());
    const float x = (b.x0 + b.x1) / 2, y = (b.y0 + b.y1) / 2;
    // Dear ImGui sees the mouse once a frame, so moving, pressing and releasing each need a frame
    // of their own. A press and release within one frame could be missed.
    for (const bool down : {false, true, false}) {
      window_.Mouse(x, y, down);
      Frames(1);
    }
    // The pointer leaves the control so that no hover highlight remains, and the extra frame
    // brings the recorded layout up to date with what the click changed.
    window_.Mouse(0, 0, false);
    Frames(1);
  }
  static std::vector<std::string> CheatRows() {
    std::vector<std::string> out;
    for (const CheatDlgRow& r : CheatDlgRows()) out.push_back(r.szName + "=" + r.szStatus);
    return out;
  }
  static std::vector<std::string> DipRows() {
    std::vector<std::string> out;
    for (const DipDlgRow& r : DipDlgRows()) out.push_back(r.szGroup + "=" + r.szSetting);
    return out;
  }
  // The constant held by the binding record is what the dialog edits. The game's own input byte
  // follows only at BindRefresh.
  static uint8_t DipByte(int input) { return pBindRecords[input].Const(); }

  static constexpr const char* kShots = ZV_UI_SHOT_DIR;
  // Declared before window_, so it is constructed first and destroyed last and spans the window's
  // whole life.
  zvtest::SystemAllocations system_;
  zvtest::ImGuiWindow window_{800, 600};
  int32_t savedAutoPause_ = 1;
};

using Rows = std::vector<std::string>;

// "Weapon" is the one with a default other than 0, so it is on from the start. "Program patch"
// changes two ROM bytes that read 0x90 and 0x91 before. "Lives" is the one that is written again
// and again while on, which bCheatContinuous shows.
constexpr const char* kCheats =
    "cheat \"Lives\"\n0 \"Off\"\n1 \"Infinite\", 0, 0xFF0010, 0x09\n"
    "cheat \"Weapon\"\ntype 2\ndefault 1\n0 \"Normal\"\n1 \"Laser\", 0, 0xFF0020, 1\n2 \"Spread\", 0, 0xFF0020, 2\n"
    "cheat \"Program patch\"\ntype 2\n0 \"Off\"\n1 \"On\", 0, 0x000010, 0x4E, 0, 0x000011, 0x71\n";

TEST_F(SettingsDialogs, CheatDialogCancelPutsBackThreeCheatsAndOkKeepsThem) {
  if (!window_.Windowed()) std::printf("drawn without a window: %s\n", window_.Why().c_str());
  CheatFile("cheatset", kCheats);
  ASSERT_EQ(CheatLoadGameFile(), 0);
  // Loading the file has already applied the default of "Weapon", so the state that Cancel must
  // return to is Laser, not Normal.
  ASSERT_EQ(Ram(0xFF0020), 1);
  ASSERT_EQ(DlgCheats(), 0);
  EXPECT_TRUE(CheatDlgIsOpen());
  EXPECT_FALSE(UiModalOpen()) << "the dialog is modeless";
  EXPECT_EQ(bPaused, 1);
  Frames();
  Shot("cheat_dialog_open");
  EXPECT_EQ(CheatRows(), (Rows{"Lives=Off", "Weapon=Laser", "Program patch=Off"}));

  CheatDlgSelectRow(1);
  EXPECT_EQ(CheatDlgChoices(), (Rows{"Weapon: Normal", "Weapon: Laser", "Weapon: Spread"}));
  EXPECT_EQ(CheatDlgChosen(), 1);
  // The argument is an index into the choices of the selected row, here "Spread", which writes 2
  // at 0xFF0020 without waiting for OK.
  CheatDlgChoose(2);
  EXPECT_EQ(Ram(0xFF0020), 2);
  CheatDlgSelectRow(0);
  EXPECT_EQ(CheatDlgChosen(), 0);
  CheatDlgChoose(1);
  CheatDlgSelectRow(2);
  CheatDlgChoose(1);
  EXPECT_EQ(Rom(0x10), 0x4E);
  Frames();
  Shot("cheat_dialog_changed");
  EXPECT_EQ(CheatRows(), (Rows{"Lives=Infinite", "Weapon=Spread", "Program patch=On"}));
  EXPECT_EQ(CheatDlgSelectedRow(), 2);
  // Qualified because this class's Frames only draws. CheatReapply then writes the continuous
  // cheats, which puts 0x09 at 0xFF0010.
  cheattest::CheatBoard::Frames(1);
  CheatReapply();
  EXPECT_EQ(Ram(0xFF0010), 0x09);

  CheatDlgCancel();
  Frames();
  EXPECT_FALSE(CheatDlgIsOpen());
  EXPECT_EQ(bPaused, 0);
  EXPECT_EQ(CheatRows(), (Rows{"Lives=Off", "Weapon=Laser", "Program patch=Off"}));
  EXPECT_EQ(Ram(0xFF0020), 1);
  EXPECT_EQ(Rom(0x10), 0x90);
  EXPECT_EQ(Rom(0x11), 0x91);
  EXPECT_EQ(bCheatContinuous, 0);
  // The byte is set by hand to show that "Lives" is really off: were it still active, CheatReapply
  // would turn the 0x02 back into 0x09.
  Ram(0xFF0010) = 0x02;
  CheatReapply();
  EXPECT_EQ(Ram(0xFF0010), 0x02);

  ASSERT_EQ(DlgCheats(), 0);
  CheatDlgSelectRow(0);
  CheatDlgChoose(1);
  CheatDlgOk();
  EXPECT_FALSE(CheatDlgIsOpen());
  EXPECT_EQ(CheatRows()[0], "Lives=Infinite");
  EXPECT_EQ(bCheatContinuous, 1);
}

TEST_F(SettingsDialogs, CheatDialogDefaultsAndThePause) {
  CheatFile("cheatset", kCheats);
  ASSERT_EQ(CheatLoadGameFile(), 0);
  bAutoPause = 0;
  ASSERT_EQ(DlgCheats(), 0);
  EXPECT_EQ(bPaused, 0) << "no automatic pause";
  CheatDlgSelectRow(1);
  CheatDlgChoose(0);
  CheatDlgSelectRow(0);
  CheatDlgChoose(1);
  CheatDlgDefaults();
  EXPECT_EQ(CheatRows(), (Rows{"Lives=Off", "Weapon=Laser", "Program patch=Off"}));
  // "Defaults" also drops the selection, so the choice list is empty until a row is selected
  // again.
  EXPECT_EQ(CheatDlgSelectedRow(), -1);
  EXPECT_TRUE(CheatDlgChoices().empty());
  Frames();
  CheatDlgCancel();

  // The user's own pause stays; a second opening replaces the first.
  bAutoPause = 1;
  // With the user's pause already set, closing the dialog must leave bPaused at 1 and not resume
  // the game.
  bPaused = bUserPaused = 1;
  ASSERT_EQ(DlgCheats(), 0);
  CheatDlgSelectRow(1);
  CheatDlgChoose(2);
  ASSERT_EQ(DlgCheats(), 0);
  EXPECT_EQ(CheatRows()[1], "Weapon=Laser") << "the replaced dialog was cancelled";
  Frames();
  CheatDlgCancel();
  EXPECT_EQ(bPaused, 1);

  bGameLoaded = 0;
  EXPECT_EQ(DlgCheats(), 1);
  EXPECT_FALSE(CheatDlgIsOpen());
}

TEST_F(SettingsDialogs, DipDialogChoicesReachTheGameAndCancelRestoresThem) {
  ASSERT_EQ(DlgDips(), 0);
  EXPECT_EQ(bPaused, 1);
  Frames();
  Shot("dip_dialog_open");
  // Five headings give four rows, because just one "Coin A" group meets its condition at a time.
  // Input 3 is 0x01 here, not 0x02, so the first one shows.
  EXPECT_EQ(DipRows(), (Rows{"Coin A=1 coin 1 play", "Region=USA", "=Normal screen", "Bonus=Off"}));

  DipDlgSelectRow(1);
  // The heading counts three options, so the fourth one in the table, "Korea", is not offered.
  EXPECT_EQ(DipDlgChoices(), (Rows{"Region: Japan", "Region: USA", "Region: Europe"}));
  EXPECT_EQ(DipDlgChosen(), 1);
  DipDlgChoose(2);
  EXPECT_EQ(DipByte(3), 0x02);
  // Europe makes input 3 equal 0x02, which switches "Coin A" to its second group. Input 1 is still
  // 0x00 and now reads "2 coins 1 play".
  EXPECT_EQ(DipRows(), (Rows{"Coin A=2 coins 1 play", "Region=Europe", "=Normal screen", "Bonus=Off"}));
  DipDlgSelectRow(2);
  EXPECT_EQ(DipDlgChoices(), (Rows{"Normal screen", "Invert screen"}));
  DipDlgChoose(1);
  DipDlgSelectRow(3);
  DipDlgChoose(1);
  // 0x01 from the option, 0x40 from its condition and 0x02 from "Invert screen" add up to 0x43:
  // choosing an option whose condition lies in the same byte sets that bit as well.
  EXPECT_EQ(DipByte(2), 0x43) << "the option's bit, its condition's bit and the screen bit";
  Frames();
  Shot("dip_dialog_changed");
  EXPECT_EQ(DipRows(), (Rows{"Coin A=2 coins 1 play", "Region=Europe", "=Invert screen", "Bonus=On, stop mode"}));
  // BindRefresh carries the constants from the binding records into the input bytes the game
  // reads.
  BindRefresh(1);
  EXPECT_EQ(cheattest::inputs[2], 0x43);
  EXPECT_EQ(cheattest::inputs[3], 0x02);

  DipDlgCancel();
  Frames();
  EXPECT_FALSE(DipDlgIsOpen());
  EXPECT_EQ(bPaused, 0);
  EXPECT_EQ(DipByte(2), 0x00);
  EXPECT_EQ(DipByte(3), 0x01);
  BindRefresh(1);
  EXPECT_EQ(cheattest::inputs[3], 0x01);

  ASSERT_EQ(DlgDips(), 0);
  DipDlgSelectRow(0);
  DipDlgChoose(1);
  DipDlgOk();
  EXPECT_EQ(DipByte(1), 0x10);
  ASSERT_EQ(DlgDips(), 0);
  DipDlgSelectRow(1);
  DipDlgChoose(0);
  // "Defaults" goes back to the table and not to the state at opening: input 1 was 0x10 when this
  // dialog opened and ends as 0x00.
  DipDlgDefaults();
  EXPECT_EQ(DipRows(), (Rows{"Coin A=1 coin 1 play", "Region=USA", "=Normal screen", "Bonus=Off"}));
  EXPECT_TRUE(DipDlgChoices().empty());
  DipDlgOk();
  EXPECT_EQ(DipByte(1), 0x00);

  bGameLoaded = 0;
  EXPECT_EQ(DlgDips(), 1);
}

TEST_F(SettingsDialogs, BothDialogsTogetherOnScreen) {
  CheatFile("cheatset", kCheats);
  ASSERT_EQ(CheatLoadGameFile(), 0);
  ASSERT_EQ(DlgCheats(), 0);
  ASSERT_EQ(DlgDips(), 0);
  CheatDlgSelectRow(1);
  DipDlgSelectRow(1);
  Frames(3);
  Shot("settings_dialogs_both");
  // A game that stops under the dialogs closes them without touching the
  // next game's settings.
  bGameLoaded = 0;
  Frames();
  EXPECT_FALSE(CheatDlgIsOpen());
  EXPECT_FALSE(DipDlgIsOpen());
}

TEST_F(SettingsDialogs, ClicksOnTheControls) {
  CheatFile("cheatset", kCheats);
  ASSERT_EQ(CheatLoadGameFile(), 0);
  ASSERT_EQ(DlgDips(), 0);
  // A layout exists only once the dialog has been drawn, so frames come before the first lookup.
  // The dialog is found by its window title.
  Frames();
  const char* dip = "Edit DIPswitch settings";
  ASSERT_EQ(SettingsListLastLayout(dip).rows.size(), 4u);
  // The layout is fetched anew for each click, since the frames drawn by the previous click may
  // have moved or removed controls.
  Click(SettingsListLastLayout(dip).rows[1]);
  EXPECT_EQ(DipDlgSelectedRow(), 1);
  EXPECT_EQ(DipDlgChosen(), 1);
  Click(SettingsListLastLayout(dip).combo);
  // The choices have boxes only while the drop-down is open, and the list is empty again after one
  // is clicked.
  ASSERT_EQ(SettingsListLastLayout(dip).choices.size(), 3u) << "the drop-down is open";
  Shot("dip_dialog_dropdown");
  Click(SettingsListLastLayout(dip).choices[2]);
  EXPECT_EQ(DipByte(3), 0x02);
  EXPECT_TRUE(SettingsListLastLayout(dip).choices.empty());
  Click(SettingsListLastLayout(dip).cancel);
  EXPECT_FALSE(DipDlgIsOpen());
  EXPECT_EQ(DipByte(3), 0x01);

  ASSERT_EQ(DlgCheats(), 0);
  Frames();
  const char* cheats = "Edit cheat settings";
  Click(SettingsListLastLayout(cheats).rows[1]);
  Click(SettingsListLastLayout(cheats).combo);
  ASSERT_EQ(SettingsListLastLayout(cheats).choices.size(), 3u);
  Click(SettingsListLastLayout(cheats).choices[2]);
  EXPECT_EQ(Ram(0xFF0020), 2);
  Click(SettingsListLastLayout(cheats).defaults);
  EXPECT_EQ(Ram(0xFF0020), 1);
  // The row has to be clicked again because "Defaults" cleared the selection.
  Click(SettingsListLastLayout(cheats).rows[0]);
  Click(SettingsListLastLayout(cheats).combo);
  Click(SettingsListLastLayout(cheats).choices[1]);
  Click(SettingsListLastLayout(cheats).ok);
  EXPECT_FALSE(CheatDlgIsOpen());
  EXPECT_EQ(bPaused, 0);
  EXPECT_EQ(CheatRows(), (Rows{"Lives=Infinite", "Weapon=Laser", "Program patch=Off"}));
}

}  // namespace
