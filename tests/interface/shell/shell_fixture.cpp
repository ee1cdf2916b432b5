/*
 * Supplies temporary home folders, files, zip archives and fake drivers to the shell's tests. An
 * EmuDriver takes plain function pointers without a context argument, so the callbacks are
 * templates instantiated once per slot, and each finds its set through gSets. The FakeDrivers
 * constructor fills gSets, builds the driver records from kSlots and installs them as the driver
 * list; the destructor undoes this in reverse. Sets, loaded ROM bytes and call counts are
 * file-wide state, so one FakeDrivers may exist at a time.
 */
#include "interface/shell/shell_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zvshell {

HomeScope::HomeScope() {
  const char* old = std::getenv("ZORVANE_HOME");
  // Kept apart from the saved text so that the destructor can tell an unset variable from one set
  // to an empty text.
  hadHome_ = old != nullptr;
  if (old) savedHome_ = old;
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/zvshellXXXXXX";
  const char* made = mkdtemp(pattern);
  EXPECT_NE(made, nullptr);
  dir_ = made ? made : "/tmp";
  setenv("ZORVANE_HOME", dir_.c_str(), 1);
}

HomeScope::~HomeScope() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  if (hadHome_) {
    setenv("ZORVANE_HOME", savedHome_.c_str(), 1);
  } else {
    unsetenv("ZORVANE_HOME");
  }
}

std::string Numbered(const char* prefix, int n, const char* suffix) {
  // Longer results are cut at 63 characters.
  char text[64];
  std::snprintf(text, sizeof(text), "%s%d%s", prefix, n, suffix);
  return text;
}

