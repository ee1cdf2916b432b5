/*
 * Gives unbound inputs and macros their default keys or joystick controls by matching the input's
 * name, such as "p1 fire 3", against the device chosen for that player. BindApplyDefaults walks
 * the records and BindDefaultInput offers each one to every player's device in turn. The helpers
 * below them each know one family of names: they fill the record and return 0 on a match, or
 * return 1. The fire key layout comes from counts that BindBuildMacros leaves behind, so that has
 * to run first.
 */
#include "interface/shell/bind_defaults.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/emu.h"
#include "interface/shell/app_config.h"
#include "interface/shell/bind_lines.h"

namespace {

enum class Layout { Four, Six, Fight };

Layout CurrentLayout() {
  // Tested first, so four fire buttons win even when the fight macros exist; every other count
  // without those macros falls to Six.
  if (nBindP1FireButtons == 4) return Layout::Four;
  if (bBindFightMacros) return Layout::Fight;
  return Layout::Six;
}

// The rest of name after "pN " for this player (N = player + 1, the p in
// either case), or nullptr.
const char* AfterPrefix(const char* name, int player) {
  if (!name || (name[0] != 'p' && name[0] != 'P')) return nullptr;
  // The tests run left to right and stop at the terminating NUL, so a short name is never read
  // past its end. For player 1 the prefix is "p2 ".
  if (name[1] != '1' + player || name[2] != ' ') return nullptr;
  return name + 3;
}

void SetSwitch(BindRecord& r, uint16_t code) {
  r.nKind = BindSwitch;
  r.nCode = code;
}

bool SetMacroKey(BindRecord& r, const char* rest, uint16_t punch, uint16_t kick) {
  // Custom macros have a different kind and are refused, so their keys are not replaced by
  // defaults.
  if (r.nKind != BindMacro) return false;
  uint16_t key = 0;
  if (strcasecmp(rest, "3\xD7 Punch") == 0) key = punch;
  else if (strcasecmp(rest, "3\xD7 Kick") == 0) key = kick;
  if (!key) return false;
  r.bKeySet = 1;
  r.nKey = key;
  return true;
}

// Joystick directions and the keyboard's arrows and fire keys share the
// direction names.
int Direction(const char* rest) {
  static constexpr const char* kNames[8] = {"up", "y-axis-lo", "down", "y-axis-hi",
                                            "left", "x-axis-lo", "right", "x-axis-hi"};
  for (int i = 0; i < 8; ++i) {
    // The table holds two spellings per direction, so halving the index joins them: "y-axis-hi" is
    // entry 3 and gives 1, down.
    if (std::strcmp(rest, kNames[i]) == 0) return i / 2;  // 0 up, 1 down, 2 left, 3 right
  }
  return -1;
}

// "x-axis", "y-dial"... : the axis letter, or 0 when the name is not analog.
char AnalogLetter(const char* rest, bool loose) {
  // An empty rest has no tail to look at. The loose form also accepts endings such as "x-axis-lo"
  // and treats an unknown letter as x; the strict form takes the bare name only.
  if (!rest[0]) return 0;
  const char* tail = rest + 1;
  const bool axis = loose ? std::strncmp(tail, "-axis", 5) == 0 || std::strncmp(tail, "-dial", 5) == 0
                          : std::strcmp(tail, "-axis") == 0 || std::strcmp(tail, "-dial") == 0;
  if (!axis) return 0;
  const char c = rest[0];
  if (c == 'x' || c == 'y' || c == 'z') return c;
  return loose ? 'x' : 0;
}

void SetKeySlider(BindRecord& r, uint16_t down, uint16_t up, int mode) {
  r.nKind = BindSlider;
  r.nCode = down;
  r.nCode2 = up;
  // Mode 2 moves slowly and stays where it is left; the other modes move twice as fast and drift
  // back to the centre. Their push of 0xE00 would balance the one-tenth pull only at a distance of
  // 35840, past the slider's limit, so a held key still reaches the end.
  r.nSpeed = mode == 2 ? 0x700 : 0xE00;
  r.nCentre = mode == 2 ? 0 : 10;
}

int FireNumber(const char* rest) {
  if (std::strncmp(rest, "fire ", 5) != 0) return -1;
  const int n = std::atoi(rest + 5);
  // rest[6] has to be the end of the name, so just one digit from 1 to 6 passes: "fire 3" gives 3,
  // while "fire 10" gives -1.
  return n >= 1 && n <= 6 && rest[6] == 0 ? n : -1;
}

}  // namespace

