// zvrun SET [--roms DIR] [--frames N] [--png FILE] [--wav FILE] [--hash]
//           [--save-at N FILE] [--load FILE]
//
// ROMs are found in DIR/SET.zip and the zips of the set's parents (by name,
// then by CRC-32, through the shell's ROM-set check) or as loose files in
// DIR/SET named as the set lists them. Exit codes: 0 done, 1 bad arguments,
// 2 unknown set, 3 a ROM missing or unreadable, 4 the set failed to start,
// 5 an output or state file could not be written or read.
#include "zvrun.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/png_write.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/safe_file.h"

namespace {

// Filled by Parse. An empty path means that output or input was not asked for, and saveAt stays
// -1, which no frame number matches because frames count from 1.
struct Options {
  std::string set;
  std::string roms = ".";
  long frames = 1;
  std::string png, wav;
  bool hash = false;
  long saveAt = -1;
  std::string saveFile, loadFile;
};

// Returns the code it was given, so a caller can report and return in one statement.
int Fail(int code, const std::string& line) {
  std::fprintf(stderr, "zvrun: %s\n", line.c_str());
  return code;
}

// Takes a whole decimal number of 0 or more: "12x" fails because end stops at the x, and an empty
// string fails on its first character. On failure *out keeps its old value.
bool Number(const char* s, long* out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < 0) return false;
  *out = v;
  return true;
}

// Parses the command line; an empty result means success, else the message.
std::string Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i past the value, so the loop does not read it again as an option or set name. It
    // takes the next word whatever it looks like, and returns null at the end of the line.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)what;
      return argv[++i];
    };
    if (a == "--roms") {
      const char* v = value("DIR");
      if (!v) return "--roms needs a folder";
      o.roms = v;
    } else if (a == "--frames") {
      const char* v = value("N");
      if (!v || !Number(v, &o.frames)) return "--frames needs a count";
    } else if (a == "--png") {
      const char* v = value("FILE");
      if (!v) return "--png needs a file";
      o.png = v;
    } else if (a == "--wav") {
      const char* v = value("FILE");
      if (!v) return "--wav needs a file";
      o.wav = v;
    } else if (a == "--hash") {
      o.hash = true;
    } else if (a == "--save-at") {
      // Takes two words, the frame number and then the file, each through its own call of value().
      const char* n = value("N");
      if (!n || !Number(n, &o.saveAt)) return "--save-at needs a frame number and a file";
      const char* f = value("FILE");
      if (!f) return "--save-at needs a frame number and a file";
      o.saveFile = f;
    } else if (a == "--load") {
      const char* v = value("FILE");
      if (!v) return "--load needs a file";
      o.loadFile = v;
    } else if (!a.empty() && a[0] == '-') {
      // Must follow the known options, as it catches whatever else begins with a dash.
      return "unknown option " + a;
    } else if (o.set.empty()) {
      o.set = a;
    } else {
      return "more than one set named";
    }
  }
  if (o.set.empty()) return "usage: zvrun SET [--roms DIR] [--frames N] [--png FILE] [--wav FILE] [--hash] [--save-at N FILE] [--load FILE]";
  // Every path is the user's, taken from the folder he runs the tool in (the
  // ROM check would take a relative folder inside the data folder).
  for (std::string* path : {&o.roms, &o.png, &o.wav, &o.saveFile, &o.loadFile}) *path = AppUserPath(*path);
  return {};
}

// 64-bit FNV-1a.
uint64_t Hash(const void* p, std::size_t n) {
  // The offset basis, which is also the result for an empty buffer. Each byte is XORed in before
  // the multiplication, so the order of the bytes matters.
  uint64_t h = 0xCBF29CE484222325ull;
  const auto* b = static_cast<const uint8_t*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ull;
  return h;
}

