/*
 * Turns binding records into single lines of text and back, and reads and writes the files made of
 * those lines. On reading, ReadLines hands over each accepted line, a keyword picks its handler,
 * and the handler finds the record by input or macro name and parses the rest into it. On writing,
 * BindWriteAll walks the same records and describes each one. In pBindRecords the inputs come
 * first and the macros follow from index nBindInputs. Names read from a line and described texts
 * both live in static buffers, so they must be used or copied before the next such call.
 */
#include "interface/shell/bind_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/cfg_lines.h"
#include "interface/shell/safe_file.h"

namespace {

// Shared by BindDescribe and BindDescribeMacro, so a result must be copied before either is called
// again; BindWriteAll appends it at once.
char describeBuf[512];

// ReadLines starts at version 0, which is below this, so lines ahead of a file's first version
// line are skipped.
constexpr uint32_t kOldestVersion = 0x20921;

// A number with automatic base from text, 0 when none; *end after it.
long Number(const char* text, const char** end) {
  // Base 0 reads "0x1F" as 31, "31" as 31 and "010" as 8. Without digits strtol leaves e at text,
  // so the position does not move and the value is 0.
  char* e = nullptr;
  const long v = std::strtol(text, &e, 0);
  *end = e ? e : text;
  return v;
}

// An empty name matches nothing, so an input without a name cannot be picked by an empty quoted
// string.
bool NameEquals(const char* a, const char* b) {
  return a && b && a[0] && strcasecmp(a, b) == 0;
}

EmuInputInfo Info(uint32_t i) {
  EmuInputInfo info{};
  // A failed query yields a blank record; its null names then never match in NameEquals.
  if (EmuDrvGetInputInfo(&info, static_cast<int>(i)) != 0) info = EmuInputInfo{};
  return info;
}

// The first input whose display name (or, with byInfo, configuration name)
// equals name without regard to case; -1 when none.
int FindInput(const char* name, bool byInfo) {
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    const EmuInputInfo info = Info(i);
    if (NameEquals(byInfo ? info.szInfo : info.szName, name)) return static_cast<int>(i);
  }
  return -1;
}

// Closes the quote that the caller opened, then pads so the bindings line up. "p1 up" has 5
// characters and gets 11 blanks after the fixed one; names of 16 or more get just that one.
void Pad(std::string& out, const char* name) {
  out += name;
  out += "\" ";
  for (std::size_t n = std::strlen(name); n < 16; ++n) out += ' ';
}

// Calls line(text) for each line of the file used under the version window.
template <typename F>
int ReadLines(const std::string& path, F line) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return 1;
  std::string text;
  uint32_t version = 0;
  while (std::getline(file, text)) {
    // The file is opened in binary mode, so the carriage return of a CR LF line end has to be
    // removed here.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (const char* v = CfgMatchKey(text.c_str(), "version")) {
      const char* end = nullptr;
      version = static_cast<uint32_t>(Number(v, &end));
    }
    // The window applies line by line: a later version line switches the lines after it on or off.
    // A version newer than the running program is refused too. An accepted version line also
    // reaches the callback, where it matches none of the keywords.
    if (version < kOldestVersion || version > nEmuVersion) continue;
    line(text.c_str());
  }
  return 0;
}

}  // namespace

const char* BindDescribe(const BindRecord& r) {
  char* b = describeBuf;
  const std::size_t n = sizeof describeBuf;
  // These formats are the ones BindParse reads, so the two must change together. The macro kinds
  // are left to BindDescribeMacro and come out here as "unknown".
  switch (r.nKind) {
    case BindUndefined: std::snprintf(b, n, "undefined"); break;
    case BindConstant: std::snprintf(b, n, "constant 0x%.2X", r.Const()); break;
    case BindSwitch: std::snprintf(b, n, "switch 0x%.2X", r.nCode); break;
    case BindJoyAxis: std::snprintf(b, n, "joyaxis %d %d", r.Joy(), r.Axis()); break;
    case BindJoyAxisNeg: std::snprintf(b, n, "joyaxis-neg %d %d", r.Joy(), r.Axis()); break;
    case BindJoyAxisPos: std::snprintf(b, n, "joyaxis-pos %d %d", r.Joy(), r.Axis()); break;
    case BindSlider:
      // The speed is widened with its sign before it is printed as hex: -0x700 becomes 0xfffff900,
      // and with a 64-bit long the parser's cast to 16 bits turns that back into -0x700.
      std::snprintf(b, n, "slider 0x%.2x 0x%.2x speed 0x%x center %d", r.nCode, r.nCode2,
                    static_cast<unsigned>(static_cast<int>(r.nSpeed)), static_cast<int>(r.nCentre));
      break;
    case BindJoySlider:
      std::snprintf(b, n, "joyslider %d %d speed 0x%x center %d", r.Joy(), r.Axis(),
                    static_cast<unsigned>(static_cast<int>(r.nSpeed)), static_cast<int>(r.nCentre));
      break;
    default: std::snprintf(b, n, "unknown"); break;
  }
  return b;
}

