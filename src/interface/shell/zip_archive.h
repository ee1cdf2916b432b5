// Zip archive access: at most one archive open at a time, its entries listed
// with name, length and CRC-32, and one entry read by its position in the
// archive's directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RomArchiveEntry {
  // The entry's name exactly as the archive stores it, folders included;
  // empty for an entry whose name is missing or not a usable text (such an
  // entry keeps its place in the listing but is never matched).
  std::string szName;
  uint32_t nLen = 0;  // uncompressed length
  uint32_t nCrc = 0;  // CRC-32 as the directory records it
};

// The reader's current entry, counting from 0 in directory order.
extern int nRomArchivePos;

// Opens the zip file at path (resolved by AppHomePath) at its first entry.
// Returns 0, or 1 when it cannot be opened as a zip archive. An archive still
// open is closed first.
int RomArchiveOpen(const char* path);
// Closes the open archive, if any. Returns 0.
int RomArchiveClose();
// True while an archive is open.
bool RomArchiveIsOpen();
// Lists the open archive in directory order: one record per entry the
// directory declares, *count set to that number when count is not null.
// Returns 1 (and closes the archive) when nothing is open, entries is null,
// memory runs out or the archive has no first entry.
int RomArchiveList(std::vector<RomArchiveEntry>* entries, int* count);
// Reads entry number entry into dest, at most length bytes, the count read in
// *written. Returns 0, 2 when the data's CRC-32 differs from the archive's
// record (only checked when the whole entry was read), 1 on any other failure.
int RomArchiveRead(uint8_t* dest, int length, int* written, int entry);
