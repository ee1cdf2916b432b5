// What the shell's tests share: a temporary data folder, zip archives made
// with minizip's writer or the zip command, and a small driver list whose ROM
// tables each test fills in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_host.h"
#include "support/test_drivers.h"

namespace zvshell {

// The host for the test's lifetime: a copy of the one installed before (or
// an empty one) whose slots the test sets in ops; the old one comes back at
// the end.
class HostScope {
 public:
  HostScope() : ops(pAppHost ? *pAppHost : AppHostOps{}), saved_(pAppHost) { pAppHost = &ops; }
  ~HostScope() { pAppHost = saved_; }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;
  AppHostOps ops;

 private:
  const AppHostOps* saved_;
};

// A fresh ZORVANE_HOME for the test's lifetime.
class HomeScope {
 public:
  HomeScope();
  ~HomeScope();
  HomeScope(const HomeScope&) = delete;
  HomeScope& operator=(const HomeScope&) = delete;
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& relative) const { return dir_ + "/" + relative; }

 private:
  std::string dir_;
  std::string savedHome_;
  bool hadHome_;
};

// prefix, the number and suffix as one text ("r3.bin").
std::string Numbered(const char* prefix, int n, const char* suffix = "");
std::vector<uint8_t> Bytes(std::size_t len, uint8_t seed);
uint32_t Crc(const std::vector<uint8_t>& data);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

struct ZipFile {
  std::string name;
  std::vector<uint8_t> data;
  bool stored = false;    // no compression
  bool wrongCrc = false;  // the archive records a CRC-32 the data does not have
};

// Writes an archive with minizip's writer, entries in the given order.
void WriteZip(const std::string& path, const std::vector<ZipFile>& files);
// Writes an archive with the zip command (stored entries when stored is set).
void ZipCommand(const std::string& path, const std::vector<ZipFile>& files, bool stored);

// One test set: its texts and ROM table (name, length, CRC-32, type).
struct FakeRom {
  std::string name;
  uint32_t len;
  uint32_t crc;
  uint32_t type;
};
struct FakeSet {
  FakeSet(const char* s, const char* f, const char* c = nullptr, const char* p = nullptr, const char* b = nullptr,
          uint32_t fl = EmuFlagWorking, std::vector<FakeRom> r = {})
      : shortName(s), fullName(f), comment(c), parent(p), boardRom(b), flags(fl), roms(std::move(r)) {}
  const char* shortName = "";
  const char* fullName = "";
  const char* comment = nullptr;
  const char* parent = nullptr;
  const char* boardRom = nullptr;
  uint32_t flags = EmuFlagWorking;
  std::vector<FakeRom> roms;
  bool noZip = false;     // declares no archive name at all
  bool tolerant = false;  // the init succeeds even when ROMs fail to load
  bool ram = false;       // offers a few bytes of RAM and battery-backed RAM to states
  FakeSet WithRam() const {
    FakeSet s = *this;
    s.ram = true;
    return s;
  }
};

// Installs up to eight test sets as the driver list. Each set's init loads
// every ROM of non-zero type into buffers() through EmuLoadRom.
class FakeDrivers {
 public:
  explicit FakeDrivers(std::vector<FakeSet> sets);
  ~FakeDrivers();
  FakeDrivers(const FakeDrivers&) = delete;
  FakeDrivers& operator=(const FakeDrivers&) = delete;
  // What the last init loaded, per ROM.
  static std::vector<std::vector<uint8_t>>& Loaded();
  // Calls of the sets' exit and frame (drawn: with a frame buffer; sounding:
  // with a sound buffer). Tests reset them as they need.
  struct Counts {
    int exits = 0, frames = 0, drawn = 0, sounding = 0;
  };
  static Counts& Calls();

 private:
  std::vector<EmuDriver> drivers_;
  std::unique_ptr<zvtest::DriverListScope> scope_;
};

}  // namespace zvshell