const char* BindDescribeMacro(const BindRecord& r) {
  if (r.nKind != BindMacro && r.nKind != BindCustomMacro) {
    std::snprintf(describeBuf, sizeof describeBuf, "undefined");
    return describeBuf;
  }
  std::string out;
  char part[192];
  // The trigger key comes first for both macro kinds. A custom macro without a key still lists its
  // inputs, as in: undefined "P1 Up" 0x01.
  if (r.bKeySet == 1) {
    std::snprintf(part, sizeof part, "switch 0x%.2X", r.nKey);
    out = part;
  } else {
    out = "undefined";
  }
  if (r.nKind == BindCustomMacro) {
    for (int j = 0; j < 4; ++j) {
      if (!r.pInputs[j]) continue;
      const EmuInputInfo info = Info(r.nInputIndex[j]);
      // The name is cut at 127 characters, the most CfgQuotedString gives back on reading.
      std::snprintf(part, sizeof part, " \"%.127s\" 0x%02X", info.szName ? info.szName : "", r.nValues[j]);
      out += part;
    }
  }
  std::snprintf(describeBuf, sizeof describeBuf, "%s", out.c_str());
  return describeBuf;
}

const char* BindParseSliderParams(BindRecord& r, const char* text) {
  // The defaults go in before anything is matched, so a text without a speed still leaves 0x700
  // and centre 0 behind, and one without a centre keeps the speed it did give.
  r.nSpeed = 0x700;
  r.nCentre = 0;
  r.nPos = 0x8000;
  const char* p = CfgMatchKey(text, "speed");
  if (!p) return nullptr;
  // Number moves p past the digits, so the next key is looked for right after them; CfgMatchKey
  // skips the blanks between.
  r.nSpeed = static_cast<int16_t>(Number(p, &p));
  p = CfgMatchKey(p, "center");
  if (!p) return nullptr;
  r.nCentre = static_cast<int16_t>(Number(p, &p));
  return p;
}

// Tries each keyword in turn. CfgMatchKey compares only the start of the text, so no keyword may
// be tried before a longer one that begins with it.
int BindParse(BindRecord& r, const char* text) {
  const char* p = nullptr;
  if (CfgMatchKey(text, "undefined")) {
    r.nKind = BindUndefined;
    return 0;
  }
  if ((p = CfgMatchKey(text, "constant"))) {
    r.nKind = BindConstant;
    r.SetConst(static_cast<uint8_t>(Number(p, &p)));
    // A constant has no device to poll, so its value goes into the input's byte at once, if the
    // input has one.
    if (r.pVal) *r.pVal = r.Const();
    return 0;
  }
  if ((p = CfgMatchKey(text, "switch"))) {
    r.nKind = BindSwitch;
    r.nCode = static_cast<uint16_t>(Number(p, &p));
    return 0;
  }
  // "joyaxis" stands last because it is also the start of the other two. Tried first, it would
  // take "joyaxis-neg 1 2", find no number at "-neg" and bind joystick 0, axis 0.
  static constexpr std::pair<const char*, uint8_t> kAxes[] = {
      {"joyaxis-neg", BindJoyAxisNeg}, {"joyaxis-pos", BindJoyAxisPos}, {"joyaxis", BindJoyAxis}};
  for (const auto& [key, kind] : kAxes) {
    if ((p = CfgMatchKey(text, key))) {
      r.nKind = kind;
      const int j = static_cast<int>(Number(p, &p));
      const int a = static_cast<int>(Number(p, &p));
      r.SetJoyAxis(j, a);
      return 0;
    }
  }
  if ((p = CfgMatchKey(text, "slider"))) {
    r.nKind = BindSlider;
    r.nCode = static_cast<uint16_t>(Number(p, &p));
    r.nCode2 = static_cast<uint16_t>(Number(p, &p));
    return BindParseSliderParams(r, p) ? 0 : 1;
  }
  if ((p = CfgMatchKey(text, "joyslider"))) {
    r.nKind = BindJoySlider;
    const int j = static_cast<int>(Number(p, &p));
    const int a = static_cast<int>(Number(p, &p));
    r.SetJoyAxis(j, a);
    return BindParseSliderParams(r, p) ? 0 : 1;
  }
  return 1;
}