// Replaces the contents of out. An empty file reads successfully and gives an empty vector, so
// callers check the size themselves.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// Writes through a temporary file renamed over the target, so a failed write
// never leaves a half-written file in its place.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& data) {
  return SafeWriteFileWith(path, [&](std::FILE* f) {
           // The callback reports whether every byte was written, and the helper's 0 means
           // success.
           return std::fwrite(data.data(), 1, data.size(), f) == data.size();
         }) == 0;
}

// ---------------------------------------------------------------------------
// ROMs

std::string looseDir;
std::string lastAlert;  // what the ROM loader last reported, for the failure line

// Stores a text only while lastAlert is empty, so the first one reported is what the failure line
// shows. A null text counts as empty.
void KeepAlert(const char*, const char* text, int) {
  if (lastAlert.empty()) lastAlert = text ? text : "";
}

// False means "not here" for any cause: no name, no such file or an empty one. LoadRom then turns
// to the archives.
bool LooseRom(int index, std::vector<uint8_t>& data) {
  char* name = nullptr;
  if (EmuDrvGetRomName(&name, index, 0) != 0 || !name || !*name) return false;
  // The name becomes part of a path, so one that could lead out of looseDir is refused.
  if (std::strchr(name, '/') || std::strstr(name, "..")) return false;
  return ReadFile(looseDir + "/" + name, data) && !data.empty();
}

// Installed as the ROM load hook while the driver starts. A loose file wins over the archive, and
// 0 means success.
int LoadRom(uint8_t* dest, int* written, int index) {
  std::vector<uint8_t> data;
  if (LooseRom(index, data)) {
    EmuRomInfo ri{};
    if (EmuDrvGetRomInfo(&ri, index) != 0) return 1;
    // Copies no more than the length the set lists: a 0x9000 byte file for a 0x8000 byte ROM gives
    // 0x8000. A shorter file is copied as it is, with its real length reported through written.
    const std::size_t n = data.size() < ri.nLen ? data.size() : ri.nLen;
    if (dest) std::memcpy(dest, data.data(), n);
    if (written) *written = static_cast<int>(n);
    return 0;
  }
  return RomLoadFromArchive(dest, written, index);
}

// ---------------------------------------------------------------------------
// State file: "ZVRUNST1", the frame counter, then one record per area of
// both scan passes (volatile, then non-volatile): name length, name, data
// length, data; all numbers 32-bit little-endian.

constexpr char kStateMagic[8] = {'Z', 'V', 'R', 'U', 'N', 'S', 'T', '1'};
// Saving and loading both walk the areas in this order. The records do not say which pass they
// belong to, so changing the order would make existing state files fail to load.
constexpr int kPasses[2] = {EmuScanVolatile, EmuScanNonVolatile};

// The hook receives only the area, so the target buffer reaches it through this pointer. It is set
// only while SaveState scans.
std::vector<uint8_t>* saveOut = nullptr;

// Least significant byte first on any host: 0x01020304 is stored as 04 03 02 01. WriteWav uses it
// too, as WAV numbers have the same order.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Appends one record. A null name is written as an empty one and a negative length as 0, and
// LoadHook treats them the same way when it compares.
int SaveHook(EmuArea* a) {
  const char* name = a->szName ? a->szName : "";
  const uint32_t len = a->nLen > 0 ? static_cast<uint32_t>(a->nLen) : 0;
  Put32(*saveOut, static_cast<uint32_t>(std::strlen(name)));
  saveOut->insert(saveOut->end(), name, name + std::strlen(name));
  Put32(*saveOut, len);
  const auto* p = static_cast<const uint8_t*>(a->pData);
  if (p) saveOut->insert(saveOut->end(), p, p + len);
  else saveOut->insert(saveOut->end(), len, 0);
  return 0;
}

