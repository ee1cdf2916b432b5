/*
 * Matches the active driver's ROMs against a list of candidate zip archives, then serves those
 * ROMs to the driver's init. RomBuildArchiveList fills szRomArchiveList, and RomCheckSet walks it,
 * recording in pRomStatus the archive slot and entry where a ROM was found. A loud check then
 * installs RomLoadFromArchive, which reads by those recorded positions. The list and the strings
 * it points into must therefore stay unchanged from the check until the last load. The state is
 * global and tied to nEmuActiveDriver, so two checks cannot run side by side.
 */
#include "interface/shell/rom_check.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <new>

#include "core/emu.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/text_printf.h"

const char* szRomArchiveList[RomArchiveSlots + 1] = {};
std::unique_ptr<RomStatus[]> pRomStatus;
int nRomCount = 0;
// Lets consecutive loads from one archive share a single open; RomLoadFromArchive reopens only
// when the wanted slot differs.
int nRomArchiveOpen = -1;
int bRomArchiveFound = 0;
int nRomCheckFlags = 0;
RomText RomReportSummary;
RomText RomReportDetail;
const std::atomic<bool>* pRomCheckCancel = nullptr;

namespace {

// The listing of the archive being examined.
std::vector<RomArchiveEntry> RomListing;

// Ends the alias loop of RomFindEntry even for a driver that never reports the end of its names.
constexpr int kMaxAliases = 65536;

// A null flag means the check cannot be cancelled. Relaxed order is enough, as no other data is
// read on the strength of the flag.
bool Cancelled() { return pRomCheckCancel && pRomCheckCancel->load(std::memory_order_relaxed); }

const char* FirstName(int rom, const char* fallback) {
  char* name = nullptr;
  if (EmuDrvGetRomName(&name, rom, 0) != 0 || !name) return fallback;
  return name;
}

void AppendKindWords(RomText* text, uint32_t type) {
  RomTextPrintf(text, "The ");
  if (type & EmuRomEssential) RomTextPrintf(text, "essential ");
  if (type & EmuRomGraphics) RomTextPrintf(text, "graphics ");
  if (type & EmuRomSound) RomTextPrintf(text, "sound ");
  RomTextPrintf(text, "rom ");
}

// Needs the listing that st.nEntry indexes, so it has to run before RomCheckSet clears RomListing.
// Sizes are cut to whole kilobytes: 1536 bytes prints as 1k.
void AppendDifference(int rom, const EmuRomInfo& ri) {
  const RomStatus& st = pRomStatus[rom];
  const RomArchiveEntry& e = RomListing[static_cast<std::size_t>(st.nEntry)];
  const char* base = RomBaseName(e.szName.c_str());
  AppendKindWords(&RomReportDetail, ri.nType);
  switch (st.nStatus) {
    case RomStatusBadCrc:
      RomTextPrintf(&RomReportDetail, "%s has a CRC of %.8X. (It should be %.8X.)\n", base, e.nCrc, ri.nCrc);
      break;
    case RomStatusShort:
      RomTextPrintf(&RomReportDetail, "%s is %dk which is incomplete. (It should be %dk.)\n", base,
                    static_cast<int>(e.nLen / 1024), static_cast<int>(ri.nLen / 1024));
      break;
    default:
      RomTextPrintf(&RomReportDetail, "%s is %dk which is too big. (It should be %dk.)\n", base,
                    static_cast<int>(e.nLen / 1024), static_cast<int>(ri.nLen / 1024));
      break;
  }
}

// Runs after the last archive, because a ROM absent from one may turn up in a later one. A ROM of
// type 0 gets no line and sets no flag here.
void MissingReport() {
  nRomCheckFlags = 0;
  struct Kind {
    uint32_t type;
    int missing;
    int different;
  };
  constexpr Kind kinds[] = {{EmuRomEssential, RomFlagEssentialMissing, RomFlagEssentialDifferent},
                            {EmuRomGraphics, RomFlagGraphicsMissing, RomFlagGraphicsDifferent},
                            {EmuRomSound, RomFlagSoundMissing, RomFlagSoundDifferent}};
  for (int i = 0; i < nRomCount; ++i) {
    EmuRomInfo ri{};
    EmuDrvGetRomInfo(&ri, i);
    const uint8_t s = pRomStatus[i].nStatus;
    if (s == RomStatusMissing && ri.nType != 0) {
      AppendKindWords(&RomReportDetail, ri.nType);
      RomTextPrintf(&RomReportDetail, "%s was not found.\n", FirstName(i, "Unknown"));
    }
    for (const Kind& k : kinds) {
      if (!(ri.nType & k.type)) continue;
      // A short ROM counts as missing data, a long one or a wrong CRC only as different. One ROM
      // may have several kinds: a short ROM that is both essential and graphics sets 0x01 and
      // 0x02.
      if (s == RomStatusMissing || s == RomStatusShort) nRomCheckFlags |= k.missing;
      if (s == RomStatusBadCrc || s == RomStatusLong) nRomCheckFlags |= k.different;
    }
  }
  if (!bRomArchiveFound) nRomCheckFlags |= RomFlagNoArchive;
}

void Verdict() {
  const int f = nRomCheckFlags;
  if (f == 0) {
    RomTextPrintf(&RomReportSummary, "The romset is fine.\n");
    return;
  }
  // 0x07 joins the three missing bits.
  if (f & 0x07) RomTextPrintf(&RomReportSummary, "However the romset is INCOMPLETE.\n");
  if (f & RomFlagEssentialMissing) {
    RomTextPrintf(&RomReportSummary, "Essential rom data is missing - the game probably won't run.\n");
    return;
  }
  if (f & RomFlagEssentialDifferent) RomTextPrintf(&RomReportSummary, "Some essential roms are different. ");
  if (f & RomFlagGraphicsMissing) {
    RomTextPrintf(&RomReportSummary, "Graphical data is missing. ");
  } else if (f & RomFlagGraphicsDifferent) {
    RomTextPrintf(&RomReportSummary, "Some graphics roms are different. ");
  }
  if (f & RomFlagSoundMissing) {
    RomTextPrintf(&RomReportSummary, "Sound data is missing. ");
  } else if (f & RomFlagSoundDifferent) {
    RomTextPrintf(&RomReportSummary, "Some sound roms are different. ");
  }
  // 0x76 covers the bits whose sentences above end in a space instead of a line end. 0x01 has
  // already returned, and 0x08 prints nothing in this function.
  if (f & 0x76) RomTextPrintf(&RomReportSummary, "\n");
}

// One summary line per candidate: found, missing, or there but unreadable
// (a damaged or truncated zip, or one the user may not read).
void ReportCandidate(const char* path, bool listed, bool* damaged) {
  if (listed) {
    RomTextPrintf(&RomReportSummary, "Found %s okay.\n", path);
    return;
  }
  const std::string host = AppHomePath(path);
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    RomTextPrintf(&RomReportSummary, "Couldn't open %s\n", path);
  } else if (::access(host.c_str(), R_OK) != 0) {
    RomTextPrintf(&RomReportSummary, "Couldn't read %s: permission denied.\n", path);
  } else {
    RomTextPrintf(&RomReportSummary, "Couldn't read %s: the file is damaged or not a zip archive.\n", path);
    *damaged = true;
  }
}

