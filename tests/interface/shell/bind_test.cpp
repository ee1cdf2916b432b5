// The bindings through a fake input state: a test driver's input list, keys
// held, joystick axes and the keyboard permission.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bind_fixture.h"
#include "core/emu.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_defaults.h"
#include "support/test_drivers.h"

namespace {

using namespace bindtest;
// Checks what the bindings do once they are records. BindInit and BindApplyDefaults fill the
// records, BindSliders moves the sliders by one step, and BindRefresh turns the input state into
// values and, when its argument is 1, stores them in the driver's bytes. The tests set keys, axes
// and focus in input_, run these calls and look at bytes or at the records. The later tests cover
// which keys, buttons and axes the defaults choose for a player's device and the game's buttons.
class Bind : public BindFixture {};

// A fighting game's player 1: the six punch and kick inputs.
std::vector<EmuInputInfo> Fighter() {
  // Tests rely on this order: the punches are records 1 to 3, the kicks 4 to 6, and the dip switch
  // is record and byte 7.
  return {{"P1 Up", EmuInputDigital, &bytes[0], "p1 up"},
          {"P1 Low Punch", EmuInputDigital, &bytes[1], "p1 fire 1"},
          {"P1 Mid Punch", EmuInputDigital, &bytes[2], "p1 fire 2"},
          {"P1 High Punch", EmuInputDigital, &bytes[3], "p1 fire 3"},
          {"P1 Low Kick", EmuInputDigital, &bytes[4], "p1 fire 4"},
          {"P1 Mid Kick", EmuInputDigital, &bytes[5], "p1 fire 5"},
          {"P1 High Kick", EmuInputDigital, &bytes[6], "p1 fire 6"},
          {"Dip A", EmuInputDip, &bytes[7], "dip"}};
}

TEST_F(Bind, EachKindGivesItsValue) {
  Use({{"P1 Fire 1", EmuInputDigital, &bytes[0], "p1 fire 1"},
       {"P1 Paddle", EmuInputAnalog, &bytes[1], "p1 x-axis"},
       {"P1 Axis", EmuInputAnalog, &bytes[2], "p1 y-axis"},
       {"P1 Neg", EmuInputAnalog, &bytes[3], "p1 z-axis"},
       {"P1 Pos", EmuInputAnalog, &bytes[4], "p1 z-axis"},
       {"Const", EmuInputConstant, &bytes[5], "const"},
       {"Nothing", EmuInputDigital, &bytes[6], ""}});
  Rec(0).nKind = BindSwitch, Rec(0).nCode = 0x2C;
  Rec(1).nKind = BindSwitch, Rec(1).nCode = 0x2D;
  Rec(2).nKind = BindJoyAxis, Rec(2).SetJoyAxis(1, 3);
  Rec(3).nKind = BindJoyAxisNeg, Rec(3).SetJoyAxis(1, 3);
  Rec(4).nKind = BindJoyAxisPos, Rec(4).SetJoyAxis(1, 3);
  Rec(5).SetConst(0x5A);
  struct Case { std::vector<int> held; int axis; uint8_t want[7]; };
  // A switch on an analog input gives 0x01 or 0xFF instead of 0 or 1. A full axis fits 128 + axis
  // / 512 kept within 1 to 255, so 0x8000 gives 128 + 64 = 192. A half axis fits its deflection /
  // 256, at most 255: 0x8000 gives 128 on the positive side and 0 on the negative.
  const Case cases[] = {
      {{}, 0, {0, 0x01, 128, 0, 0, 0x5A, 0}},
      {{0x2C, 0x2D}, -0x10000, {1, 0xFF, 1, 255, 0, 0x5A, 0}},
      {{0x2D}, 0x10000, {0, 0xFF, 255, 0, 255, 0x5A, 0}},
      {{}, 0x8000, {0, 0x01, 192, 0, 128, 0x5A, 0}}};
  for (const Case& c : cases) {
    input_.held = c.held;
    input_.axis[1][3] = c.axis;
    BindRefresh(1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bytes[i], c.want[i]) << "input " << i << " axis " << c.axis;
  }
}

TEST_F(Bind, WithoutTheKeyboardOnlyJoystickButtonsRead) {
  Use({{"P1 Fire 1", EmuInputDigital, &bytes[0], "p1 fire 1"},
       {"P1 Fire 2", EmuInputDigital, &bytes[1], "p1 fire 2"},
       {"P1 Axis", EmuInputAnalog, &bytes[2], "p1 x-axis"},
       {"P1 Neg", EmuInputAnalog, &bytes[3], "p1 x-axis"},
       {"P1 Pos", EmuInputAnalog, &bytes[4], "p1 x-axis"}});
  Rec(0).nKind = BindSwitch, Rec(0).nCode = 0x2C;
  Rec(1).nKind = BindSwitch, Rec(1).nCode = 0x4080;
  Rec(2).nKind = BindJoyAxis, Rec(2).SetJoyAxis(0, 0);
  Rec(3).nKind = BindJoyAxisNeg, Rec(3).SetJoyAxis(0, 0);
  Rec(4).nKind = BindJoyAxisPos, Rec(4).SetJoyAxis(0, 0);
  input_.held = {0x2C, 0x4080};
  input_.focus = false;
  for (int a : {-0x10000, 0x10000}) {
    input_.axis[0][0] = a;
    BindRefresh(1);
    // Without focus the key reads as released and the axes as at rest, 128 for a full axis and 0
    // for a half, whichever way the stick is pushed. Only the code 0x4080, a joystick button, gets
    // through.
    const uint8_t want[5] = {0, 1, 128, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bytes[i], want[i]) << i;
  }
  // Keys and axis are unchanged from the pass before, so the new values come from the focus alone.
  input_.focus = true;
  BindRefresh(1);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[4], 255);
}