std::vector<uint8_t> Bytes(std::size_t len, uint8_t seed) {
  std::vector<uint8_t> v(len);
  // The same length and seed give the same bytes on every run. Adding 1 keeps seed 0 from starting
  // the generator at zero, and unsigned arithmetic keeps seed 255 from wrapping.
  uint32_t x = 0x9E3779B9u * (seed + 1u);
  for (auto& b : v) {
    x = x * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

uint32_t Crc(const std::vector<uint8_t>& data) {
  return static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened yields an empty text, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void WriteZip(const std::string& path, const std::vector<ZipFile>& files) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  // A failed ASSERT returns from this function only; the calling test goes on with its failure
  // recorded.
  ASSERT_NE(zf, nullptr) << path;
  for (const ZipFile& f : files) {
    zip_fileinfo info{};
    if (f.wrongCrc) {
      // A stored entry written raw, so the directory carries the CRC we give.
      ASSERT_EQ(zipOpenNewFileInZip2_64(zf, f.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1, 0),
                ZIP_OK);
      ASSERT_EQ(zipWriteInFileInZip(zf, f.data.data(), static_cast<unsigned>(f.data.size())), ZIP_OK);
      // In raw mode minizip records the size and CRC it is given. The exclusive or with a non-zero
      // constant guarantees a value that differs from the true CRC.
      ASSERT_EQ(zipCloseFileInZipRaw64(zf, f.data.size(), Crc(f.data) ^ 0x5A5A5A5Au), ZIP_OK);
      continue;
    }
    ASSERT_EQ(zipOpenNewFileInZip64(zf, f.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    f.stored ? 0 : Z_DEFLATED, f.stored ? 0 : Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    // An entry without data is still opened and closed, so it exists in the archive with length 0.
    if (!f.data.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(zf, f.data.data(), static_cast<unsigned>(f.data.size())), ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

void ZipCommand(const std::string& path, const std::vector<ZipFile>& files, bool stored) {
  // The command below changes its folder first, so a relative target would end up in the wrong
  // place.
  const std::filesystem::path target = std::filesystem::absolute(path);
  std::filesystem::create_directories(target.parent_path());
  // The entries are laid out in a work folder beside the archive and zipped from inside it, so
  // they are stored under their relative names.
  const std::filesystem::path work = target.parent_path() / (target.filename().string() + ".src");
  std::filesystem::remove_all(work);
  std::string names;
  for (const ZipFile& f : files) {
    const std::filesystem::path p = work / f.name;
    std::filesystem::create_directories(p.parent_path());
    WriteFile(p.string(), std::string(f.data.begin(), f.data.end()));
    names += " '" + f.name + "'";
  }
  // The -X option leaves out extra file attributes, -D leaves out folder entries and -0 stores
  // without compression.
  const std::string cmd = "cd '" + work.string() + "' && zip -q -X -D " + (stored ? "-0 " : "") + "'" +
                          target.string() + "'" + names;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::filesystem::remove_all(work);
}

namespace {

constexpr int kMaxSets = 8;
// Points into the sets held by the FakeDrivers constructor. The callbacks read their slot without
// a null check, so it must be filled for as long as they can be called.
std::array<const FakeSet*, kMaxSets> gSets{};
std::vector<std::vector<uint8_t>> gLoaded;
FakeDrivers::Counts gCounts;

template <int N>
int RomInfo(EmuRomInfo* out, unsigned i) {
  const FakeSet& s = *gSets[N];
  // A result of 1 marks the end of the ROM table. The index is checked even when out is null, so a
  // caller can probe the table's length.
  if (i >= s.roms.size()) return 1;
  if (out) {
    out->nLen = s.roms[i].len;
    out->nCrc = s.roms[i].crc;
    out->nType = s.roms[i].type;
  }
  return 0;
}

template <int N>
int RomName(char** out, unsigned i, int alias) {
  const FakeSet& s = *gSets[N];
  if (i >= s.roms.size() || alias != 0) return 1;
  *out = const_cast<char*>(s.roms[i].name.c_str());
  return 0;
}

template <int N>
int ZipName(char** out, unsigned n) {
  if (gSets[N]->noZip) {
    *out = nullptr;
    return 1;
  }
  return EmuDrvDefaultZipName(out, n);
}

template <int N>
int Init() {
  const FakeSet& s = *gSets[N];
  gLoaded.assign(s.roms.size(), {});
  int failed = 0;
  for (std::size_t i = 0; i < s.roms.size(); ++i) {
    if (s.roms[i].type == 0) continue;
    // The filler makes bytes that the load did not write recognizable. ROMs of type 0 are skipped
    // and keep an empty buffer, so buffer and ROM indices stay equal.
    gLoaded[i].assign(s.roms[i].len, 0xEE);
    // The loop goes on after a failure, so the remaining ROMs are still tried and a tolerant set
    // holds whatever could be loaded.
    if (EmuLoadRom(gLoaded[i].data(), static_cast<int>(i), 1) != 0) failed = 1;
  }
  return s.tolerant ? 0 : failed;
}

template <int N>
int Scan(int action, int* pnMin) {
  // Each instantiation has its own arrays, so slots do not share this memory.
  static uint8_t ram[16] = {}, nvram[8] = {};
  if (pnMin) *pnMin = 0;
  if (!gSets[N]->ram) return 0;
  if (action & EmuScanNonVolatile) EmuScanArea(nvram, sizeof(nvram), "NVRAM");
  if (action & EmuScanVolatile) EmuScanArea(ram, sizeof(ram), "RAM");
  return 0;
}

int Exit() {
  ++gCounts.exits;
  return 0;
}

int Frame() {
  ++gCounts.frames;
  if (pEmuDraw) ++gCounts.drawn;
  if (pEmuSoundOut) ++gCounts.sounding;
  return 0;
}

struct Slots {
  int (*zip)(char**, unsigned);
  int (*info)(EmuRomInfo*, unsigned);
  int (*name)(char**, unsigned, int);
  int (*init)();
  int (*scan)(int, int*);
};

// Expands to one entry per slot number: entry 0 holds the callbacks compiled for gSets[0], entry 1
// those for gSets[1], and so on.
template <int... N>
constexpr std::array<Slots, sizeof...(N)> MakeSlots(std::integer_sequence<int, N...>) {
  return {Slots{ZipName<N>, RomInfo<N>, RomName<N>, Init<N>, Scan<N>}...};
}
constexpr auto kSlots = MakeSlots(std::make_integer_sequence<int, kMaxSets>{});

}  // namespace

std::vector<std::vector<uint8_t>>& FakeDrivers::Loaded() { return gLoaded; }
FakeDrivers::Counts& FakeDrivers::Calls() { return gCounts; }

FakeDrivers::FakeDrivers(std::vector<FakeSet> sets) {
  // Static, since gSets points into it. A second FakeDrivers replaces these sets, and the
  // destructor of an older one would then clear the slots of the newer, so destroy the old one
  // first.
  static std::vector<FakeSet> held;
  held = std::move(sets);
  EXPECT_LE(held.size(), static_cast<std::size_t>(kMaxSets));
  drivers_.reserve(held.size());
  // EXPECT_LE records a failure but does not stop, so the loop keeps itself within the slots.
  for (std::size_t i = 0; i < held.size() && i < kMaxSets; ++i) {
    gSets[i] = &held[i];
    const FakeSet& s = held[i];
    const Slots& f = kSlots[i];
    drivers_.push_back(EmuDriver{s.shortName, s.fullName, s.comment, "Maker", "CPS1", "1991", s.parent, s.boardRom,
                                 s.flags, 2, EmuHwCapcom << 24, f.zip, f.info, f.name, nullptr, nullptr, f.init, Exit,
                                 Frame, nullptr, s.ram ? f.scan : nullptr, nullptr, 384, 224, 4, 3});
  }
  // The addresses are taken once drivers_ is complete, because a growing vector would move the
  // records.
  std::vector<const EmuDriver*> list;
  for (const EmuDriver& d : drivers_) list.push_back(&d);
  scope_ = std::make_unique<zvtest::DriverListScope>(list);
}

FakeDrivers::~FakeDrivers() {
  // The driver list goes first, so no callback can be reached through it once the slots are null.
  scope_.reset();
  gSets.fill(nullptr);
}

}  // namespace zvshell
