/*
 * Reads a game's cheat file, and the files it includes, into the cheat engine's list.
 * CheatParseFile loads the bytes, CheatParseText cuts them into lines, and ParseLine either opens
 * a new cheat or fills in the one opened last; an include line goes back through CheatParseFile.
 * CheatLoadGameFile starts this for the running game and afterwards selects each cheat's default
 * option. The names of the files in progress are kept in one shared stack, which stops loops and
 * deep nesting.
 */
#include "interface/shell/cheat_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string_view>
#include <vector>

#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/cfg_lines.h"
#include "interface/shell/cheat_engine.h"

namespace {

void ToStandardError(const char* text) { std::fprintf(stderr, "%s\n", text); }

}  // namespace

// May be pointed at another receiver; null silences the messages.
void (*pCheatFileMessage)(const char* text) = ToStandardError;

namespace {

// The files being read, outermost first.
std::vector<std::string> reading;

enum class LineResult { Next, StopFile };

void Say(const std::string& file, int line, const char* what) {
  if (!pCheatFileMessage) return;
  std::string text = "cheat/" + file + ".ini";
  if (line > 0) text += " line " + std::to_string(line);
  text += ": ";
  text += what;
  pCheatFileMessage(text.c_str());
}

// A number where text starts (after blanks); false when none stands there.
bool Number(const char* text, const char** end, long* value) {
  char* e = nullptr;
  const long v = std::strtol(text, &e, 0);
  // An unmoved end pointer tells a missing number from a real 0.
  if (e == text) return false;
  *value = v;
  *end = e;
  return true;
}

// The next comma's number: text up to the comma is skipped. False when no
// comma comes, or no number follows it.
bool NextNumber(const char** pos, long* value) {
  // In a line such as: 1 "On", 0, 0xFF1234, 9 the text after the name gives CPU 0, address
  // 0xFF1234 and value 9 in three calls.
  const char* comma = std::strchr(*pos, ',');
  if (!comma) return false;
  return Number(comma + 1, pos, value);
}

void ReadEntries(CheatOption& o, const char* pos, const std::string& file, int line) {
  int n = 0;
  while (n < CheatEntryCount) {
    long cpu = 0, address = 0, value = 0;
    // A triple cut short ends the list and is not stored.
    if (!NextNumber(&pos, &cpu) || !NextNumber(&pos, &address) || !NextNumber(&pos, &value)) break;
    if (cpu < 0 || cpu >= nM68kCount) {
      char why[96];
      std::snprintf(why, sizeof why, "CPU %ld is not on this board; its entry is skipped", cpu);
      Say(file, line, why);
      // n has not moved, so a skipped entry leaves no gap; a gap with address 0 would end the list
      // early.
      continue;
    }
    CheatEntry& e = o.entries[n++];
    e.nCpu = static_cast<int32_t>(cpu);
    e.nAddress = static_cast<uint32_t>(address);
    e.nValue = static_cast<int32_t>(value);
    e.nOriginal = 0;
  }
  // Clears the rest up to and including the extra last entry. An option defined a second time with
  // fewer entries thus keeps none of its old ones.
  for (; n <= CheatEntryCount; ++n) o.entries[n] = CheatEntry{};
}

void Include(const char* rest, const std::string& file, int line) {
  const char* name = nullptr;
  if (CfgQuotedString(&name, nullptr, rest) != 0) return;
  // Copied because the name sits in CfgQuotedString's static buffer, which the included file's own
  // lines overwrite.
  const std::string included = name;
  if (!CheatFileNameOk(included.c_str())) {
    Say(file, line, "an include names a cheat file by its base name only; the line is skipped");
    return;
  }
  // Catches a file that includes itself, directly or through others. A file already finished is
  // off the stack and may be included again.
  if (std::find(reading.begin(), reading.end(), included) != reading.end()) {
    Say(file, line, "that file is being read already; the include is skipped");
    return;
  }
  // The game's own file counts too, so the size is 1 when no include is open.
  if (reading.size() > CheatIncludeDepth) {
    Say(file, line, "includes nest too deep; the include is skipped");
    return;
  }
  CheatParseFile(included);
}

LineResult ParseLine(const char* line, CheatRecord*& current, const std::string& file, int number) {
  const char* rest = nullptr;
  if ((rest = CfgMatchKey(line, "include"))) {
    Include(rest, file, number);
    return LineResult::Next;
  }
  if ((rest = CfgMatchKey(line, "cheat"))) {
    const char* name = nullptr;
    // A cheat line without a quoted name still opens a cheat, with an empty name.
    if (CfgQuotedString(&name, nullptr, rest) != 0) name = "";
    if (CheatRecord* c = CheatAppend(name)) current = c;
    return LineResult::Next;
  }
  long value = 0;
  const char* end = nullptr;
  if ((rest = CfgMatchKey(line, "type"))) {
    if (current && Number(rest, &end, &value)) current->nType = static_cast<int32_t>(value);
    return LineResult::Next;
  }
  if ((rest = CfgMatchKey(line, "default"))) {
    if (current && Number(rest, &end, &value)) current->nDefault = static_cast<int32_t>(value);
    return LineResult::Next;
  }
  // Whatever is no keyword must start with an option number from 0 to 191 and follow a cheat line;
  // other lines, blank ones included, are ignored.
  if (!Number(line, &end, &value) || !current || value < 0 || value >= CheatOptionCount) return LineResult::Next;
  const char* name = nullptr;
  // An option number without a quoted name ends this file only; a file that included it goes on
  // with its next line.
  if (CfgQuotedString(&name, &rest, end) != 0) return LineResult::StopFile;
  CheatOption*& o = current->pOption[value];
  if (!o) o = new (std::nothrow) CheatOption;
  if (!o) return LineResult::Next;
  std::snprintf(o->szName, sizeof o->szName, "%s", name);
  ReadEntries(*o, rest, file, number);
  return LineResult::Next;
}

}  // namespace

