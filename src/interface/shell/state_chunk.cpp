#include "interface/shell/state_chunk.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/cheat_file.h"

static_assert(std::endian::native == std::endian::little, "chunks are stored little-endian");

uint8_t bAutoStateLoaded = 0;

namespace {

constexpr char kChunkMagic[4] = {'Z', 'S', '1', ' '};
// A stream never inflates to more than this (a hostile chunk cannot exhaust
// memory before its size is compared with the driver's).
constexpr std::size_t kMaxStateBytes = std::size_t{256} << 20;

// What one save or load shares with its area hooks.
struct Pass {
  int64_t total = 0;  // measuring
  z_stream zs{};
  std::vector<uint8_t> out;  // deflating
  bool failed = false;
  const uint8_t* in = nullptr;  // feeding
  std::size_t inLen = 0, inPos = 0;
} pass;

void PutWord(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t Word(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

int Seek(std::FILE* f, long pos) {
  if (pos >= 0) return std::fseek(f, pos, SEEK_SET);
  if (pos == StateEnd) return std::fseek(f, 0, SEEK_END);
  return 0;
}

// Runs deflate over the pending input; finish ends the stream.
bool DeflateStep(bool finish) {
  for (;;) {
    if (pass.out.size() - pass.zs.total_out < 4096) pass.out.resize(pass.out.size() + 8192);
    pass.zs.next_out = pass.out.data() + pass.zs.total_out;
    pass.zs.avail_out = static_cast<uInt>(pass.out.size() - pass.zs.total_out);
    const int r = deflate(&pass.zs, finish ? Z_FINISH : Z_NO_FLUSH);
    if (finish ? (r != Z_OK && r != Z_STREAM_END) : (r != Z_OK && r != Z_BUF_ERROR)) return false;
    if (finish ? r == Z_STREAM_END : pass.zs.avail_in == 0) return true;
  }
}

// The deflated areas of the running game, or false.
bool DeflateAll(int all, std::vector<uint8_t>& out) {
  pass = Pass{};
  pass.out.resize(8192);
  if (deflateInit(&pass.zs, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  pEmuAreaHook = StateDeflateArea;
  EmuAreaScan(EmuScanRead | EmuScanNonVolatile, nullptr);
  if (all) EmuAreaScan(EmuScanRead | EmuScanVolatile, nullptr);
  const bool ok = !pass.failed && DeflateStep(true);
  pass.out.resize(pass.zs.total_out);
  deflateEnd(&pass.zs);
  out = std::move(pass.out);
  pass = Pass{};
  return ok && !out.empty();
}

// Inflates a whole stream into scratch memory; false unless it ends properly
// within the limit.
bool InflateAll(const uint8_t* data, std::size_t len, std::vector<uint8_t>& out) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(len);
  out.assign(std::min<std::size_t>(len * 4 + 4096, kMaxStateBytes), 0);
  int r = Z_OK;
  for (;;) {
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
    r = inflate(&zs, Z_NO_FLUSH);
    if (r != Z_OK) break;
    if (zs.avail_out == 0) {
      if (out.size() >= kMaxStateBytes) break;
      out.resize(std::min(out.size() * 2, kMaxStateBytes));
    } else if (zs.avail_in == 0) {
      break;  // input spent without the stream's end
    }
  }
  const bool ok = r == Z_STREAM_END;
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return ok;
}

// Finds the driver whose short name is name; -1 when none.
int FindDriver(const char* name) {
  const uint32_t saved = nEmuActiveDriver;
  int found = -1;
  for (uint32_t i = 0; i < nEmuDriverCount && found < 0; ++i) {
    nEmuActiveDriver = i;
    const char* s = EmuDrvGetText(EmuTextShortName);
    if (s && std::strcmp(s, name) == 0) found = static_cast<int>(i);
  }
  nEmuActiveDriver = saved;
  return found;
}

bool RunningGameIs(const char* name) {
  if (!bGameLoaded || !EmuDrvSelected()) return false;
  const char* s = EmuDrvGetText(EmuTextShortName);
  return s && std::strcmp(s, name) == 0;
}

// The game that ran before a state of another game started that one, kept
// whole so that it can be put back when the state then does not load: its
// running state, the flags its stop and start change, and its cheats'
// options.
struct PreviousGame {
  int driver = -1;  // none ran
  std::string name;
  std::FILE* state = nullptr;
  uint8_t autoState = 0;
  int paused = 0;
  bool cheats = false;
  std::vector<int32_t> options;

  PreviousGame() = default;
  PreviousGame(const PreviousGame&) = delete;
  PreviousGame& operator=(const PreviousGame&) = delete;
  ~PreviousGame() {
    if (state) std::fclose(state);
  }

  // False when the running game offers a state that cannot be kept.
  bool Keep() {
    if (!bGameLoaded || !EmuDrvSelected()) return true;
    driver = static_cast<int>(nEmuActiveDriver);
    const char* full = EmuDrvGetText(EmuTextFullName);
    name = full ? full : "";
    autoState = bAutoStateLoaded;
    paused = bPaused;
    cheats = pCheatList != nullptr;
    for (const CheatRecord* c = pCheatList; c; c = c->pNext) options.push_back(c->nCurrent);
    if (StateMeasureAreas(1).total <= 0) return true;
    state = std::tmpfile();
    return state && StateWriteChunk(state, 0, 1) >= 0;
  }

  // Stops the game the state started and starts the previous one again
  // where it was; says so when it cannot.
  void Restore() {
    if (driver < 0) {
      AppStopGame();
      return;
    }
    char text[400];
    if (AppStartGame(driver, 0) != 0 && !bGameLoaded) {
      std::snprintf(text, sizeof(text), "The state could not be loaded, and '%s' could not be started again.",
                    name.c_str());
      AppAlert(text, 0);
      return;
    }
    if (cheats) {
      CheatLoadGameFile();
      for (std::size_t i = 0; i < options.size(); ++i) {
        const CheatRecord* c = CheatAt(static_cast<int>(i));
        if (c && c->nType != CheatAction) CheatSelectOption(static_cast<int>(i), options[i]);
      }
    }
    if (!state || StateReadChunk(state, 0, 1, true) != 0) {
      std::snprintf(text, sizeof(text),
                    "The state could not be loaded, and '%s' was started again from its beginning.", name.c_str());
      AppAlert(text, 0);
    }
    bAutoStateLoaded = autoState;
    bPaused = paused;
  }
};

}  // namespace

int StateMeasureArea(EmuArea* pa) {
  if (pa && pa->nLen > 0) pass.total += pa->nLen;
  return 0;
}

int StateDeflateArea(EmuArea* pa) {
  if (!pa || pa->nLen <= 0 || !pa->pData || pass.failed) return 0;
  pass.zs.next_in = static_cast<Bytef*>(pa->pData);
  pass.zs.avail_in = static_cast<uInt>(pa->nLen);
  if (!DeflateStep(false)) pass.failed = true;
  pass.zs.next_in = nullptr;
  pass.zs.avail_in = 0;
  return 0;
}

int StateInflateArea(EmuArea* pa) {
  if (!pa || pa->nLen <= 0 || !pa->pData) return 0;
  const std::size_t len = static_cast<std::size_t>(pa->nLen);
  const std::size_t n = std::min(len, pass.inLen - pass.inPos);
  if (n > 0) std::memcpy(pa->pData, pass.in + pass.inPos, n);
  pass.inPos += n;
  return 0;
}

StateMeasure StateMeasureAreas(int all) {
  StateMeasure m;
  pass = Pass{};
  pEmuAreaHook = StateMeasureArea;
  int minBattery = 0;
  EmuAreaScan(EmuScanNonVolatile, &minBattery);
  m.minBattery = m.minWhole = minBattery;
  if (all) {
    int minRunning = 0;
    EmuAreaScan(EmuScanVolatile, &minRunning);
    m.minWhole = std::max(minBattery, minRunning);
  }
  m.total = pass.total;
  pass = Pass{};
  return m;
}

int StateWriteChunk(std::FILE* f, long pos, int all) {
  if (!bGameLoaded || !f || !EmuDrvSelected()) return -1;
  const StateMeasure m = StateMeasureAreas(all);
  if (m.total <= 0) return -1;

  std::vector<uint8_t> stream;
  if (!DeflateAll(all, stream)) return -1;
  if (stream.size() > 0x7FFFFFFFu - 128) return -1;
  const uint32_t compressed = static_cast<uint32_t>(stream.size());
  const uint32_t padding = (4 - (compressed + 64) % 4) % 4;
  const uint32_t length = compressed + 64 + padding;

  std::string chunk(kChunkMagic, 4);
  PutWord(chunk, length);
  PutWord(chunk, nEmuVersion);
  PutWord(chunk, static_cast<uint32_t>(m.minBattery));
  PutWord(chunk, static_cast<uint32_t>(m.minWhole));
  PutWord(chunk, compressed);
  std::array<char, StateNameLen + 1> name{};
  const char* shortName = EmuDrvGetText(EmuTextShortName);
  std::snprintf(name.data(), name.size(), "%.32s", shortName ? shortName : "");
  chunk.append(name.data(), StateNameLen);
  PutWord(chunk, nFrameCounter);
  for (int i = 0; i < 3; ++i) PutWord(chunk, 0);
  chunk.append(reinterpret_cast<const char*>(stream.data()), stream.size());
  chunk.append(padding, '\0');

  if (Seek(f, pos) != 0) return -1;
  if (std::fwrite(chunk.data(), 1, chunk.size(), f) != chunk.size()) return -1;
  if (std::fflush(f) != 0) return -1;
  return static_cast<int>(length);
}

int StateReadChunk(std::FILE* f, long pos, int all, bool sameGameOnly) {
  if (!f || Seek(f, pos) != 0) return -1;
  uint8_t head[StateChunkHeaderLen];
  if (std::fread(head, 1, 4, f) != 4 || std::memcmp(head, kChunkMagic, 4) != 0) return -2;
  if (std::fread(head + 4, 1, 4, f) != 4) return -1;
  const uint32_t length = Word(head + 4);
  if (length <= 64) return -1;
  const long body = std::ftell(f);
  if (body < 0) return -1;
  if (std::fread(head + 8, 1, 64, f) != 64) return -1;
  const uint32_t writer = Word(head + 8);
  const uint32_t minBattery = Word(head + 12);
  const uint32_t minWhole = Word(head + 16);
  const uint32_t compressed = Word(head + 20);
  char name[StateNameLen + 1] = {};
  std::memcpy(name, head + 24, StateNameLen);
  const uint32_t frame = Word(head + 56);
  if (nEmuVersion < (all ? minWhole : minBattery)) return -5;

  // The game must be known before anything is read into it.
  int driver = -1;
  if (!RunningGameIs(name)) {
    if (sameGameOnly) return -3;
    driver = FindDriver(name);
    if (driver < 0) return -3;
  }

  // The whole chunk, its stream checked, before any game is touched: the
  // length is the stream's padded to a multiple of 4, and the file holds it.
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long fileEnd = std::ftell(f);
  const long streamAt = body + 64;
  if (fileEnd < streamAt || compressed == 0 || compressed > length - 64 || length % 4 != 0 ||
      length - 64 - compressed > 3 || uint64_t{length} > static_cast<uint64_t>(fileEnd - body)) {
    return -1;
  }
  std::vector<uint8_t> packed(compressed);
  if (std::fseek(f, streamAt, SEEK_SET) != 0 || std::fread(packed.data(), 1, compressed, f) != compressed) return -1;
  std::vector<uint8_t> state;
  if (!InflateAll(packed.data(), packed.size(), state)) return -1;

  // Another game is started only for a state that can load: its set must be
  // there, and the running game is kept so that it can be put back when the
  // state then does not fit the started one.
  PreviousGame previous;
  if (driver >= 0) {
    if (!AppGameRomsPresent(driver)) return -6;
    if (!previous.Keep()) return -1;
    AppStartGame(driver, 0);
  }
  const auto refuse = [&](int code) {
    if (driver >= 0) previous.Restore();
    return code;
  };
  if (!bGameLoaded) return refuse(-1);
  // Both passes are measured: a battery-only load accepts a whole state too.
  const StateMeasure battery = StateMeasureAreas(0);
  const StateMeasure whole = StateMeasureAreas(1);
  if ((all ? whole.total : battery.total) <= 0) return refuse(-1);
  if (writer < static_cast<uint32_t>(all ? whole.minWhole : battery.minBattery)) return refuse(-4);
  const bool fits = static_cast<int64_t>(state.size()) == whole.total ||
                    (!all && static_cast<int64_t>(state.size()) == battery.total);
  if (!fits) return refuse(-1);

  nFrameCounter = frame;
  pass = Pass{};
  pass.in = state.data();
  pass.inLen = state.size();
  pEmuAreaHook = StateInflateArea;
  EmuAreaScan(EmuScanWrite | EmuScanNonVolatile, nullptr);
  if (all) EmuAreaScan(EmuScanWrite | EmuScanVolatile, nullptr);
  pass = Pass{};
  if (std::fseek(f, body + static_cast<long>(length), SEEK_SET) != 0) return -1;
  return 0;
}