// The closing line of a report that is shown: what the user can do.
void Advice(bool damaged) {
  const int f = nRomCheckFlags;
  // A damaged candidate needs no advice when the other archives completed the set.
  if (f == 0) return;
  // Tested before RomFlagNoArchive because a damaged zip as the sole candidate sets both, and
  // telling the user to add the file would then mislead.
  if (damaged) {
    RomTextPrintf(&RomReportSummary, "Replace the damaged file with a good copy of the set.\n");
  } else if (f & RomFlagNoArchive) {
    char* zip = nullptr;
    if (EmuDrvGetZipName(&zip, 0) != 0 || !zip) zip = const_cast<char*>("the set's zip file");
    RomTextPrintf(&RomReportSummary,
                  "Put %.64s in one of the folders above, or add the folder that holds it with \"Rom Dirs...\" in "
                  "Game > Load game.\n",
                  zip);
  } else {
    RomTextPrintf(&RomReportSummary,
                  "Replace the set's zip files with a complete set of this version (Misc > Generate ClrMAME Pro dat "
                  "lists every rom with its size and CRC).\n");
  }
}

// A candidate archive: ROM folder and archive name joined (a folder without
// its trailing separator gets one), taken inside the data folder when
// relative, "." and ".." parts resolved.
std::string CandidatePath(const char* folder, const char* zip) {
  std::string path = folder ? folder : "";
  // An empty folder gets no slash: "/" plus the name would be an absolute path, not one inside the
  // data folder.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  // Normalising makes different spellings equal, "/data/./a.zip" and "/data/a.zip" for instance,
  // which the duplicate search in RomBuildArchiveList relies on.
  return std::filesystem::path(AppHomePath(path + zip)).lexically_normal().string();
}

}  // namespace

int RomTextPrintf(RomText* text, const char* format, ...) {
  if (!text || !format) return 0;
  va_list args;
  va_start(args, format);
  // Catching here keeps va_end on the path; the report just lacks this piece.
  try {
    TextAppendv(text->szText, format, args);
  } catch (const std::bad_alloc&) {
  }
  va_end(args);
  return 0;
}