int BindDefaultSystemKeys(BindRecord& r, const char* name, int player) {
  struct Key { int player; const char* name; uint16_t code; };
  static constexpr Key kKeys[] = {
      {0, "diag", 0x3C},      {0, "reset", 0x3D},     {0, "service", 0x0A},
      {0, "p1 start", 0x02},  {0, "p1 select", 0x04}, {0, "p1 coin", 0x06},
      {1, "p2 start", 0x03},  {1, "p2 select", 0x05}, {1, "p2 coin", 0x07},
      {2, "p3 start", 0x04},  {2, "p3 coin", 0x08},   {3, "p4 start", 0x05},
      {3, "p4 coin", 0x09}};
  if (!name) return 1;
  for (const Key& k : kKeys) {
    // Names are compared whole and in lower case, and the player has to agree, so "diag", "reset"
    // and "service" are bound only on player 1's turn.
    if (k.player == player && std::strcmp(name, k.name) == 0) {
      SetSwitch(r, k.code);
      return 0;
    }
  }
  return 1;
}

// A negative joystick selects the keyboard.
int BindDefaultDigital(BindRecord& r, const char* name, int player, int joystick) {
  const char* rest = AfterPrefix(name, player);
  if (!rest) return 1;
  const int dir = Direction(rest);
  if (joystick >= 0) {
    // The joystick number sits in the second byte and the control in the low byte: 0 to 3 for
    // left, right, up and down, 0x80 upwards for buttons. "fire 3" on joystick 1 becomes 0x4182.
    const uint16_t base = static_cast<uint16_t>(0x4000 + joystick * 0x100);
    static constexpr uint16_t kAxisDir[4] = {2, 3, 0, 1};
    // Names with a hyphen, such as "x-axis-lo", are left to BindDefaultJoyAnalog; binding them
    // here would replace the axis with a switch.
    if (dir >= 0 && std::strchr(rest, '-') == nullptr) {
      SetSwitch(r, base + kAxisDir[dir]);
      return 0;
    }
    if (std::strncmp(rest, "fire ", 5) == 0) {
      const int n = std::atoi(rest + 5);
      SetSwitch(r, static_cast<uint16_t>(base + 0x80 + (n > 0 ? n - 1 : n)));
      return 0;
    }
    return 1;
  }
  static constexpr uint16_t kArrows[4] = {0xC8, 0xD0, 0xCB, 0xCD};
  if (dir >= 0) {
    SetSwitch(r, kArrows[dir]);
    return 0;
  }
  const Layout layout = CurrentLayout();
  const int n = FireNumber(rest);
  if (n > 0) {
    static constexpr uint16_t kFour[6] = {0x2C, 0x2D, 0x2E, 0x2F, 0, 0};
    static constexpr uint16_t kSix[6] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20};
    static constexpr uint16_t kFight[6] = {0x1E, 0x1F, 0x20, 0x2C, 0x2D, 0x2E};
    const uint16_t* keys = layout == Layout::Four ? kFour : layout == Layout::Six ? kSix : kFight;
    // A zero in the table means the layout has no key for this button, so fire 5 and 6 stay
    // unbound in the four-button layout.
    if (!keys[n - 1]) return 1;
    SetSwitch(r, keys[n - 1]);
    return 0;
  }
  if (layout == Layout::Fight && SetMacroKey(r, rest, 0x21, 0x2F)) return 0;
  return 1;
}

