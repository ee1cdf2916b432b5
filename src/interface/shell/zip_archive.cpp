#include "interface/shell/zip_archive.h"

#include <unzip.h>

#include <new>

#include "interface/shell/app_paths.h"

int nRomArchivePos = 0;

namespace {

unzFile pRomArchive = nullptr;

// A directory declares more entries than this only when it is damaged or
// hostile: each entry takes at least 46 bytes of directory, and a ROM archive
// holds a few dozen.
constexpr ZPOS64_T kMaxEntries = 1u << 20;

// Names are texts of single-byte characters: no NUL inside, no control
// characters. Anything else is not a file name the program can match.
bool UsableName(const std::string& name) {
  if (name.empty()) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

int RomArchiveOpen(const char* path) {
  // One archive at a time: a handle left open by the caller is closed, not lost.
  RomArchiveClose();
  if (!path) return 1;
  const std::string host = AppHomePath(path);
  pRomArchive = unzOpen64(host.c_str());
  nRomArchivePos = 0;
  if (!pRomArchive) return 1;
  return 0;
}

int RomArchiveClose() {
  if (pRomArchive) unzClose(pRomArchive);
  pRomArchive = nullptr;
  nRomArchivePos = 0;
  return 0;
}

bool RomArchiveIsOpen() { return pRomArchive != nullptr; }

int RomArchiveList(std::vector<RomArchiveEntry>* entries, int* count) {
  if (!pRomArchive || !entries) return 1;

  unz_global_info64 gi{};
  if (unzGetGlobalInfo64(pRomArchive, &gi) != UNZ_OK || gi.number_entry > kMaxEntries) {
    RomArchiveClose();
    return 1;
  }
  const int declared = static_cast<int>(gi.number_entry);
  std::vector<RomArchiveEntry> list;
  try {
    list.resize(static_cast<std::size_t>(declared));
  } catch (const std::bad_alloc&) {
    RomArchiveClose();
    return 1;
  }

  if (unzGoToFirstFile(pRomArchive) != UNZ_OK) {
    RomArchiveClose();
    return 1;
  }
  nRomArchivePos = 0;
  while (nRomArchivePos < declared) {
    unz_file_info64 fi{};
    if (unzGetCurrentFileInfo64(pRomArchive, &fi, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK) {
      RomArchiveEntry& e = list[static_cast<std::size_t>(nRomArchivePos)];
      std::string name(fi.size_filename, '\0');
      if (fi.size_filename > 0 &&
          unzGetCurrentFileInfo64(pRomArchive, nullptr, name.data(), fi.size_filename, nullptr, 0, nullptr, 0) ==
              UNZ_OK &&
          UsableName(name)) {
        e.szName = std::move(name);
        e.nLen = fi.uncompressed_size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(fi.uncompressed_size);
        e.nCrc = static_cast<uint32_t>(fi.crc);
      }
    }
    ++nRomArchivePos;
    if (nRomArchivePos >= declared || unzGoToNextFile(pRomArchive) != UNZ_OK) break;
  }

  *entries = std::move(list);
  if (count) *count = declared;
  unzGoToFirstFile(pRomArchive);
  nRomArchivePos = 0;
  return 0;
}

int RomArchiveRead(uint8_t* dest, int length, int* written, int entry) {
  if (!pRomArchive || entry < 0 || length < 0 || (!dest && length > 0)) return 1;
  if (entry < nRomArchivePos) {
    if (unzGoToFirstFile(pRomArchive) != UNZ_OK) return 1;
    nRomArchivePos = 0;
  }
  while (nRomArchivePos < entry) {
    if (unzGoToNextFile(pRomArchive) != UNZ_OK) return 1;
    ++nRomArchivePos;
  }
  if (unzOpenCurrentFile(pRomArchive) != UNZ_OK) return 1;
  const int got = unzReadCurrentFile(pRomArchive, dest, static_cast<unsigned>(length));
  if (got >= 0 && written) *written = got;
  const int closed = unzCloseCurrentFile(pRomArchive);
  if (closed == UNZ_CRCERROR) return 2;
  if (closed != UNZ_OK || got < 0) return 1;
  return 0;
}
