// "Map Game Inputs" and its three editors through their actions, with a fake
// input state: the rows and their texts, Delete, applying a device or a
// preset (and making it the default), the pause, the key capture driven poll
// by poll, the constant editor and the custom-macro dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bind_fixture.h"
#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/key_capture.h"
#include "interface/shell/map_inputs.h"
#include "interface/shell/shell_fixture.h"

namespace {

using namespace bindtest;

// The first active control as the input layer reports it: keys held, then
// axis directions more than 0x4000 away from where they rested.
int rest[4][8] = {};
// Stands in for the input layer's search. A non-zero rebase takes the present axis positions as
// the resting ones before looking. Held codes win over axes, and -1 means that nothing is active.
// With axis 0 of joystick 0 resting at 0, a position of 0x5000 gives 0x4001, while exactly 0x4000
// is not yet enough.
int FirstActive(int rebase) {
  if (rebase) std::memcpy(rest, in->axis, sizeof rest);
  if (!in->held.empty()) return in->held.front();
  for (int j = 0; j < 4; ++j) {
    for (int a = 0; a < 8; ++a) {
      const int d = in->axis[j][a] - rest[j][a];
      if (d < -0x4000) return 0x4000 | j << 8 | a * 2;
      if (d > 0x4000) return 0x4000 | j << 8 | (a * 2 + 1);
    }
  }
  return -1;
}

// Opens the dialog on a small fake game for each test. Tests address inputs by record number,
// which is the position in the list given to Use; the macro's record follows at nBindInputs.
class MapInputs : public BindFixture {
 protected:
  zvshell::HomeScope home;
  void SetUp() override {
    BindFixture::SetUp();
    // Has to come after the base SetUp, which prepares the fixture this hook is placed in.
    ops_.pInpFirstActive = FirstActive;
    bGameLoaded = 1;
    bPaused = bUserPaused = 0;
    bAutoPause = 0;
    // rest is a global, so positions taken in an earlier test would otherwise carry over.
    std::memset(rest, 0, sizeof rest);
    // Input n writes bytes[n]. The three punches at the end are what the built-in macro "P1 3×
    // Punch" presses together.
    Use({{"P1 Coin", EmuInputDigital, &bytes[0], "p1 coin"},
         {"P1 Up", EmuInputDigital, &bytes[1], "p1 up"},
         {"P1 Paddle", EmuInputAnalog, &bytes[2], "p1 x-axis"},
         {"P1 Pedal", EmuInputAnalog, &bytes[3], "p1 x-axis-lo"},
         {"Dip A", EmuInputDip, &bytes[4], "dip"},
         {"P2 Up", EmuInputDigital, &bytes[5], "p2 up"},
         {"P2 Fire 1", EmuInputDigital, &bytes[6], "p2 fire 1"},
         {"P2 Paddle", EmuInputAnalog, &bytes[7], "p2 x-axis"},
         {"P1 Low Punch", EmuInputDigital, &bytes[8], "p1 fire 1"},
         {"P1 Mid Punch", EmuInputDigital, &bytes[9], "p1 fire 2"},
         {"P1 High Punch", EmuInputDigital, &bytes[10], "p1 fire 3"}});
    // Set before the dialog opens, because the rows take their texts from the records at that
    // point.
    Rec(4).nKind = BindConstant, Rec(4).SetConst(0x1F);
    ASSERT_EQ(DlgMapInputs(), 0);
  }
  void TearDown() override {
    DlgMapInputsClose();
    bGameLoaded = 0;
    bPaused = bUserPaused = 0;
    BindFixture::TearDown();
  }
  void Select(uint32_t record) {
    // Clears the other rows as well, so exactly the one record is selected.
    for (MapInputsRow& r : MapInputsDlg.rows) r.bSelected = r.nRecord == record;
  }
  const MapInputsRow& Row(uint32_t record) {
    for (const MapInputsRow& r : MapInputsDlg.rows) {
      if (r.nRecord == record) return r;
    }
    // An unknown record gives an empty row, so that an expectation fails instead of the test
    // reading past the rows. It is static because a reference to it is returned.
    static MapInputsRow none;
    return none;
  }
  void Polls(int n) {
    // Stops as soon as the capture closes, so no poll reaches a closed window.
    for (int i = 0; i < n && PressKeyDlg.bOpen; ++i) DlgPressKeyPoll();
  }
};

TEST_F(MapInputs, RowsShowEveryInputThenTheMacrosWithTheirState) {
  ASSERT_EQ(MapInputsDlg.rows.size(), nBindInputs + 1);  // one built-in macro
  EXPECT_EQ(MapInputsDlg.rows.back().szInput, "P1 3\xD7 Punch");
  EXPECT_EQ(Row(4).szMapped, "00011111");
  EXPECT_EQ(MapInputsDlg.players.size(), 4u);
  EXPECT_EQ(MapInputsDlg.devices.size(), 8u);
  // No player is chosen yet, and device, mode and buttons depend on that choice.
  EXPECT_FALSE(MapInputsDlg.bDeviceEnabled || MapInputsDlg.bModeEnabled || MapInputsDlg.bButtonsEnabled);
  EXPECT_EQ(DlgMapInputsRowColour(4), 0xD7EFFF);
  EXPECT_EQ(DlgMapInputsRowColour(nBindInputs), 0xEFEFFF);
  EXPECT_EQ(DlgMapInputsRowColour(0), -1);

  Rec(1).nKind = BindSwitch, Rec(1).nCode = 0x2C;
  // A changed record shows in its row only after the list is filled again.
  DlgMapInputsList(0);
  EXPECT_EQ(Row(1).szMapped, "Z");
  input_.held = {0x2C};
  // The order matters: BindRefresh works out the input values from the held keys, and
  // DlgMapInputsRefresh then turns those values into the state texts.
  BindRefresh(1);
  DlgMapInputsRefresh();
  EXPECT_EQ(Row(1).szState, "ON");
  EXPECT_EQ(Row(0).szState, "");
  EXPECT_EQ(Row(4).szState, "0x1F");
  input_.held.clear();
  BindRefresh(1);
  DlgMapInputsRefresh();
  EXPECT_EQ(Row(1).szState, "");
}

TEST_F(MapInputs, DeleteKeepsDipRowsAndUnmapsMacroKeys) {
  Rec(0).nKind = BindSwitch, Rec(0).nCode = 0x06;
  // 0x38 is Left Alt, so this macro key alone sets bBindAltMapped. Deleting it must work the flag
  // out again, or Alt would still count as mapped.
  Macro(0).bKeySet = 1, Macro(0).nKey = 0x38;
  BindFindAltMapped();
  ASSERT_EQ(bBindAltMapped, 1);
  for (MapInputsRow& r : MapInputsDlg.rows) r.bSelected = r.nRecord == 0 || r.nRecord == 4 || r.nRecord == nBindInputs;
  DlgMapInputsDeleteSelected();
  EXPECT_EQ(Rec(0).nKind, BindUndefined);
  EXPECT_EQ(Rec(4).nKind, BindConstant);
  EXPECT_EQ(Rec(4).Const(), 0x1F);
  EXPECT_EQ(Macro(0).bKeySet, 0);
  EXPECT_EQ(bBindAltMapped, 0);
  EXPECT_EQ(Row(4).szMapped, "00011111");
  EXPECT_EQ(Row(0).szMapped, "");
  // Clearing reports 1 when it refuses: for a DIP row, which must keep its setting, and for a
  // number beyond the records.
  EXPECT_EQ(DlgMapInputsClear(4), 1);
  EXPECT_EQ(DlgMapInputsClear(999), 1);
}

TEST_F(MapInputs, UsePresetAndMakeDefaultForOnePlayer) {
  const BindRecord p1Up = Rec(1);
  DlgMapInputsPlayerChanged(1);
  EXPECT_EQ(MapInputsDlg.nDevice, 1);  // player 2's default: Joystick 0
  EXPECT_TRUE(MapInputsDlg.bDeviceEnabled && MapInputsDlg.bModeEnabled && MapInputsDlg.bButtonsEnabled);
  DlgMapInputsDeviceChanged(2);
  EXPECT_EQ(MapInputsDlg.modes, (std::vector<std::string>{"Absolute", "Auto-center", "Normal"}));
  // A new device drops the chosen mode, and the buttons stay disabled until one is picked again.
  EXPECT_EQ(MapInputsDlg.nMode, -1);
  EXPECT_FALSE(MapInputsDlg.bButtonsEnabled);
  DlgMapInputsModeChanged(2);
  EXPECT_TRUE(MapInputsDlg.bButtonsEnabled);
  // With 0 the preset is only applied: player 2's records change, player 1's do not, and the
  // stored default stays at 1. Device 2 is joystick 1, hence 0x4102 (axis 1 negative) and 0x4180
  // (button 0).
  ASSERT_EQ(DlgMapInputsApply(0), 0);
  EXPECT_STREQ(BindDescribe(Rec(5)), "switch 0x4102");
  EXPECT_STREQ(BindDescribe(Rec(6)), "switch 0x4180");
  EXPECT_STREQ(BindDescribe(Rec(7)), "joyslider 1 0 speed 0x700 center 0");
  EXPECT_EQ(std::memcmp(&Rec(1), &p1Up, sizeof p1Up), 0);
  EXPECT_EQ(nPlayerDefaultControls[1], 1);
  EXPECT_EQ(MapInputsDlg.nPlayer, -1);
  EXPECT_FALSE(MapInputsDlg.bDeviceEnabled || MapInputsDlg.bButtonsEnabled);

  DlgMapInputsPlayerChanged(1);
  DlgMapInputsDeviceChanged(2);
  DlgMapInputsModeChanged(2);
  ASSERT_EQ(DlgMapInputsApply(1), 0);
  // The default is packed with the device in the low four bits and the mode above them: 2 | 2 << 4
  // is 0x22.
  EXPECT_EQ(nPlayerDefaultControls[1], 2 | 2 << 4);
  EXPECT_STREQ(szPlayerDefaultIni[1], "def\\");
  // The stored default comes back as the selections.
  DlgMapInputsPlayerChanged(1);
  EXPECT_EQ(MapInputsDlg.nDevice, 2);
  EXPECT_EQ(MapInputsDlg.nMode, 2);
  // Keyboard and arcade entries lack "Absolute": the selection is one lower.
  nPlayerDefaultControls[0] = 0 | 2 << 4;
  DlgMapInputsFillModes(0, 0);
  EXPECT_EQ(MapInputsDlg.modes, (std::vector<std::string>{"Auto-center", "Normal"}));
  EXPECT_EQ(MapInputsDlg.nMode, 1);
  // The HotRod entries have the mode list too, so that applying them works.
  DlgMapInputsPlayerChanged(0);
  DlgMapInputsDeviceChanged(6);
  EXPECT_TRUE(MapInputsDlg.bModeEnabled);
  EXPECT_EQ(MapInputsDlg.modes.size(), 2u);
  DlgMapInputsModeChanged(1);
  ASSERT_EQ(DlgMapInputsApply(1), 0);
  // Selection 1 in the two-entry list is stored as mode 2, because stored modes count in the full
  // list that includes "Absolute".
  EXPECT_EQ(nPlayerDefaultControls[0], 6 | 2 << 4);
  // Incomplete selections do nothing.
  DlgMapInputsPlayerChanged(-1);
  EXPECT_EQ(DlgMapInputsApply(1), 1);
}

TEST_F(MapInputs, PresetFilesAreListedAndApplyToTheirPlayer) {
  // The file binds inputs of both players, which lets the test see that only the chosen player's
  // line is used. It must exist before the combos are filled.
  zvshell::WriteFile(home.Path("def/pad.ini"), "version 0x20921\ninput \"P1 Up\" switch 0x11\ninput \"P2 Up\" switch 0x22\n");
  DlgMapInputsFillCombos();
  ASSERT_EQ(MapInputsDlg.devices.size(), 9u);
  EXPECT_EQ(MapInputsDlg.devices[8], "pad");
  DlgMapInputsPlayerChanged(1);
  DlgMapInputsDeviceChanged(8);
  // A preset file already says how everything is bound, so it needs no mode.
  EXPECT_TRUE(MapInputsDlg.bButtonsEnabled);
  EXPECT_FALSE(MapInputsDlg.bModeEnabled);
  ASSERT_EQ(DlgMapInputsApply(1), 0);
  EXPECT_STREQ(BindDescribe(Rec(5)), "switch 0x22");
  EXPECT_NE(std::string(BindDescribe(Rec(1))), "switch 0x11");
  // Device value 15 stands for a preset file, and the name beside it says which one. Choosing the
  // player again finds entry 8 from the two.
  EXPECT_EQ(nPlayerDefaultControls[1], 15);
  EXPECT_STREQ(szPlayerDefaultIni[1], "def\\pad.ini");
  DlgMapInputsPlayerChanged(1);
  EXPECT_EQ(MapInputsDlg.nDevice, 8);
}

TEST_F(MapInputs, AutoPauseHoldsTheGameUntilClosedUnlessTheUserPaused) {
  // SetUp opened the dialog with auto-pause off, so it has to be reopened for the setting to act.
  DlgMapInputsClose();
  bAutoPause = 1;
  ASSERT_EQ(DlgMapInputs(), 0);
  EXPECT_EQ(bPaused, 1);
  DlgMapInputsClose();
  EXPECT_EQ(bPaused, 0);
  // A pause the user made himself must outlast the dialog.
  bPaused = bUserPaused = 1;
  DlgMapInputs();
  DlgMapInputsClose();
  EXPECT_EQ(bPaused, 1);
  bGameLoaded = 0;
  EXPECT_EQ(DlgMapInputs(), 1);
  EXPECT_FALSE(MapInputsDlg.bOpen);
}

TEST_F(MapInputs, AHeldKeyIsNamedFromPoll64AndCapturedOnlyAfterRelease) {
  Select(1);
  // The key is already down when the capture opens, as when a key was used to open it. It must not
  // be taken as the answer.
  input_.held = {0x2A};
  ASSERT_EQ(DlgMapInputsEdit(), 0);
  ASSERT_TRUE(PressKeyDlg.bOpen);
  EXPECT_EQ(PressKeyDlg.szTitle, "Press a key for P1 Up");
  std::vector<int> named;
  for (int poll = 1; poll <= 100; ++poll) {
    const std::string before = PressKeyDlg.szText;
    DlgPressKeyPoll();
    if (PressKeyDlg.szText != before) named.push_back(poll);
  }
  // The text changes exactly once in 100 polls, at the 64th, so a key let go earlier is never
  // mentioned.
  EXPECT_EQ(named, (std::vector<int>{64}));
  EXPECT_EQ(PressKeyDlg.szText, "Waiting for Left Shift to be released...");
  EXPECT_EQ(PressKeyDlg.nState, 1);
  input_.held.clear();
  DlgPressKeyPoll();
  // State 2 is reached only with everything released; from here on a press counts.
  EXPECT_EQ(PressKeyDlg.nState, 2);
  // A button is taken on its release; the row then shows its name.
  input_.held = {0x4083};
  DlgPressKeyPoll();
  EXPECT_EQ(PressKeyDlg.szText, "Joy 0 Button 3");
  // Holding the button keeps the window open, however many polls pass.
  Polls(5);
  EXPECT_TRUE(PressKeyDlg.bOpen);
  input_.held.clear();
  DlgPressKeyPoll();
  EXPECT_FALSE(PressKeyDlg.bOpen);
  EXPECT_STREQ(BindDescribe(Rec(1)), "switch 0x4083");
  EXPECT_EQ(Row(1).szMapped, "Joy 0 Button 3");
  // Polls do nothing while the window is not the active one.
  DlgMapInputsEdit();
  PressKeyDlg.bActive = false;
  EXPECT_EQ(DlgPressKeyPoll(), 1);
  // A poll in an inactive window is not counted either.
  EXPECT_EQ(PressKeyDlg.nSteps, 0u);
  DlgPressKeyClose();
}

TEST_F(MapInputs, AStickIsTakenAfterThreeSteadyPollsAndNamedByItsInput) {
  struct Case {
    uint32_t row;
    const char* want;
  } cases[] = {{2, "joyaxis 0 0"}, {3, "joyaxis-pos 0 0"}, {1, "switch 0x4001"}};
  for (const Case& c : cases) {
    // The previous case left the stick pushed, and the next capture must begin with nothing held.
    std::memset(input_.axis, 0, sizeof input_.axis);
    Select(c.row);
    DlgMapInputsEdit();
    DlgPressKeyPoll();  // nothing held: waiting
    // Pushed right, still moving for two polls, then steady.
    const int path[] = {0x5000, 0x8000, 0xC000, 0xC080, 0xC100, 0xC100};
    int polls = 0;
    for (int v : path) {
      if (!PressKeyDlg.bOpen) break;
      input_.axis[0][0] = v;
      DlgPressKeyPoll();
      ++polls;
    }
    EXPECT_FALSE(PressKeyDlg.bOpen) << c.row;
    if (c.row != 1) {
      // The steps between polls are 0x3000, 0x4000, 0x80, 0x80 and 0. The last three count as
      // steady, so the stick is taken on poll 6. For the digital row the number of polls is left
      // open.
      EXPECT_EQ(polls, 6) << c.row;
    }
    EXPECT_STREQ(BindDescribe(Rec(c.row)), c.want) << c.row;
  }
  // DIP rows keep their setting.
  nCaptureRow = 4;
  // Opened directly through nCaptureRow, because editing a DIP row from the list leads to the
  // constant editor instead.
  DlgPressKey();
  DlgPressKeyAssign(0x30);
  EXPECT_EQ(Rec(4).Const(), 0x1F);
  DlgPressKeyClose();
}

TEST_F(MapInputs, PushMakesTheGameSeeTheInputAndReleaseRestoresIt) {
  Rec(0).nKind = BindSwitch, Rec(0).nCode = 0x06;
  Select(0);
  DlgMapInputsEdit();
  // Only sets the flag; the next poll acts on it and swaps the binding for a constant 1.
  PressKeyDlg.bPushDown = true;
  DlgPressKeyPoll();
  EXPECT_EQ(Rec(0).nKind, BindConstant);
  BindRefresh(1);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(Row(0).szMapped, "constant 0x01");
  PressKeyDlg.bPushDown = false;
  DlgPressKeyPoll();
  EXPECT_STREQ(BindDescribe(Rec(0)), "switch 0x06");
  // Closing while held restores the binding too.
  PressKeyDlg.bPushDown = true;
  DlgPressKeyPoll();
  // No poll sees the release here, so closing itself has to put the switch back, or the input
  // would stay pressed.
  DlgPressKeyClose();
  EXPECT_STREQ(BindDescribe(Rec(0)), "switch 0x06");
  // A macro row gets its key.
  Select(nBindInputs);
  DlgMapInputsEdit();
  EXPECT_EQ(PressKeyDlg.szTitle, "Press a key for P1 3\xD7 Punch");
  // On a macro row the code goes into nKey and sets bKeySet.
  DlgPressKeyAssign(0x1E);
  DlgPressKeyClose();
  EXPECT_EQ(Macro(0).bKeySet, 1);
  EXPECT_EQ(Macro(0).nKey, 0x1E);
  EXPECT_EQ(Row(nBindInputs).szMapped, "A");
  // A row outside the records captures nothing.
  nCaptureRow = 500;
  // With no such record the capture never leaves state 0, and assigning is refused with 1.
  DlgPressKey();
  EXPECT_EQ(PressKeyDlg.nState, 0);
  EXPECT_EQ(DlgPressKeyAssign(0x10), 1);
  DlgPressKeyClose();
}

TEST_F(MapInputs, EditConstantShowsHexAndTypingSetsItLive) {
  Select(4);
  DlgMapInputsEdit();
  ASSERT_TRUE(EditConstantDlg.bOpen);
  EXPECT_FALSE(PressKeyDlg.bOpen);
  EXPECT_EQ(EditConstantDlg.szTitle, "Edit Dip A");
  // The field is filled in hex without a prefix, and filling it must not change the value.
  EXPECT_STREQ(EditConstantDlg.szEdit, "1f");
  EXPECT_EQ(Rec(4).Const(), 0x1F);
  // Each edit is read as hex and written to the record at once, without an OK: "20" gives 0x20,
  // shown as 00100000. A leading "0x" is accepted too.
  DlgEditConstantChanged("20");
  EXPECT_EQ(Rec(4).Const(), 0x20);
  EXPECT_EQ(Row(4).szMapped, "00100000");
  DlgEditConstantChanged("0x41");
  EXPECT_EQ(Rec(4).Const(), 0x41);
  DlgEditConstantClose();
  // Not an input row: edits are ignored.
  nCaptureRow = nBindInputs;
  DlgEditConstant();
  DlgEditConstantChanged("7");
  EXPECT_EQ(Macro(0).nKind, BindMacro);
  DlgEditConstantClose();
}

TEST_F(MapInputs, CustomMacroOkTakesNameAndInputsCancelNothing) {
  BindRecord& m = Macro(0);
  // The kind decides which editor opens: a custom macro gets the macro dialog, a built-in one the
  // key capture.
  m.nKind = BindCustomMacro;
  DlgMapInputsList(0);
  Select(nBindInputs);
  DlgMapInputsEdit();
  ASSERT_TRUE(MacroDlg.bOpen);
  EXPECT_EQ(MacroDlg.entries.size(), nBindInputs + 1);
  // Entry 0 means no input, so an entry is the input number plus one: input 8 is entry 9, and the
  // paddle, input 2, is entry 3.
  EXPECT_EQ(MacroDlg.nSel[0], 9);  // P1 Low Punch
  EXPECT_EQ(DlgMacroValueControl(0), MacroValueControl::CheckBox);
  MacroDlg.nSel[1] = 3;  // P1 Paddle
  // The value control follows the chosen input: a check box for a digital one, a number field for
  // an analog one, nothing for entry 0.
  EXPECT_EQ(DlgMacroValueControl(1), MacroValueControl::Edit);
  MacroDlg.nSel[2] = 0;
  EXPECT_EQ(DlgMacroValueControl(2), MacroValueControl::None);
  // 15 characters and the terminating zero make the 16 bytes.
  std::memcpy(MacroDlg.szName, "Super combo 123", 16);
  const uint8_t paddleValue = m.nValues[1];
  DlgMacroOk();
  EXPECT_FALSE(MacroDlg.bOpen);
  EXPECT_STREQ(m.szName, "Super combo 123");
  EXPECT_EQ(m.nKind, BindCustomMacro);
  EXPECT_EQ(m.pInputs[0], &bytes[8]);
  EXPECT_EQ(m.nValues[0], 1);
  EXPECT_EQ(m.nInputIndex[1], 2);
  EXPECT_EQ(m.pInputs[1], &bytes[2]);
  // Giving the slot another input leaves its value alone; only an emptied slot has its value set
  // to 0.
  EXPECT_EQ(m.nValues[1], paddleValue);
  EXPECT_EQ(m.pInputs[2], nullptr);
  EXPECT_EQ(m.nValues[2], 0);
  DlgMacro(nBindInputs);
  MacroDlg.nSel[0] = 0;
  DlgMacroCancel();
  // The slot was emptied in the dialog only, so after Cancel the record still points at the punch.
  EXPECT_EQ(m.pInputs[0], &bytes[8]);
}

}  // namespace
