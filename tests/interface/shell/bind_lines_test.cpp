// Binding lines and the per-game file, written and read back.
#include "interface/shell/bind_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bind_fixture.h"
#include "interface/shell/bind_defaults.h"
#include "interface/shell/shell_fixture.h"

namespace {

using namespace bindtest;

// Checks the text form of bindings in both directions. A line goes through BindParse,
// CfgGameInputLine or BindParseCustom into a record, and BindDescribe or BindDescribeMacro turns
// the record back into text. CfgWriteGameIni and CfgReadGameIni do the same for a game's whole
// file, and BindReadPreset applies a shared file to one player. Tests that read files back reset
// or rebuild the records first, so that what they find can only have come from the text.
class BindLines : public BindFixture {
 protected:
  zvshell::HomeScope home;
  std::string GameIni() { return home.Path("cfg/bindtest.ini"); }
};

// The position in this list is the index for Rec and bytes. The names are chosen for the edge
// cases: one is the beginning of another, one is too long for its column, and the last input has
// no byte to write to.
std::vector<EmuInputInfo> Inputs() {
  return {{"P1 Coin", EmuInputDigital, &bytes[0], "p1 coin"},
          {"P1 Fire 1", EmuInputDigital, &bytes[1], "p1 fire 1"},
          {"P1 Fire 10", EmuInputDigital, &bytes[2], "p1 fire 10"},
          {"P2 Up", EmuInputDigital, &bytes[3], "p2 up"},
          {"P1 Dial", EmuInputAnalog, &bytes[4], "p1 x-axis"},
          {"A name longer than sixteen", EmuInputDigital, &bytes[5], "long"},
          {"Dip A", EmuInputDip, &bytes[6], "dip"},
          {"No Byte", EmuInputDigital, nullptr, "none"}};
}

TEST_F(BindLines, EveryFormRoundTrips) {
  Use(Inputs());
  struct Case { const char* text; const char* written; };
  // Text is normalised when written. A leading 0 means octal, so 010 becomes 0x08; missing axis
  // numbers become 0; a speed of -0x10 is printed as its unsigned 32-bit form, 0xfffffff0, while
  // the centre stays a signed decimal.
  const Case cases[] = {
      {"undefined", "undefined"},
      {"constant 0x3c", "constant 0x3C"},
      {"switch 0x4082", "switch 0x4082"},
      {"joyaxis 1 3", "joyaxis 1 3"},
      {"joyaxis", "joyaxis 0 0"},
      {"joyaxis-neg 2 1", "joyaxis-neg 2 1"},
      {"joyaxis-pos 0 7", "joyaxis-pos 0 7"},
      {"slider 0xcb 0xcd speed 0xe00 center 10", "slider 0xcb 0xcd speed 0xe00 center 10"},
      {"slider 0xcb 0xcd speed -0x10 center -2", "slider 0xcb 0xcd speed 0xfffffff0 center -2"},
      {"joyslider 1 2 speed 0x700 center 0", "joyslider 1 2 speed 0x700 center 0"},
      {"  switch 010", "switch 0x08"},
  };
  for (const Case& c : cases) {
    BindRecord r;
    ASSERT_EQ(BindParse(r, c.text), 0) << c.text;
    EXPECT_STREQ(BindDescribe(r), c.written) << c.text;
    BindRecord back;
    // Reading the written form must give that same form again, which also shows that 0xfffffff0 is
    // accepted as a speed.
    ASSERT_EQ(BindParse(back, BindDescribe(r)), 0) << c.text;
    EXPECT_STREQ(BindDescribe(back), c.written);
  }
  BindRecord r;
  r.nKind = BindSwitch, r.nCode = 0x2C;
  // An unknown keyword is refused before anything is stored, so the old switch survives.
  EXPECT_EQ(BindParse(r, "bogus 1"), 1);
  EXPECT_STREQ(BindDescribe(r), "switch 0x2C");
  // Here the same result of 1 comes with a changed record: kind, default speed and centre are
  // already set. A caller can't take 1 to mean that nothing happened.
  EXPECT_EQ(BindParse(r, "slider 0xcb 0xcd"), 1);  // no speed: still a slider
  EXPECT_EQ(r.nKind, BindSlider);
  EXPECT_EQ(r.nSpeed, 0x700);
  EXPECT_EQ(r.nCentre, 0);
  r.nKind = 9;
  EXPECT_STREQ(BindDescribe(r), "unknown");
}

TEST_F(BindLines, ConstantWritesItsByteAtOnce) {
  Use(Inputs());
  ASSERT_EQ(CfgGameInputLine("\"Dip A\" constant 0x5A", 1), 0);
  EXPECT_EQ(bytes[6], 0x5A);
  EXPECT_EQ(CfgGameInputLine("\"No Byte\" constant 0x11", 1), 0);  // no byte, no crash
  // The record keeps the constant even though there is no byte to put it in.
  EXPECT_EQ(Rec(7).Const(), 0x11);
}

TEST_F(BindLines, NamesMatchWholeWithoutCase) {
  Use(Inputs());
  // Record 1 must take the line and record 2, P1 Fire 10, must not, although its name begins the
  // same way.
  EXPECT_EQ(CfgGameInputLine("\"p1 fire 1\" switch 0x10", 1), 0);
  EXPECT_EQ(Rec(1).nCode, 0x10);
  EXPECT_EQ(Rec(2).nKind, BindUndefined);
  EXPECT_EQ(CfgGameInputLine("\"\" switch 0x10", 1), 1);
  // Part of a name is no match, and below, a line whose name isn't in quotes is refused as well.
  EXPECT_EQ(CfgGameInputLine("\"P1 Fire\" switch 0x10", 1), 1);
  EXPECT_EQ(CfgGameInputLine("switch 0x10", 1), 1);
  // Without override only undefined inputs are filled.
  EXPECT_EQ(CfgGameInputLine("\"P1 Fire 1\" switch 0x11", 0), 0);
  EXPECT_EQ(Rec(1).nCode, 0x10);
}

TEST_F(BindLines, CustomMacrosParseAndRefuseBadInputs) {
  Use(Inputs());
  const std::string longName(127, 'q');
  // The macro's own name is cut to 17 characters, but the parser still finds the key and the
  // inputs after the full 127.
  ASSERT_EQ(BindParseCustom(("\"" + longName + "\" switch 0x1E \"P1 Fire 1\" 0x01 \"P2 Up\" 0x02").c_str(), 1), 0);
  ASSERT_EQ(nBindMacros, 1u);
  const BindRecord& m = Macro(0);
  EXPECT_EQ(std::strlen(m.szName), 17u);
  EXPECT_EQ(m.nKind, BindCustomMacro);
  EXPECT_EQ(m.nKey, 0x1E);
  EXPECT_EQ(m.pInputs[0], &bytes[1]);
  EXPECT_EQ(m.pInputs[1], &bytes[3]);
  // A null pointer ends the macro's inputs; the value at each index belongs to the input at the
  // same index.
  EXPECT_EQ(m.pInputs[2], nullptr);
  EXPECT_EQ(m.nValues[1], 2);
  EXPECT_STREQ(BindDescribeMacro(m), "switch 0x1E \"P1 Fire 1\" 0x01 \"P2 Up\" 0x02");
  // An input without a byte, an unknown input or no key part make no macro.
  EXPECT_EQ(BindParseCustom("\"Two\" switch 0x1F \"No Byte\" 0x01", 1), 1);
  EXPECT_EQ(BindParseCustom("\"Two\" switch 0x1F \"P1 Fire\" 0x01", 1), 1);
  // The input name stands where the switch part is expected.
  EXPECT_EQ(BindParseCustom("\"Two\" \"P1 Fire 1\" 0x01", 1), 1);
  // The refused lines leave the count alone, so no half-built macro is taken for a real one.
  EXPECT_EQ(nBindMacros, 1u);
}

TEST_F(BindLines, GameFileLayoutAndVersionWindow) {
  Use(Inputs());
  Rec(1).nKind = BindSwitch, Rec(1).nCode = 0x2C;
  Rec(6).SetConst(0x42);
  ASSERT_EQ(BindParseCustom("\"Combo\" switch 0x1E \"P1 Fire 1\" 0x01", 1), 0);
  ASSERT_EQ(CfgWriteGameIni(1), 0);
  const std::string text = zvshell::ReadFile(GameIni());
  char version[32];
  std::snprintf(version, sizeof version, "version 0x%06X\n\n", nEmuVersion);
  EXPECT_EQ(text.find("// Zorvane v"), 0u);
  EXPECT_NE(text.find("Config File for the game Binding test\n\n"), std::string::npos);
  EXPECT_NE(text.find(version), std::string::npos);
  // A name with its quotes is padded to 18 characters, then comes one space: "P1 Fire 1" takes 11
  // and is followed by 8 spaces, "Dip A" takes 7 and is followed by 12. A longer name is written
  // whole with just the one space.
  EXPECT_NE(text.find("input  \"P1 Fire 1\"        switch 0x2C\n"), std::string::npos);
  EXPECT_NE(text.find("input  \"A name longer than sixteen\" undefined\n"), std::string::npos);
  EXPECT_NE(text.find("input  \"Dip A\"            constant 0x42\n"), std::string::npos);
  EXPECT_NE(text.find("\n\ncustom \"Combo\"            switch 0x1E \"P1 Fire 1\" 0x01\n"), std::string::npos);

  struct Case { const char* file; uint16_t code; };
  // Of the two neighbouring versions, 0x20920 is refused and 0x20921 accepted. The first case also
  // has Windows line ends, which must not spoil the numbers.
  const Case cases[] = {
      {"version 0x20921\r\ninput \"P1 Coin\" switch 0x06\r\n", 0x06},
      {"input \"P1 Coin\" switch 0x06\n", 0},                       // no version: ignored
      {"version 0x20920\ninput \"P1 Coin\" switch 0x06\n", 0},     // too old
      {"version 0x7FFFFF\ninput \"P1 Coin\" switch 0x06\n", 0},    // newer than this program
  };
  for (const Case& c : cases) {
    zvshell::WriteFile(GameIni(), c.file);
    // Clears the code left by the case before, so a 0 afterwards means the line was ignored.
    BindReset(1);
    CfgReadGameIni(1);
    EXPECT_EQ(Rec(0).nCode, c.code) << c.file;
  }
  // A line longer than the old 255-character limit is one line.
  std::string line = "version 0x20921\ninput \"P1 Coin\" switch 0x06";
  line += std::string(300, ' ') + "input \"P1 Fire 1\" switch 0x07\n";
  zvshell::WriteFile(GameIni(), line);
  BindReset(1);
  CfgReadGameIni(1);
  EXPECT_EQ(Rec(0).nCode, 0x06);
  // If the long line were split, its tail would count as a line of its own and bind this input to
  // 0x07.
  EXPECT_EQ(Rec(1).nKind, BindUndefined);
  BindExit();
  // The file still exists, but after BindExit there are no records to read it into.
  EXPECT_EQ(CfgReadGameIni(1), 1);
}

TEST_F(BindLines, LongShortNamesShareTheirFirstEight) {
  Use(Inputs());
  // Cut to eight letters this is bindtest again, so two games that agree in their first eight
  // letters share one file.
  driver_.szShortName = "bindtestlonger";
  EXPECT_EQ(CfgGameIniPath(), home.Path("cfg/bindtest.ini"));
}

TEST_F(BindLines, PresetLinesApplyByPlayer) {
  Use(Inputs());
  zvshell::WriteFile(home.Path("def/pad.ini"),
                     "version 0x20921\n"
                     "input \"P2 Up\" switch 0x4102\n"
                     "input \"p1 coin\" switch 0x17\n"
                     "input \"long\" switch 0x18\n");
  // The first argument is the player, counted from 0: player 1 takes the P2 line and leaves the P1
  // line alone. A backslash in the path works like a slash.
  ASSERT_EQ(BindReadPreset(1, "def\\pad.ini", 0), 0);
  EXPECT_EQ(Rec(3).nCode, 0x4102);
  EXPECT_EQ(Rec(0).nKind, BindUndefined);
  BindReset(1);
  ASSERT_EQ(BindReadPreset(0, "def/pad.ini", 0), 0);
  EXPECT_EQ(Rec(3).nKind, BindUndefined);
  EXPECT_EQ(Rec(0).nCode, 0x17);
  EXPECT_EQ(Rec(5).nCode, 0x18);  // found by its configuration name
  EXPECT_EQ(BindReadPreset(0, "def/missing.ini", 0), 1);

  // A player on the preset device takes it before the defaults.
  BindReset(1);
  // Device 15 makes BindApplyDefaults read the player's preset file. The built-in defaults then
  // fill what is still undefined, which is how P1 Coin gets its key.
  nPlayerDefaultControls[1] = 15;
  std::snprintf(szPlayerDefaultIni[1], AppRomPathLen, "def\\pad.ini");
  BindApplyDefaults();
  EXPECT_EQ(Rec(3).nCode, 0x4102);
  EXPECT_EQ(Rec(0).nCode, 0x06);  // player 1's system key
  // TearDown restores the controls but not this path, so it is cleared here.
  szPlayerDefaultIni[1][0] = 0;
}

// The file the program writes reads back to the same records, for every
// driver in the list.
TEST_F(BindLines, EveryDriversFileReadsBack) {
  ASSERT_GT(nEmuDriverListLen, 0u);
  EXPECT_TRUE(std::any_of(pEmuDriverList, pEmuDriverList + nEmuDriverListLen,
                          [](const EmuDriver* d) { return std::strcmp(d->szShortName, "willow") == 0; }));
  zvtest::DriverListScope all(std::vector<const EmuDriver*>(pEmuDriverList, pEmuDriverList + nEmuDriverListLen));
  for (uint32_t d = 0; d < nEmuDriverCount; ++d) {
    nEmuActiveDriver = d;
    nEmuMaxPlayers = pEmuDriverList[d]->nPlayers;
    ASSERT_EQ(BindInit(), 0);
    BindApplyDefaults();
    // Vary the kinds so each form is in some file.
    for (uint32_t i = 0; i < nBindInputs; ++i) {
      BindRecord& r = pBindRecords[i];
      // Constants, such as the dip switches, keep their kind; the other inputs take turns by
      // index. Inputs 1 and 6 become half axes, 3 and 8 sliders, and the rest stay as the defaults
      // left them.
      if (r.nKind == BindConstant) continue;
      switch (i % 5) {
        case 1: r.nKind = BindJoyAxisPos, r.SetJoyAxis(1, 2); break;
        case 3: r.nKind = BindSlider, r.nCode = 0xCB, r.nCode2 = 0xCD, r.nSpeed = 0x700; break;
        default: break;
      }
    }
    for (uint32_t m = 0; m < nBindMacros; ++m) pBindRecords[nBindInputs + m].bKeySet = 1;
    ASSERT_EQ(CfgWriteGameIni(1), 0);
    std::vector<std::string> before;
    for (uint32_t i = 0; i < nBindInputs; ++i) before.push_back(BindDescribe(pBindRecords[i]));
    for (uint32_t m = 0; m < nBindMacros; ++m) before.push_back(BindDescribeMacro(pBindRecords[nBindInputs + m]));
    // The records are thrown away and built afresh, so the file is the only place the varied
    // bindings can come back from.
    BindExit();
    ASSERT_EQ(BindInit(), 0);
    ASSERT_EQ(CfgReadGameIni(1), 0);
    std::vector<std::string> after;
    for (uint32_t i = 0; i < nBindInputs; ++i) after.push_back(BindDescribe(pBindRecords[i]));
    for (uint32_t m = 0; m < nBindMacros; ++m) after.push_back(BindDescribeMacro(pBindRecords[nBindInputs + m]));
    // The text forms are compared rather than the records, so only what the file can express has
    // to agree.
    EXPECT_EQ(before, after) << pEmuDriverList[d]->szShortName;
    BindExit();
  }
}

}  // namespace