TEST_F(Bind, SlidersMoveCentreAndStayInRange) {
  Use({{"P1 Dial", EmuInputAnalog, &bytes[0], "p1 x-axis"},
       {"P1 Wheel", EmuInputAnalog, &bytes[1], "p1 y-axis"}});
  BindRecord& keys = Rec(0);
  keys.nKind = BindSlider, keys.nCode = 0xCB, keys.nCode2 = 0xCD;
  keys.nSpeed = 0xE00, keys.nCentre = 10, keys.nPos = 0x9000;
  BindRecord& joy = Rec(1);
  joy.nKind = BindJoySlider, joy.SetJoyAxis(0, 1);
  joy.nSpeed = 0x700, joy.nCentre = 0, joy.nPos = 0x8000;

  BindRefresh(1);  // the sliders read under the latest pass's permission
  input_.held = {0xCB, 0xCD};  // both held: no step, still centres
  BindSliders();
  // A centre of 10 takes away a tenth of the distance from 0x8000 at each step: 0x1000 shrinks to
  // 0xE66, which puts the slider at 0x8E66.
  EXPECT_EQ(keys.nPos, (0x1000 * 9) / 10 + 0x8000);
  input_.held = {0xCD};
  BindSliders();
  // Centring comes first and the key's step is added after it: 0xE66 shrinks to 0xCF5, and adding
  // 0xE00 gives 0x9AF5.
  EXPECT_EQ(keys.nPos, (0xE66 * 9) / 10 + 0x8000 + 0xE00);

  input_.axis[0][1] = 0x10000;
  for (int i = 0; i < 40; ++i) BindSliders();
  // Forty steps are enough to reach the end, where the position stops rather than wrapping round.
  // With a centre of 0 nothing pulls this slider back.
  EXPECT_EQ(joy.nPos, 0xFF00);
  input_.axis[0][1] = -0x10000;
  input_.held = {0xCB};
  for (int i = 0; i < 80; ++i) BindSliders();
  EXPECT_EQ(joy.nPos, 0x100);
  EXPECT_GE(keys.nPos, 0x100);
  BindRefresh(1);
  // The byte is the high byte of the position, so the limits 0x100 and 0xFF00 give 1 and 255, the
  // same range as a full axis.
  EXPECT_EQ(bytes[1], 1);
  EXPECT_GE(bytes[0], 1);
}

TEST_F(Bind, HeldMacroOverridesKeysAndPausedStepsWriteNothing) {
  Use(Fighter(), 1);
  // The six fire inputs yield two built-in macros, one for the punches and one for the kicks.
  ASSERT_EQ(nBindMacros, 2u);
  EXPECT_EQ(bBindFightMacros, 1);
  EXPECT_EQ(nBindP1FireButtons, 6u);
  // The multiplication sign is the single byte 0xD7. The space after it ends the hexadecimal
  // escape, which would otherwise go on through any hex digits that follow.
  EXPECT_STREQ(Macro(0).szName, "P1 3\xD7 Punch");
  EXPECT_STREQ(Macro(1).szName, "P1 3\xD7 Kick");
  BindApplyDefaults();
  input_.held = {0x21};  // F: three punches, their own keys released
  BindRefresh(1);
  const uint8_t want[7] = {0, 1, 1, 1, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bytes[i], want[i]) << i;

  // 0x77 is a value that no binding here produces, so any write would show. The keys held next are
  // those of the kick macro and of P1 Up, so both a macro and a plain input have something to
  // write.
  std::memset(bytes, 0x77, 8);
  input_.held = {0x2F, 0xC8};
  BindRefresh(0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], 0x77) << i;
  EXPECT_EQ(Rec(0).nValue, 1);  // computed all the same
}