int RomTextReset(RomText* text) {
  if (!text) return 1;
  text->szText.clear();
  text->szText.shrink_to_fit();
  return 0;
}

// Returns a pointer into path, not a copy: "sub/a.bin" gives "a.bin", a path ending in a separator
// gives an empty string, and null comes back as null.
const char* RomBaseName(const char* path) {
  if (!path) return path;
  const char* base = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  return base;
}

// Names outrank CRCs, and an earlier alias outranks a later one wherever the entries stand in the
// listing. The CRC pass finds renamed files once every alias has failed. Folders inside the zip
// and letter case are ignored.
int RomFindEntry(int rom) {
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, rom) != 0) return -2;
  char* name = nullptr;
  for (int a = 0; a < kMaxAliases && EmuDrvGetRomName(&name, rom, a) == 0; ++a) {
    if (!name) continue;
    for (std::size_t i = 0; i < RomListing.size(); ++i) {
      const std::string& entry = RomListing[i].szName;
      if (!entry.empty() && strcasecmp(name, RomBaseName(entry.c_str())) == 0) return static_cast<int>(i);
    }
  }
  // A CRC of 0 is treated as unknown, as in RomCheckSet, so it matches nothing.
  if (ri.nCrc != 0) {
    for (std::size_t i = 0; i < RomListing.size(); ++i) {
      if (!RomListing[i].szName.empty() && RomListing[i].nCrc == ri.nCrc) return static_cast<int>(i);
    }
  }
  return -1;
}

int RomCheckSet(int quiet) {
  // The old state goes first, so that each early return below leaves no load callback working from
  // a freed status array.
  RomArchiveClose();
  nRomArchiveOpen = -1;
  bRomArchiveFound = 0;
  pEmuRomLoadHook = nullptr;
  nRomCheckFlags = 0;
  pRomStatus.reset();
  nRomCount = 0;
  if (!quiet) {
    RomTextReset(&RomReportSummary);
    RomTextReset(&RomReportDetail);
  }

  bool damaged = false;
  int count = 0;
  while (EmuDrvGetRomInfo(nullptr, count) == 0) ++count;
  if (count == 0) return 1;
  // The trailing parentheses zero the array, which makes each ROM start as RomStatusMissing.
  pRomStatus.reset(new (std::nothrow) RomStatus[static_cast<std::size_t>(count)]());
  if (!pRomStatus) return 1;
  nRomCount = count;

  for (int a = 0; a < RomArchiveSlots && szRomArchiveList[a]; ++a) {
    // A cancelled check returns with the statuses only partly filled, so its result says nothing
    // about the set.
    if (Cancelled()) {
      RomListing.clear();
      return 1;
    }
    RomArchiveClose();
    nRomArchiveOpen = -1;
    const char* path = szRomArchiveList[a];
    int entries = 0;
    const bool opened = RomArchiveOpen(path) == 0;
    const bool listed = opened && RomArchiveList(&RomListing, &entries) == 0;
    if (!quiet) ReportCandidate(path, listed, &damaged);
    if (!listed) continue;
    bRomArchiveFound = 1;
    nRomArchiveOpen = a;

    for (int i = 0; i < nRomCount; ++i) {
      RomStatus& st = pRomStatus[i];
      // An intact ROM keeps its first place. One found with a wrong size or CRC is searched again
      // in the next archives, and a later find replaces the earlier: a bad CRC in slot 0 and a
      // good copy in slot 2 end as okay in slot 2.
      if (st.nStatus == RomStatusOkay) continue;
      const int entry = RomFindEntry(i);
      if (entry < 0) continue;
      const RomArchiveEntry& e = RomListing[static_cast<std::size_t>(entry)];
      EmuRomInfo ri{};
      EmuDrvGetRomInfo(&ri, i);
      st.nArchive = a;
      st.nEntry = entry;
      st.nStatus = RomStatusOkay;
      // The CRC is compared only at equal length. With 0x10000 bytes expected, an entry of 0x8000
      // is short whatever its CRC.
      if (e.nLen == ri.nLen) {
        if (ri.nCrc != 0 && ri.nCrc != e.nCrc) st.nStatus = RomStatusBadCrc;
      } else {
        st.nStatus = e.nLen < ri.nLen ? RomStatusShort : RomStatusLong;
      }
      if (!quiet && st.nStatus != RomStatusOkay) AppendDifference(i, ri);
    }
    RomListing.clear();
    RomListing.shrink_to_fit();
  }

  // A quiet check ends here without installing the callback, and the last archive may still be
  // open until RomCheckDone or the next check closes it.
  if (quiet) {
    for (int i = 0; i < nRomCount; ++i) {
      EmuRomInfo ri{};
      EmuDrvGetRomInfo(&ri, i);
      if (pRomStatus[i].nStatus != RomStatusOkay && ri.nType != 0) return 1;
    }
    return 0;
  }

  MissingReport();
  // The verdict's "However" continues a "Found ... okay." line, which exists only if some archive
  // was listed.
  if (bRomArchiveFound) Verdict();
  Advice(damaged);
  // Installed even for an incomplete set; the missing ROMs then fail one by one in
  // RomLoadFromArchive.
  pEmuRomLoadHook = RomLoadFromArchive;
  return 0;
}