int BindDefaultKeySlider(BindRecord& r, const char* name, int player, int mode) {
  const char* rest = AfterPrefix(name, player);
  if (!rest) return 1;
  // Strict matching leaves "x-axis-lo" and its like to BindDefaultDigital, which puts them on the
  // arrow keys.
  switch (AnalogLetter(rest, false)) {
    case 'x': SetKeySlider(r, 0xCB, 0xCD, mode); return 0;
    case 'y': SetKeySlider(r, 0xC8, 0xD0, mode); return 0;
    case 'z': SetKeySlider(r, 0x2F, 0x21, mode); return 0;
    default: return 1;
  }
}

int BindDefaultJoyAnalog(BindRecord& r, const char* name, int player, int joystick, int mode) {
  const char* rest = AfterPrefix(name, player);
  if (!rest) return 1;
  const char letter = AnalogLetter(rest, true);
  if (!letter) return 1;
  r.SetJoyAxis(joystick, letter == 'y' ? 1 : letter == 'z' ? 2 : 0);
  const std::size_t len = std::strlen(rest);
  const char* end = len >= 3 ? rest + len - 3 : rest;
  // The name's ending decides before the mode does: a "-lo" or "-hi" input is half an axis
  // whatever mode was chosen.
  if (std::strcmp(end, "-lo") == 0) {
    r.nKind = BindJoyAxisNeg;
  } else if (std::strcmp(end, "-hi") == 0) {
    r.nKind = BindJoyAxisPos;
  } else if (mode == 1 || mode == 2) {
    r.nKind = BindJoySlider;
    r.nSpeed = mode == 2 ? 0x700 : 0xE00;
    r.nCentre = mode == 2 ? 0 : 10;
    // A joystick slider starts at the centre, which BindRefresh passes on as 0x80.
    r.nPos = 0x8000;
  } else {
    r.nKind = mode == 3 ? BindJoyAxisNeg : mode == 4 ? BindJoyAxisPos : BindJoyAxis;
  }
  return 0;
}

// Bit 0 of flags picks one of the two sides of the control panel, and bit 0x10 allows the macro
// keys. Only x and y have slider keys here.
int BindDefaultArcadeLayout(BindRecord& r, const char* name, int player, int flags, int mode) {
  const char* rest = AfterPrefix(name, player);
  if (!rest) return 1;
  const int side = flags & 1;
  static constexpr uint16_t kDirs[2][4] = {{0x48, 0x50, 0x4B, 0x4D}, {0x13, 0x21, 0x20, 0x22}};
  const int dir = Direction(rest);
  if (dir >= 0) {
    SetSwitch(r, kDirs[side][dir]);
    return 0;
  }
  if (std::strcmp(rest, "start") == 0) { SetSwitch(r, side ? 0x03 : 0x02); return 0; }
  // BindDefaultInput calls this after the system keys, so these codes win: "p1 coin" on side 0
  // goes from 0x06 to 0x04.
  if (std::strcmp(rest, "coin") == 0) { SetSwitch(r, side ? 0x05 : 0x04); return 0; }
  const Layout layout = CurrentLayout();
  const int n = FireNumber(rest);
  if (n > 0) {
    static constexpr uint16_t kFour[2][6] = {{0x2E, 0x2A, 0x2C, 0x2D, 0, 0},
                                             {0x1B, 0x11, 0x12, 0x1A, 0, 0}};
    static constexpr uint16_t kSix[2][6] = {{0x2A, 0x2C, 0x2D, 0x1D, 0x38, 0x39},
                                            {0x11, 0x12, 0x1A, 0x1E, 0x1F, 0x10}};
    static constexpr uint16_t kFight[2][6] = {{0x1D, 0x38, 0x39, 0x2A, 0x2C, 0x2D},
                                              {0x1E, 0x1F, 0x10, 0x11, 0x12, 0x1A}};
    const auto& keys = layout == Layout::Four ? kFour : layout == Layout::Six ? kSix : kFight;
    if (!keys[side][n - 1]) return 1;
    SetSwitch(r, keys[side][n - 1]);
    return 0;
  }
  if (layout == Layout::Fight && (flags & 0x10) &&
      SetMacroKey(r, rest, side ? 0x1B : 0x2E, side ? 0x07 : 0x06)) {
    return 0;
  }
  switch (AnalogLetter(rest, false)) {
    case 'x': SetKeySlider(r, side ? 0x20 : 0x4B, side ? 0x22 : 0x4D, mode); return 0;
    case 'y': SetKeySlider(r, side ? 0x13 : 0x48, side ? 0x21 : 0x50, mode); return 0;
    default: return 1;
  }
}

