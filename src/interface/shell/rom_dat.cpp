/*
 * Builds a ROM manager's data file as one string in memory, then hands it to SafeWriteFile. Both
 * writers walk the driver list twice, games first and board-ROM sets second; for a game, Describe
 * collects the texts and ROMs and marks those that its parent or board set also holds. The EmuDrv
 * calls answer for the driver in nEmuActiveDriver, so the code keeps moving that global and
 * AppWriteDat puts it back at the end. Nothing else may rely on the active driver meanwhile.
 */
#include "interface/shell/rom_dat.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/safe_file.h"
#include "interface/shell/text_printf.h"

namespace {

// One raw byte, not a UTF-8 sequence, which is why the writers print it with %c.
constexpr char kSep = '\xAC';  // RomCenter's field separator
// ROMs from index 256 on are not listed. ResourceRoms also needs this bound to end, since it does
// not stop at a gap.
constexpr int kMaxRoms = 256;

struct DatRom {
  std::string name;
  uint32_t len;
  uint32_t crc;
};

// Texts of the selected driver, "" for a text it does not have.
const char* Text(unsigned index) {
  const char* t = EmuDrvGetText(index);
  return t ? t : "";
}

// The ROM list of the selected driver: ROMs 0, 1, 2 ... while both the record
// and the name exist. Zero-length ROMs stay in it (they end a merge search).
std::vector<DatRom> RomList() {
  std::vector<DatRom> roms;
  for (int i = 0; i < kMaxRoms; ++i) {
    EmuRomInfo ri{};
    char* name = nullptr;
    // The first gap ends the list, so a ROM behind it is not seen.
    if (EmuDrvGetRomInfo(&ri, i) != 0 || EmuDrvGetRomName(&name, i, 0) != 0 || !name) break;
    roms.push_back({name, ri.nLen, ri.nCrc});
  }
  return roms;
}

// A board-ROM set's ROMs: every index that has a record, a name and a length.
std::vector<DatRom> ResourceRoms() {
  std::vector<DatRom> roms;
  for (int i = 0; i < kMaxRoms; ++i) {
    EmuRomInfo ri{};
    char* name = nullptr;
    // A gap is skipped here where RomList would stop, so all 256 indexes are probed.
    if (EmuDrvGetRomInfo(&ri, i) != 0 || EmuDrvGetRomName(&name, i, 0) != 0 || !name || ri.nLen == 0) continue;
    roms.push_back({name, ri.nLen, ri.nCrc});
  }
  return roms;
}

// Several drivers may share a short name; last chooses the final one over the first. Describe
// looks up board sets by the first match and parents by the last. Returns -1 when none matches.
int FindDriver(const char* shortName, bool last) {
  int found = -1;
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    const char* s = pEmuDriverList[i]->szShortName;
    if (s && std::strcmp(s, shortName) == 0) {
      found = static_cast<int>(i);
      if (!last) break;
    }
  }
  return found;
}

// Both name and CRC must agree; a renamed copy is not shared. The search ends at a zero-length
// ROM: in a list of a, an empty one and b, only a can match.
bool InList(const std::vector<DatRom>& list, const DatRom& rom) {
  for (const DatRom& r : list) {
    if (r.len == 0) break;
    if (r.crc == rom.crc && r.name == rom.name) return true;
  }
  return false;
}

// The texts are copies, so they outlast the changes of active driver made while the rest is
// gathered.
struct Game {
  uint32_t index;
  std::string shortName, fullName, comment, manufacturer, year, parentText, boardRom;
  int parent;  // the real parent's index, or -1
  std::string parentShort, parentFull;
  std::vector<DatRom> roms;
  // Runs parallel to roms: merged[r] tells whether roms[r] also lies in the parent or board set.
  std::vector<bool> merged;
};