// Leaves both report texts and szRomArchiveList alone, so the reports can still be shown
// afterwards.
int RomCheckDone() {
  RomArchiveClose();
  nRomArchiveOpen = -1;
  pEmuRomLoadHook = nullptr;
  nRomCheckFlags = 0;
  pRomStatus.reset();
  nRomCount = 0;
  RomListing.clear();
  RomListing.shrink_to_fit();
  return 0;
}

// Only a missing ROM is refused outright, without an alert. ROMs marked as short, long or of a
// different CRC are still tried, and RomArchiveRead decides the outcome.
int RomLoadFromArchive(uint8_t* dest, int* written, int rom) {
  if (rom < 0 || rom >= nRomCount || !pRomStatus) return 1;

  const char* name = FirstName(rom, "unknown");
  char title[64];
  std::snprintf(title, sizeof(title), "Loading %s", name);
  AppRomLoading(title);

  const RomStatus& st = pRomStatus[rom];
  if (st.nStatus == RomStatusMissing) return 1;
  if (st.nArchive < 0 || st.nArchive >= RomArchiveSlots || !szRomArchiveList[st.nArchive]) return 1;

  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, rom) != 0) return 1;
  if (st.nArchive != nRomArchiveOpen || !RomArchiveIsOpen()) {
    RomArchiveClose();
    // Set before the attempt, so a failed open does not leave the slot of the archive just closed.
    nRomArchiveOpen = -1;
    if (RomArchiveOpen(szRomArchiveList[st.nArchive]) != 0) return 1;
    nRomArchiveOpen = st.nArchive;
  }

  // RomArchiveRead takes an int, so a larger length is capped at the highest int instead of
  // turning negative.
  const int len = ri.nLen > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(ri.nLen);
  const int result = RomArchiveRead(dest, len, written, st.nEntry);
  if (result == 0) return 0;

  char message[160];
  // Result 2 is reported as a CRC error, other failures as a plain error. nRomArchiveOpen is a
  // valid slot by now.
  std::snprintf(message, sizeof(message), "%s reading %.30s from %.30s", result == 2 ? "CRC error" : "Error", name,
                RomBaseName(szRomArchiveList[nRomArchiveOpen]));
  AppAlert(message, 1);
  return 1;
}

// Every folder is tried for the first archive name before the second name begins, and that order
// decides which intact copy RomCheckSet keeps. Four names times AppRomPathCount folders must fit
// in RomArchiveSlots, so raising either count means raising that limit.
int RomBuildArchiveList(std::array<std::string, RomArchiveSlots>& owned) {
  // The pointers are dropped before the strings they refer to change.
  RomClearArchiveList();
  for (std::string& s : owned) s.clear();
  int names = 0;
  std::size_t slots = 0;
  for (int n = 0; n < 4; ++n) {
    char* zip = nullptr;
    if (EmuDrvGetZipName(&zip, n) != 0 || !zip) break;
    for (int f = 0; f < AppRomPathCount; ++f) {
      // Folders that name the same place (the empty ones all name the data
      // folder) give one candidate, tried once.
      std::string path = CandidatePath(szAppRomPaths[f], zip);
      if (std::find(owned.begin(), owned.begin() + static_cast<std::ptrdiff_t>(slots), path) !=
          owned.begin() + static_cast<std::ptrdiff_t>(slots)) {
        continue;
      }
      owned[slots] = std::move(path);
      // The pointer stays valid because owned is a fixed array whose strings do not move while the
      // list is in use.
      szRomArchiveList[slots] = owned[slots].c_str();
      ++slots;
    }
    ++names;
  }
  szRomArchiveList[slots] = nullptr;
  // Counts names, not slots: two names over three distinct folders fill six slots but return 2.
  return names;
}

void RomClearArchiveList() {
  for (const char*& slot : szRomArchiveList) slot = nullptr;
}