int CfgGameInputLine(const char* text, int bOverride) {
  const char* name = nullptr;
  const char* rest = nullptr;
  if (CfgQuotedString(&name, &rest, text) != 0) return 1;
  const int i = FindInput(name, false);
  if (i < 0) return 1;
  BindRecord& r = pBindRecords[i];
  // Without bOverride only a binding still undefined is filled. BindParse's result is dropped, so
  // a known input returns 0 even when its binding text was not understood.
  if (bOverride || r.nKind == BindUndefined) BindParse(r, rest);
  return 0;
}

int CfgGameMacroLine(const char* text, int bOverride) {
  const char* name = nullptr;
  const char* rest = nullptr;
  if (CfgQuotedString(&name, &rest, text) != 0) return 1;
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    BindRecord& r = pBindRecords[nBindInputs + m];
    if ((r.nKind != BindMacro && r.nKind != BindCustomMacro) || !NameEquals(r.szName, name)) continue;
    // Without bOverride a key already set stays. Text other than "switch", such as "undefined",
    // changes nothing even with bOverride.
    if (bOverride || !r.bKeySet) {
      if (const char* p = CfgMatchKey(rest, "switch")) {
        r.bKeySet = 1;
        r.nKey = static_cast<uint16_t>(Number(p, &p));
      }
    }
    break;
  }
  return 0;
}

// Parses the whole line into locals and touches the record only at the end, so a line that is
// refused leaves the macro list as it was.
int BindParseCustom(const char* text, int bOverride) {
  const char* quoted = nullptr;
  const char* rest = nullptr;
  if (!pBindRecords || CfgQuotedString(&quoted, &rest, text) != 0) return 1;
  const std::string name = quoted;  // the quoted buffer is reused below
  BindRecord* slot = nullptr;
  bool fresh = false;
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    BindRecord& r = pBindRecords[nBindInputs + m];
    if (r.nKind == BindCustomMacro && NameEquals(r.szName, name.c_str())) {
      slot = &r;
      break;
    }
  }
  if (!slot) {
    // The last slot is never handed out: with nBindMacroMax at 10, a ninth macro is accepted and a
    // tenth refused.
    if (nBindMacros + 1 >= nBindMacroMax) return 1;
    // The slot just past the counted macros; it joins the list only when nBindMacros is raised at
    // the end.
    slot = &pBindRecords[nBindInputs + nBindMacros];
    fresh = true;
  }
  int keyMode = 0;
  uint16_t key = slot->nKey;
  const char* p = nullptr;
  if ((p = CfgMatchKey(rest, "undefined"))) {
    keyMode = 0;
  } else if ((p = CfgMatchKey(rest, "switch"))) {
    keyMode = 1;
    const uint16_t n = static_cast<uint16_t>(Number(p, &p));
    // An existing macro keeps its set key unless bOverride is given, though its inputs are
    // replaced either way. A fresh slot takes the new key whatever bKeySet holds there.
    if (bOverride || !slot->bKeySet || fresh) key = n;
  } else {
    return 1;
  }
  uint8_t* inputs[4] = {};
  uint8_t values[4] = {};
  uint8_t indexes[4] = {};
  int filled = 0;
  // Reads up to four pairs of quoted input and value: "P1 Up" 0x01 "P1 Fire" 0x01 fills two. The
  // first unknown input ends the list, and the pairs before it are kept.
  for (; filled < 4; ++filled) {
    const char* item = nullptr;
    if (CfgQuotedString(&item, &p, p) != 0) break;
    // The field holds indexes up to 255; an input without a byte is never set.
    const int i = FindInput(item, false);
    if (i < 0 || i > 255 || !pBindRecords[i].pVal) break;
    inputs[filled] = pBindRecords[i].pVal;
    indexes[filled] = static_cast<uint8_t>(i);
    values[filled] = static_cast<uint8_t>(Number(p, &p));
  }
  if (filled == 0) return 1;
  BindSetMacroName(*slot, name.c_str());
  // All four places are copied, so those beyond the last pair become null and BindDescribeMacro
  // skips them.
  std::copy(inputs, inputs + 4, slot->pInputs);
  std::copy(values, values + 4, slot->nValues);
  std::copy(indexes, indexes + 4, slot->nInputIndex);
  slot->nKey = key;
  slot->nKind = BindCustomMacro;
  slot->bKeySet = static_cast<uint8_t>(keyMode);
  if (fresh) ++nBindMacros;
  return 0;
}

