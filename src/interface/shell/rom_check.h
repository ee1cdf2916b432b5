// The ROM-set check and the ROM-load callback: where each ROM of the selected
// driver lies among the candidate archives, the verdict on the set, the two
// report texts, and the callback through which the driver's init reads every
// ROM.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/shell/zip_archive.h"

// A growable report text.
struct RomText {
  std::string szText;
  std::size_t Length() const { return szText.size(); }
};

// Appends one formatted piece; on allocation failure the text stays as it
// was. Returns 0.
int RomTextPrintf(RomText* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Empties the text. Returns 0.
int RomTextReset(RomText* text);

inline constexpr int RomArchiveSlots = 16;
// The candidate archive paths of the driver being checked or loaded: for each
// archive name n in order, ROM folder f followed by the name, as an absolute
// path, each distinct path once; a null slot ends the list, and the
// seventeenth is always null. The caller owns the texts.
extern const char* szRomArchiveList[RomArchiveSlots + 1];

struct RomStatus {
  uint8_t nStatus;  // RomStatus* values below
  int32_t nArchive;  // slot in szRomArchiveList where the ROM was found
  int32_t nEntry;    // entry index in that archive's listing
};

inline constexpr uint8_t RomStatusMissing = 0;
inline constexpr uint8_t RomStatusOkay = 1;
inline constexpr uint8_t RomStatusBadCrc = 2;
inline constexpr uint8_t RomStatusShort = 3;
inline constexpr uint8_t RomStatusLong = 4;

// nRomCheckFlags bits.
inline constexpr int RomFlagEssentialMissing = 0x01;
inline constexpr int RomFlagGraphicsMissing = 0x02;
inline constexpr int RomFlagSoundMissing = 0x04;
inline constexpr int RomFlagNoArchive = 0x08;
inline constexpr int RomFlagEssentialDifferent = 0x10;
inline constexpr int RomFlagGraphicsDifferent = 0x20;
inline constexpr int RomFlagSoundDifferent = 0x40;

extern std::unique_ptr<RomStatus[]> pRomStatus;
extern int nRomCount;
extern int nRomArchiveOpen;    // slot of the archive open for loading, -1 none
extern int bRomArchiveFound;   // some candidate archive could be opened
extern int nRomCheckFlags;

// What the last loud check found, and one line per missing or different ROM.
extern RomText RomReportSummary;
extern RomText RomReportDetail;

// When set, the check stops between archives once the flag turns true (the
// availability scan's cancel), returning 1.
extern const std::atomic<bool>* pRomCheckCancel;

// The host's loading window is told "Loading <rom name>" before each ROM
// loads: it sets its title and repaints it; nothing else may run from there,
// since the driver's init is under way.

// Checks the ROMs of nEmuActiveDriver against szRomArchiveList. Loud (quiet
// 0): fills the status, the flags and both reports, installs the callback,
// returns 0. Quiet: fills the status only and returns 1 when a ROM with a
// non-zero type is not found intact, else 0. Both return 1 at once when the
// driver has no ROM or the status cannot be allocated.
int RomCheckSet(int quiet);
// Closes the archive, removes the callback, frees the status. Returns 0.
int RomCheckDone();
// The part of path after its last "\" or "/".
const char* RomBaseName(const char* path);
// Entry index of ROM rom in the current listing; -1 none; -2 past the last ROM.
int RomFindEntry(int rom);
// The ROM-load callback: loads ROM rom into dest. 0 when loaded, 1 otherwise.
int RomLoadFromArchive(uint8_t* dest, int* written, int rom);

// Fills szRomArchiveList for nEmuActiveDriver from its archive names and
// szAppRomPaths (a relative folder is inside the data folder; a folder with
// or without its trailing separator), keeping the texts in owned. Returns the
// number of names.
int RomBuildArchiveList(std::array<std::string, RomArchiveSlots>& owned);
// Clears the 17 slots of szRomArchiveList.
void RomClearArchiveList();