// Builds the whole file in memory first, and puts the previous area hook back before writing it.
bool SaveState(const std::string& path) {
  std::vector<uint8_t> out(kStateMagic, kStateMagic + 8);
  Put32(out, nFrameCounter);
  saveOut = &out;
  int (*hook)(EmuArea*) = pEmuAreaHook;
  pEmuAreaHook = SaveHook;
  for (int pass : kPasses) EmuAreaScan(EmuScanRead | pass, nullptr);
  pEmuAreaHook = hook;
  saveOut = nullptr;
  return WriteFileSafely(path, out);
}

// Shared by LoadState and LoadHook. at is the read position and never passes the end of data; bad,
// once set, stays set for the rest of that scan.
struct Loader {
  const std::vector<uint8_t>* data = nullptr;
  std::size_t at = 0;
  bool apply = false;
  bool bad = false;
};
Loader loader;

bool Get32(uint32_t* x) {
  const auto& d = *loader.data;
  // The subtraction cannot wrap, because at starts within the data and moves only after a check
  // like this one.
  if (d.size() - loader.at < 4) return false;
  *x = static_cast<uint32_t>(d[loader.at]) | static_cast<uint32_t>(d[loader.at + 1]) << 8 |
       static_cast<uint32_t>(d[loader.at + 2]) << 16 | static_cast<uint32_t>(d[loader.at + 3]) << 24;
  loader.at += 4;
  return true;
}

int LoadHook(EmuArea* a) {
  // After one mismatch the position is meaningless, so the remaining areas are refused unread.
  if (loader.bad) return 1;
  const auto& d = *loader.data;
  const char* name = a->szName ? a->szName : "";
  uint32_t nameLen = 0, len = 0;
  // The order of the tests matters: the name length is checked against the bytes left before a
  // string of that length is made.
  if (!Get32(&nameLen) || d.size() - loader.at < nameLen ||
      std::string(reinterpret_cast<const char*>(d.data() + loader.at), nameLen) != name) {
    loader.bad = true;
    return 1;
  }
  loader.at += nameLen;
  // The length must equal the area's own, not just fit, which also keeps the copy below within the
  // area.
  if (!Get32(&len) || len != static_cast<uint32_t>(a->nLen > 0 ? a->nLen : 0) || d.size() - loader.at < len) {
    loader.bad = true;
    return 1;
  }
  // The first round only checks. An area without data is skipped, but the position still moves
  // past the zeros SaveHook wrote for it.
  if (loader.apply && a->pData) std::memcpy(a->pData, d.data() + loader.at, len);
  loader.at += len;
  return 0;
}

// Checks the whole file against the machine's areas before changing anything.
bool LoadState(const std::string& path) {
  std::vector<uint8_t> data;
  // The header takes 12 bytes: 8 of magic and 4 of frame counter.
  if (!ReadFile(path, data) || data.size() < 12 || std::memcmp(data.data(), kStateMagic, 8) != 0) return false;
  int (*hook)(EmuArea*) = pEmuAreaHook;
  pEmuAreaHook = LoadHook;
  bool ok = true;
  // Round 0 only compares and round 1 copies. If round 0 finds a mismatch, round 1 does not start
  // and the machine keeps its state.
  for (int apply = 0; apply < 2 && ok; ++apply) {
    loader = {&data, 12, apply == 1, false};
    for (int pass : kPasses) EmuAreaScan((apply ? EmuScanWrite : EmuScanRead) | pass, nullptr);
    // Bytes left over after the last area also make the file unfit.
    ok = !loader.bad && loader.at == data.size();
  }
  pEmuAreaHook = hook;
  if (ok) nFrameCounter = static_cast<uint32_t>(data[8]) | static_cast<uint32_t>(data[9]) << 8 |
                          static_cast<uint32_t>(data[10]) << 16 | static_cast<uint32_t>(data[11]) << 24;
  return ok;
}

// ---------------------------------------------------------------------------
// Outputs