int CfgGameCustomLine(const char* text, int bOverride) { return BindParseCustom(text, bOverride); }

std::string CfgGameIniPath() {
  const char* shortName = EmuDrvGetText(EmuTextShortName);
  // At most 8 characters of the short name are used, so names that agree in their first 8 share a
  // file.
  return AppHomePath("cfg/" + std::string(shortName ? shortName : "").substr(0, 8) + ".ini");
}

int CfgReadGameIni(int bOverride) {
  if (!pBindRecords) return 1;
  // The handlers' results are ignored: a line that cannot be used is passed over and reading goes
  // on.
  return ReadLines(CfgGameIniPath(), [bOverride](const char* line) {
    if (const char* p = CfgMatchKey(line, "input")) CfgGameInputLine(p, bOverride);
    else if (const char* q = CfgMatchKey(line, "macro")) CfgGameMacroLine(q, bOverride);
    else if (const char* c = CfgMatchKey(line, "custom")) CfgGameCustomLine(c, bOverride);
  });
}

std::string BindWriteAll() {
  std::string out;
  if (!pBindRecords) return out;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    const EmuInputInfo info = Info(i);
    out += "input  \"";
    // The name written here is the display name, the one CfgGameInputLine searches by.
    Pad(out, info.szName ? info.szName : "unknown");
    out += BindDescribe(pBindRecords[i]);
    out += '\n';
  }
  out += '\n';
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    const BindRecord& r = pBindRecords[nBindInputs + m];
    if (r.nKind == BindMacro) out += "macro  \"";
    else if (r.nKind == BindCustomMacro) out += "custom \"";
    else continue;
    Pad(out, r.szName);
    out += BindDescribeMacro(r);
    out += '\n';
  }
  return out;
}

std::string CfgGameIniText() {
  const char* full = EmuDrvGetText(EmuTextFullName);
  char head[512];
  // The version line must stand before the bindings, or ReadLines would skip them all when the
  // file is read back.
  std::snprintf(head, sizeof head, "// Zorvane v%s Config File for the game %s\n\nversion 0x%06X\n\n",
                szVersionText, full ? full : "", nEmuVersion);
  return head + BindWriteAll();
}

int CfgWriteGameIni(int bSaveCurrent) {
  if (!pBindRecords) return 1;
  if (!bSaveCurrent) {
    // Not saving the current bindings means resetting the live records and refilling the undefined
    // ones from the existing file, so the file is rewritten in today's form. A file that cannot be
    // opened is no error here.
    BindReset(0);
    CfgReadGameIni(0);
  }
  return SafeWriteFile(CfgGameIniPath(), CfgGameIniText());
}

int BindReadPreset(int player, const char* path, int bOverride) {
  if (!pBindRecords || !path) return 1;
  std::string host(path);
  // Preset paths may use backslashes. A relative one is taken from the application's home folder.
  std::replace(host.begin(), host.end(), '\\', '/');
  if (!host.empty() && host[0] != '/') host = AppHomePath(host);
  return ReadLines(host, [player, bOverride](const char* line) {
    if (const char* p = CfgMatchKey(line, "input")) {
      const char* name = nullptr;
      const char* rest = nullptr;
      if (CfgQuotedString(&name, &rest, p) != 0) return;
      // Only a digit for an existing player counts as a prefix: with four players "p4 up" has one
      // and "p5 up" has not. The limit of 9 keeps the number to a single digit.
      const bool prefixed = (name[0] == 'p' || name[0] == 'P') && name[1] >= '1' &&
                            name[1] < '1' + std::min(nEmuMaxPlayers, 9) && name[2] == ' ';
      // player counts from 0, so "p2 up" is taken when player is 1. Names without a prefix go to
      // player 0 alone, so presets read for other players leave them alone.
      if (prefixed ? name[1] != '1' + player : player != 0) return;
      int i = FindInput(name, false);
      // A preset may use either name; the display name wins.
      if (i < 0) i = FindInput(name, true);
      if (i < 0) return;
      BindRecord& r = pBindRecords[i];
      if (r.nKind == BindUndefined || bOverride) BindParse(r, rest);
    } else if (const char* q = CfgMatchKey(line, "macro")) {
      // Macro and custom lines are not sorted by player; they apply whichever player the preset is
      // read for.
      CfgGameMacroLine(q, bOverride);
    } else if (const char* c = CfgMatchKey(line, "custom")) {
      BindParseCustom(c, bOverride);
    }
  });
}