std::string CheatFilePath(const std::string& name) { return AppHomePath("cheat/" + name + ".ini"); }

// Accepts a bare file name only, so an include cannot lead out of the cheat folder.
bool CheatFileNameOk(const char* name) {
  if (!name || !*name) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\") == nullptr;
}

int CheatParseFile(const std::string& name) {
  std::ifstream in(CheatFilePath(name), std::ios::binary);
  if (!in) return 1;
  std::string text;
  char chunk[4096];
  // The last read usually comes up short and fails, yet gcount still reports its bytes, which have
  // to be appended.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Checked after each chunk, so an oversized file is given up early instead of being loaded
    // whole.
    if (text.size() > CheatFileMaxBytes) {
      Say(name, 0, "the file is too large to be a cheat file; it is not read");
      return 1;
    }
  }
  if (in.bad()) return 1;
  CheatParseText(text, name);
  return 0;
}

void CheatParseText(std::string_view text, const std::string& name) {
  reading.push_back(name);
  CheatRecord* current = nullptr;  // an included file starts with none
  std::size_t pos = 0;
  int number = 0;
  std::string line;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a newline runs to the end of the text; pos then passes the size and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    line.assign(text.substr(pos, end - pos));
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ParseLine(line.c_str(), current, name, number) == LineResult::StopFile) break;
  }
  reading.pop_back();
}

int CheatLoadGameFile() {
  const char* name = EmuDrvGetText(EmuTextShortName);
  if (!name || CheatParseFile(name) != 0) return 1;
  // Option -1 asks for the default. The first refusal, for instance because cheats are not
  // permitted, ends the loop.
  for (int i = 0; CheatAt(i); ++i) {
    if (CheatSelectOption(i, -1) != 0) break;
  }
  // Needed even after the loop, because a selection that finds its option already current returns
  // without updating the flag.
  CheatUpdateActiveFlag();
  return 0;
}

void CheatInstallGameHook() {
  // Static, so the pointer handed to AppAddGameHook stays valid after this function returns. The
  // callback loads cheats only outside netplay and when extras is set.
  static constexpr AppGameHook kCheats = {[](int extras) {
                                            if (!bNetplay && extras) CheatLoadGameFile();
                                          },
                                          nullptr};
  AppAddGameHook(&kCheats);
}