namespace {
// Indexed by device number less 4: devices 4 and 5 are the two sides with macro keys, 6 and 7 the
// same sides without them.
constexpr int kArcadeFlags[4] = {0x10, 0x11, 0x00, 0x01};
}

int BindDefaultInput(BindRecord& r, const char* name) {
  const int players = std::min(nEmuMaxPlayers, AppPlayerCount);
  for (int i = 0; i < players; ++i) {
    // The low four bits are the device and the bits above them the analog mode: 0x25 is device 5
    // in mode 2.
    const int d = nPlayerDefaultControls[i] & 0x0F;
    const int m = nPlayerDefaultControls[i] >> 4;
    if (d == 0) {
      // The results are ignored because a name that one helper does not know may belong to the
      // next; a later match overwrites an earlier one.
      BindDefaultKeySlider(r, name, i, m);
      BindDefaultDigital(r, name, i, -1);
      BindDefaultSystemKeys(r, name, i);
    } else if (d <= 3) {
      BindDefaultJoyAnalog(r, name, i, d - 1, m);
      BindDefaultDigital(r, name, i, d - 1);
      BindDefaultSystemKeys(r, name, i);
    } else if (d <= 7) {
      BindDefaultSystemKeys(r, name, i);
      BindDefaultArcadeLayout(r, name, i, kArcadeFlags[d - 4], m);
    } else {
      // Devices from 8 up, including the preset device 15, get only the system keys here.
      BindDefaultSystemKeys(r, name, i);
    }
  }
  return 0;
}

// Binds one record for a given device without consulting the players' settings. Devices 4 to 7 get
// no system keys beyond the start and coin of the arcade layout, and a device outside 0 to 7
// leaves the record as it was.
void BindDefaultForDevice(int player, int device, int mode, BindRecord& r, const char* name) {
  if (device == 0) {
    BindDefaultDigital(r, name, player, -1);
    BindDefaultKeySlider(r, name, player, mode);
    BindDefaultSystemKeys(r, name, player);
  } else if (device >= 1 && device <= 3) {
    BindDefaultDigital(r, name, player, device - 1);
    BindDefaultJoyAnalog(r, name, player, device - 1, mode);
    BindDefaultSystemKeys(r, name, player);
  } else if (device >= 4 && device <= 7) {
    BindDefaultArcadeLayout(r, name, player, kArcadeFlags[device - 4], mode);
  }
}

int BindApplyDefaults() {
  if (!pBindRecords) return 0;
  const int players = std::min(nEmuMaxPlayers, AppPlayerCount);
  for (int i = 0; i < players; ++i) {
    // Presets are read before the loops below, which skip whatever is already bound, so defaults
    // fill only the gaps a preset leaves.
    if ((nPlayerDefaultControls[i] & 0x0F) == 15) BindReadPreset(i, szPlayerDefaultIni[i], 0);
  }
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    BindRecord& r = pBindRecords[i];
    if (r.nKind != BindUndefined) continue;
    if (r.nType == EmuInputDip || r.nType == EmuInputConstant) {
      // Only the kind changes; the constant already held in nCode stays.
      r.nKind = BindConstant;
      continue;
    }
    EmuInputInfo info{};
    if (EmuDrvGetInputInfo(&info, static_cast<int>(i)) != 0) continue;
    BindDefaultInput(r, info.szInfo ? info.szInfo : "");
  }
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    BindRecord& r = pBindRecords[nBindInputs + m];
    // Macros are matched by their own name, "P1 3\xD7 Punch" for instance, and one that already
    // has a key keeps it.
    if (r.nKind == BindMacro && !r.bKeySet) BindDefaultInput(r, r.szName);
  }
  // Comes last because it scans the finished bindings; a key assigned after it would not be
  // noticed.
  BindFindAltMapped();
  return 0;
}