uint32_t Colour(int r, int g, int b) {
  // Packs a colour as 0xRRGGBB: 255, 128, 0 gives 0xFF8000.
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// Samples are interleaved left and right. One frame of 735 pairs is 1470 samples or 2940 bytes,
// which gives a RIFF size of 36 + 2940 = 2976 and a file of 2984 bytes.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + std::size_t{bytes});
  auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  auto put16 = [&out](uint16_t x) {
    out.push_back(static_cast<uint8_t>(x));
    out.push_back(static_cast<uint8_t>(x >> 8));
  };
  tag("RIFF");
  Put32(out, 36 + bytes);
  tag("WAVE");
  tag("fmt ");
  Put32(out, 16);
  put16(1);  // PCM
  put16(2);  // stereo
  Put32(out, static_cast<uint32_t>(rate));
  // Bytes per second: two channels of two bytes, so 44100 becomes 176400. The next two fields are
  // the 4 bytes of one pair and the 16 bits of one sample.
  Put32(out, static_cast<uint32_t>(rate) * 4);
  put16(4);
  put16(16);
  tag("data");
  Put32(out, bytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return WriteFileSafely(path, out);
}

// Besides returning the index, it leaves the found driver active, and the later EmuDrv calls
// depend on that. When nothing matches, no driver stays active.
int FindSet(const std::string& name) {
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    nEmuActiveDriver = i;
    const char* s = EmuDrvGetText(EmuTextShortName);
    if (s && name == s) return static_cast<int>(i);
  }
  nEmuActiveDriver = EmuNoDriver;
  return -1;
}

// The first ROM of the set found neither loose nor in an archive, or -1.
int FirstMissingRom() {
  // There is no count to loop to: the list ends where EmuDrvGetRomInfo fails, and getting that far
  // means nothing is missing.
  for (int i = 0;; ++i) {
    EmuRomInfo ri{};
    if (EmuDrvGetRomInfo(&ri, i) != 0) return -1;
    if (ri.nType == 0) continue;
    std::vector<uint8_t> data;
    if (LooseRom(i, data)) continue;
    // Needs the results of RomCheckSet. A ROM without an entry in them counts as missing.
    if (!pRomStatus || i >= nRomCount || pRomStatus[i].nStatus == RomStatusMissing) return i;
  }
}

}  // namespace