TEST_F(Bind, NullInputByteIsNeverWritten) {
  Use({{"P1 Fire 1", EmuInputDigital, nullptr, "p1 fire 1"}});
  EXPECT_EQ(Rec(0).pVal, nullptr);
  BindApplyDefaults();
  input_.held = {0x2C};
  BindRefresh(1);  // would crash on a write
  // An input without a byte isn't even computed: its value stays 0 while the key is held.
  EXPECT_EQ(Rec(0).nValue, 0);
}

TEST_F(Bind, DipDefaultsReachTheByteEachStep) {
  // Only the first entry takes effect: its mask 0x0F replaces the low half of the byte, so 0xA0
  // becomes 0xA0 + 0x05 = 0xA5. The last entry names input 9, which Fighter doesn't have.
  dips = {{7, 0xFF, 0x0F, 0x05, 0, nullptr}, {7, 0xFE, 0, 1, 0, nullptr}, {9, 0xFF, 0xFF, 0x11, 0, nullptr}};
  bytes[7] = 0xA0;
  Use(Fighter(), 1);
  EXPECT_EQ(Rec(7).nKind, BindConstant);
  EXPECT_EQ(Rec(7).Const(), 0xA5);
  // Clearing the byte shows that the refresh writes the constant again, not just BindInit.
  bytes[7] = 0;
  BindRefresh(1);
  EXPECT_EQ(bytes[7], 0xA5);
}

TEST_F(Bind, ResetKeepsSettingsAndDropsCustomMacros) {
  Use(Fighter(), 1);
  bytes[7] = 0x3C;
  BindReset(1);
  BindBuildMacros();
  BindApplyDefaults();
  EXPECT_EQ(Rec(7).nKind, BindConstant);
  // After a reset with 1 the constant is the value found in the driver's byte.
  EXPECT_EQ(Rec(7).Const(), 0x3C);
  Rec(7).SetConst(0x41);
  BindRecord& custom = Macro(2);
  custom.nKind = BindCustomMacro, custom.bKeySet = 1;
  // The custom macro is placed by hand in the slot after the two built-in ones, and the count is
  // raised so that the reset sees it.
  nBindMacros = 3;
  BindReset(0);
  // A reset with 0 keeps the record's own constant, while switches become undefined. Built-in
  // macros stay and lose only their key; the custom one is wiped.
  EXPECT_EQ(Rec(7).Const(), 0x41);
  EXPECT_EQ(Rec(0).nKind, BindUndefined);
  EXPECT_EQ(Rec(1).nKind, BindUndefined);
  EXPECT_EQ(custom.nKind, 0);
  EXPECT_EQ(Macro(0).nKind, BindMacro);
  EXPECT_EQ(Macro(0).bKeySet, 0);
}

TEST_F(Bind, LongMacroNameIsCut) {
  BindRecord r;
  const std::string name(127, 'm');
  BindSetMacroName(r, name.c_str());
  EXPECT_EQ(std::strlen(r.szName), 17u);
}

TEST_F(Bind, TooManyInputsGiveNoRecords) {
  std::vector<EmuInputInfo> many(4096, EmuInputInfo{"P1 Fire 1", EmuInputDigital, &bytes[0], "p1 fire 1"});
  // Use expects BindInit to return 0, so too many inputs are not reported as a failure; there are
  // simply no records, and the calls below must cope with that.
  Use(many);
  EXPECT_EQ(nBindInputs, 0u);
  BindApplyDefaults();
  BindRefresh(1);
}

TEST_F(Bind, DefaultsByPlayerDeviceAndLayout) {
  struct Case { int32_t controls[4]; std::vector<const char*> names; std::vector<uint16_t> codes; };
  const Case cases[] = {
      // Player 1 on the keyboard, player 2 on joystick 0; six-button layout.
      {{0, 1, 2, 3},
       {"p1 up", "p2 up", "p1 fire 1", "p1 fire 4", "p1 fire 6", "p3 start", "p1 select", "p2 coin", "diag",
        "p2 fire 2", "p2 right"},
       {0xC8, 0x4002, 0x2C, 0x1E, 0x20, 0x04, 0x04, 0x07, 0x3C, 0x4081, 0x4001}},
      // Player 2 on the X-Arcade's right half.
      {{0, 5, 2, 3},
       {"p2 up", "p2 down", "p2 left", "p2 right", "p2 start", "p2 coin", "p2 fire 1"},
       {0x13, 0x21, 0x20, 0x22, 0x03, 0x05, 0x11}},
      // Player 1 on joystick 0.
      {{1, 2, 2, 3}, {"p1 fire 3", "p1 down"}, {0x4082, 0x4003}},
  };
  for (const Case& c : cases) {
    std::copy(c.controls, c.controls + 4, nPlayerDefaultControls);
    std::vector<EmuInputInfo> inputs;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      // All inputs share the display name In, so the defaults can only be found by the
      // configuration name in the last field.
      inputs.push_back({"In", EmuInputDigital, &bytes[i], c.names[i]});
    }
    Use(inputs, 4);
    BindApplyDefaults();
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(Rec(i).nKind, BindSwitch) << c.names[i];
      EXPECT_EQ(Rec(i).nCode, c.codes[i]) << c.names[i];
    }
    BindExit();
  }
}