// Returns with nEmuActiveDriver possibly on the parent or board set, so a caller that needs driver
// i afterwards must select it again. The game's own texts and ROMs are read first for the same
// reason.
Game Describe(uint32_t i) {
  nEmuActiveDriver = i;
  Game g;
  g.index = i;
  g.shortName = Text(EmuTextShortName);
  g.fullName = Text(EmuTextFullName);
  g.comment = Text(EmuTextComment);
  g.manufacturer = Text(EmuTextManufacturer);
  g.year = Text(EmuTextDate);
  g.parentText = Text(EmuTextParent);
  g.boardRom = Text(EmuTextBoardRom);
  g.roms = RomList();
  g.parent = -1;
  g.merged.assign(g.roms.size(), false);

  std::vector<DatRom> boardRoms, parentRoms;
  if (!g.boardRom.empty()) {
    const int b = FindDriver(g.boardRom.c_str(), false);
    if (b >= 0) {
      nEmuActiveDriver = static_cast<uint32_t>(b);
      boardRoms = RomList();
    }
  }
  if (!g.parentText.empty()) {
    // A parent that is named but not in the driver list leaves -1, and the game is then written as
    // no clone.
    g.parent = FindDriver(g.parentText.c_str(), true);
    if (g.parent >= 0) {
      nEmuActiveDriver = static_cast<uint32_t>(g.parent);
      g.parentShort = Text(EmuTextShortName);
      g.parentFull = Text(EmuTextFullName);
      parentRoms = RomList();
    }
  }
  for (std::size_t r = 0; r < g.roms.size(); ++r) {
    // A ROM shared with either set counts as merged. When a set was not found its list is empty
    // and matches nothing.
    g.merged[r] = InList(boardRoms, g.roms[r]) || (g.parent >= 0 && InList(parentRoms, g.roms[r]));
  }
  return g;
}

void Description(std::string& out, const std::string& full, const std::string& comment) {
  if (comment.empty()) {
    TextAppendf(out, "\tdescription \"%s\"\n", full.c_str());
  } else {
    TextAppendf(out, "\tdescription \"%s [%s]\"\n", full.c_str(), comment.c_str());
  }
}

void WriteClrMamePro(std::string& out) {
  TextAppendf(out, "clrmamepro (\n");
  TextAppendf(out, "\tname \"Zorvane\"\n");
  TextAppendf(out, "\tdescription \"Zorvane v%.20s\"\n", szVersionText);
  TextAppendf(out, "\tcategory \"Emulator for MC68000/Z80 based arcade games\"\n");
  TextAppendf(out, "\tversion %s\n", szVersionText);
  TextAppendf(out, "\tauthor \"Zorvane v%.20s\"\n", szVersionText);
  TextAppendf(out, "\tforcezipping zip\n");
  TextAppendf(out, ")\n\n");

  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    nEmuActiveDriver = i;
    // Board sets wait for the second loop, which writes them as resource blocks.
    if (EmuDrvGetFlags() & EmuFlagBoardSet) continue;
    const Game g = Describe(i);
    if (!g.parentText.empty() && g.parent < 0) {
      TextAppendf(out, "# Missing parent %s. Someone should add it to Zorvane!\n\n", g.parentText.c_str());
    }
    TextAppendf(out, "game (\n");
    TextAppendf(out, "\tname %s\n", g.shortName.c_str());
    Description(out, g.fullName, g.comment);
    TextAppendf(out, "\tyear %s\n", g.year.c_str());
    TextAppendf(out, "\tmanufacturer \"%s\"\n", g.manufacturer.c_str());
    // The parent outranks the board set: a clone's romof names its parent, and the board set is
    // named only for a game without a listed parent.
    if (g.parent >= 0) {
      TextAppendf(out, "\tcloneof %s\n", g.parentShort.c_str());
      TextAppendf(out, "\tromof %s\n", g.parentShort.c_str());
    } else if (!g.boardRom.empty()) {
      TextAppendf(out, "\tromof %s\n", g.boardRom.c_str());
    }
    for (std::size_t r = 0; r < g.roms.size(); ++r) {
      const DatRom& rom = g.roms[r];
      // RomList keeps empty ROMs for the merge search; they must not reach the file.
      if (rom.len == 0) continue;
      if (g.merged[r]) {
        TextAppendf(out, "\trom ( name %s merge %s size %d crc %08x )\n", rom.name.c_str(), rom.name.c_str(),
               static_cast<int>(rom.len), rom.crc);
      } else {
        TextAppendf(out, "\trom ( name %s size %d crc %08x )\n", rom.name.c_str(), static_cast<int>(rom.len), rom.crc);
      }
    }
    TextAppendf(out, ")\n\n");
  }

  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    nEmuActiveDriver = i;
    if (!(EmuDrvGetFlags() & EmuFlagBoardSet)) continue;
    TextAppendf(out, "resource (\n");
    TextAppendf(out, "\tname %s\n", Text(EmuTextShortName));
    Description(out, Text(EmuTextFullName), Text(EmuTextComment));
    TextAppendf(out, "\tyear %s\n", Text(EmuTextDate));
    TextAppendf(out, "\tmanufacturer \"%s\"\n", Text(EmuTextManufacturer));
    for (const DatRom& rom : ResourceRoms()) {
      TextAppendf(out, "\trom ( name %s size %d crc %08x )\n", rom.name.c_str(), static_cast<int>(rom.len), rom.crc);
    }
    TextAppendf(out, ")\n");
  }
}