int ZvrunMain(int argc, char** argv) {
  Options o;
  const std::string err = Parse(argc, argv, o);
  if (!err.empty()) return Fail(1, err);

  EmuLibInit();
  // Its destructor closes the library on every return from here on, after the driver's own exit at
  // the end.
  struct LibExit {
    ~LibExit() { EmuLibExit(); }
  } libExit;
  if (FindSet(o.set) < 0) return Fail(2, "unknown set \"" + o.set + "\"");

  looseDir = o.roms + "/" + o.set;
  // Every search path is set to the same folder, so only --roms decides where archives are looked
  // for.
  for (auto& path : szAppRomPaths) std::snprintf(path, sizeof path, "%s", o.roms.c_str());
  std::array<std::string, RomArchiveSlots> owned;
  RomBuildArchiveList(owned);
  RomCheckSet(0);
  const int missing = FirstMissingRom();
  if (missing >= 0) {
    char* name = nullptr;
    // The name is fetched before RomCheckDone, and the message then names the first ROM that could
    // not be found.
    EmuDrvGetRomName(&name, missing, 0);
    RomCheckDone();
    return Fail(3, std::string("ROM \"") + (name ? name : "?") + "\" of set \"" + o.set + "\" is missing or unreadable");
  }

  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  // A vertical game draws its picture unturned, as wide as it is high on the
  // screen; the PNG keeps it so, as the program's snapshots do.
  if (EmuDrvGetFlags() & EmuFlagVertical) std::swap(w, h);
  // Checked before the buffer is allocated. At the limit, 4096 x 4096 pixels of 4 bytes take 64
  // MB.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
    RomCheckDone();
    return Fail(4, "set \"" + o.set + "\" has no picture size");
  }
  std::vector<uint32_t> picture(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // The core draws straight into this vector, so it must not be resized while the driver runs. A
  // row is w * 4 bytes with no padding, which the hash and the PNG rely on.
  pEmuDraw = reinterpret_cast<uint8_t*>(picture.data());
  nEmuPitch = w * 4;
  nVidBytesPerPixel = 4;
  nVidColourDepth = 32;
  pEmuColourHook = Colour;
  constexpr int kRate = 44100;
  nEmuSoundRate = kRate;
  // 44100 / 60 = 735 sample pairs per frame, so the buffer below holds 1470 values.
  nEmuSoundLen = kRate / 60;
  std::vector<int16_t> frameSound(static_cast<std::size_t>(nEmuSoundLen) * 2);
  pEmuSoundOut = frameSound.data();

  pEmuRomLoadHook = LoadRom;
  // The runner's host is only its error box, which keeps the last text.
  AppHostOps host{};
  host.pAlert = KeepAlert;
  pAppHost = &host;
  const int started = EmuDrvInit();
  pAppHost = nullptr;
  // Called only after EmuDrvInit, during which LoadRom may still read from the archives.
  RomCheckDone();
  pEmuRomLoadHook = nullptr;
  if (started != 0) {
    // The buffers are local to this function, so the global pointers to them are cleared before it
    // returns.
    pEmuDraw = nullptr;
    pEmuSoundOut = nullptr;
    return Fail(4, "set \"" + o.set + "\" failed to start" + (lastAlert.empty() ? "" : " (" + lastAlert + ")"));
  }
  int code = 0;
  if (!o.loadFile.empty() && !LoadState(o.loadFile)) {
    // Does not return here: the nonzero code skips the frames and outputs, and the driver is still
    // shut down below.
    code = Fail(5, "state file \"" + o.loadFile + "\" cannot be loaded into set \"" + o.set + "\"");
  }

  std::vector<int16_t> sound;
  const auto t0 = std::chrono::steady_clock::now();
  for (long f = 1; code == 0 && f <= o.frames; ++f) {
    // Cleared each time so that a frame that writes no sound gives silence instead of repeating
    // the last one.
    std::fill(frameSound.begin(), frameSound.end(), int16_t{0});
    EmuDrvFrame();
    ++nFrameCounter;
    ++nFramesRun;
    if (o.hash) {
      // f counts the frames of this run, so it starts at 1 even after --load, while nFrameCounter
      // continues from the saved value.
      std::printf("frame %ld picture %016llx sound %016llx\n", f,
                  static_cast<unsigned long long>(Hash(picture.data(), picture.size() * 4)),
                  static_cast<unsigned long long>(Hash(frameSound.data(), frameSound.size() * 2)));
    }
    if (!o.wav.empty()) sound.insert(sound.end(), frameSound.begin(), frameSound.end());
    // Saved after frame f has run, so a run that loads the file continues with the frame after it.
    // A failed save ends the loop through code.
    if (f == o.saveAt && !SaveState(o.saveFile)) code = Fail(5, "state file \"" + o.saveFile + "\" cannot be written");
  }
  // The time covers the whole loop, so hashing, collecting sound and saving a state lower the fps
  // figure.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (code == 0) {
    std::printf("fps %.1f\n", seconds > 0 ? static_cast<double>(o.frames) / seconds : 0.0);
    // The picture buffer still holds the last frame drawn. If the PNG fails, the WAV is not
    // attempted.
    if (!o.png.empty() && !PngWriteRgbFile(o.png, picture.data(), w, h)) {
      code = Fail(5, "cannot write \"" + o.png + "\"");
    }
    if (code == 0 && !o.wav.empty() && !WriteWav(o.wav, sound, kRate)) code = Fail(5, "cannot write \"" + o.wav + "\"");
  }
  // Reached after load, save and output failures as well, and it runs while the picture and sound
  // buffers are still in place.
  EmuDrvExit();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
  return code;
}