TEST_F(Bind, DefaultLayoutsAndAnalogNames) {
  Use({{"P1 Fire 1", EmuInputDigital, &bytes[0], "p1 fire 1"},
       {"P1 Fire 2", EmuInputDigital, &bytes[1], "p1 fire 2"},
       {"P1 Fire 3", EmuInputDigital, &bytes[2], "p1 fire 3"},
       {"P1 Fire 4", EmuInputDigital, &bytes[3], "p1 fire 4"},
       {"P1 Dial", EmuInputAnalog, &bytes[4], "p1 x-axis"},
       {"P2 Dial", EmuInputAnalog, &bytes[5], "p2 x-axis-lo"},
       {"P2 Wheel", EmuInputAnalog, &bytes[6], "p2 y-dial"},
       {"Odd", EmuInputDigital, &bytes[7], "p1 jump"},
       {"Empty", EmuInputDigital, &bytes[8], nullptr},
       {"Caps", EmuInputDigital, &bytes[9], "p1 Up"}});
  // The low four bits choose the device and the bits above them how analog inputs are handled,
  // which makes this 0x21.
  nPlayerDefaultControls[1] = 1 | (2 << 4);  // joystick 0, non-centring slider
  Rec(2).nKind = BindSwitch, Rec(2).nCode = 0x10;  // as if from the per-game file
  BindApplyDefaults();
  // With no fire 5 or 6, all four buttons lie in one row of keys. The third keeps 0x10, because
  // defaults fill only undefined inputs.
  const uint16_t four[4] = {0x2C, 0x2D, 0x10, 0x2F};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Rec(i).nCode, four[i]) << i;
  EXPECT_EQ(Rec(4).nKind, BindSlider);
  EXPECT_EQ(Rec(4).nCode, 0xCB);
  EXPECT_EQ(Rec(4).nCode2, 0xCD);
  EXPECT_EQ(Rec(4).nSpeed, 0xE00);
  EXPECT_EQ(Rec(4).nCentre, 10);
  // The ending -lo picks the negative half of the axis. For the dial below, the option set above
  // gives a slider that starts in the middle, at 0x8000.
  EXPECT_EQ(Rec(5).nKind, BindJoyAxisNeg);
  EXPECT_EQ(Rec(5).Axis(), 0);
  EXPECT_EQ(Rec(6).nKind, BindJoySlider);
  EXPECT_EQ(Rec(6).Axis(), 1);
  EXPECT_EQ(Rec(6).nSpeed, 0x700);
  EXPECT_EQ(Rec(6).nPos, 0x8000);
  // An unknown action, a missing configuration name and a capital letter all leave the input
  // undefined: default names are matched by case, unlike the names in a game's file.
  for (int i : {7, 8, 9}) EXPECT_EQ(Rec(i).nKind, BindUndefined) << i;
}

TEST_F(Bind, FightingDefaultsAndAltFlag) {
  Use(Fighter(), 1);
  BindApplyDefaults();
  // A fighting game has its punches on the row starting at 0x1E and its kicks on the one at 0x2C.
  // The ordinary six-button layout is the other way round, with fire 1 on 0x2C and fire 4 on 0x1E.
  const uint16_t keys[6] = {0x1E, 0x1F, 0x20, 0x2C, 0x2D, 0x2E};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Rec(i + 1).nCode, keys[i]) << i;
  EXPECT_EQ(Macro(0).nKey, 0x21);
  EXPECT_EQ(Macro(1).nKey, 0x2F);
  EXPECT_EQ(bBindAltMapped, 0);
  nPlayerDefaultControls[0] = 4;  // X-Arcade left half: fire 2 on Left Alt
  BindExit();
  Use(Fighter(), 1);
  BindApplyDefaults();
  EXPECT_EQ(Rec(2).nCode, 0x38);
  EXPECT_EQ(Macro(0).nKey, 0x2E);
  EXPECT_EQ(Macro(1).nKey, 0x06);
  // The flag follows the bindings: it was 0 with the keyboard layout and is 1 now that an input
  // uses 0x38.
  EXPECT_EQ(bBindAltMapped, 1);
}

}  // namespace