// Writes one self-contained line per ROM, so the set's names repeat on each. With | for the
// separator, a 1024-byte ROM r1 that clone ab shares with parent aa gives |aa|Full A|ab|Full
// B|r1|0000abcd|1024|aa|r1|.
void WriteRomCenter(std::string& out) {
  TextAppendf(out, "[CREDITS]\n");
  TextAppendf(out, "Author=Zorvane\n");
  TextAppendf(out, "Version=%.20s\n", szVersionText);
  TextAppendf(out, "Comment=Emulator for MC68000/Z80 based arcade games\n");
  TextAppendf(out, "[DAT]\n");
  TextAppendf(out, "version=2.00\n");
  TextAppendf(out, "[EMULATOR]\n");
  TextAppendf(out, "refname=Zorvane\n");
  TextAppendf(out, "version=Zorvane v%.20s\n", szVersionText);
  TextAppendf(out, "[GAMES]\n");

  const auto pair = [&out](const std::string& a, const std::string& b) {
    TextAppendf(out, "%c%s%c%s", kSep, a.c_str(), kSep, b.c_str());
  };
  const auto rom = [&out](const DatRom& r) {
    TextAppendf(out, "%c%s%c%08x%c%d", kSep, r.name.c_str(), kSep, r.crc, kSep, static_cast<int>(r.len));
  };

  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    nEmuActiveDriver = i;
    if (EmuDrvGetFlags() & EmuFlagBoardSet) continue;
    const Game g = Describe(i);
    const bool clone = g.parent >= 0;
    // Empty for a game with neither parent nor board set; the field is still written, which keeps
    // the later ones in place.
    const std::string& romof = clone ? g.parentShort : g.boardRom;
    for (std::size_t r = 0; r < g.roms.size(); ++r) {
      if (g.roms[r].len == 0) continue;
      // The first pair is the parent's. A game that is no clone stands as its own parent, so its
      // names appear twice.
      pair(clone ? g.parentShort : g.shortName, clone ? g.parentFull : g.fullName);
      pair(g.shortName, g.fullName);
      rom(g.roms[r]);
      TextAppendf(out, "%c%s", kSep, romof.c_str());
      TextAppendf(out, "%c%s%c\n", kSep, g.merged[r] ? g.roms[r].name.c_str() : "", kSep);
    }
  }

  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    nEmuActiveDriver = i;
    if (!(EmuDrvGetFlags() & EmuFlagBoardSet)) continue;
    const std::string shortName = Text(EmuTextShortName);
    const std::string fullName = Text(EmuTextFullName);
    for (const DatRom& r : ResourceRoms()) {
      pair(shortName, fullName);
      pair(shortName, fullName);
      rom(r);
      // Empty romof and merge fields plus the closing separator, giving these lines as many fields
      // as the game lines.
      TextAppendf(out, "%c%c%c\n", kSep, kSep, kSep);
    }
  }
}

}  // namespace

std::string AppDatPath(int format) {
  char name[80];
  // The version is cut to 20 characters, which keeps the whole name well inside the 80-byte
  // buffer.
  std::snprintf(name, sizeof(name), format == DatRomCenter ? "Zorvane v%.20s (RomCenter).dat" : "Zorvane v%.20s (CMPro).dat",
                szVersionText);
  return AppHomePath(name);
}

int AppWriteDat(int format) {
  const uint32_t saved = nEmuActiveDriver;
  std::string out;
  // Any value other than DatRomCenter produces the clrmamepro file, matching the choice of name in
  // AppDatPath.
  if (format == DatRomCenter) {
    WriteRomCenter(out);
  } else {
    WriteClrMamePro(out);
  }
  // Restored before the write, so a failed write leaves the selected driver as it was too.
  nEmuActiveDriver = saved;
  return SafeWriteFile(AppDatPath(format), out) == 0 ? 0 : -1;
}
