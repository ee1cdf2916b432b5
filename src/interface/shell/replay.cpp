/*
 * Records the game's inputs to a file and plays them back from a saved state. A file holds a
 * magic, a state chunk, a block header of five words and a coded byte stream: first the starting
 * value of each input, then the changes of each frame. Recording and playback share one open file
 * and nReplayMode (0 idle, 1 recording, 2 playing), and ReplayEnd brings both back to idle. The
 * frame functions must follow a successful start, since the starting values come first in the
 * stream.
 */
#include "interface/shell/replay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include <unistd.h>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/bind.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/huff.h"
#include "interface/shell/state_chunk.h"

namespace {

constexpr char kFileMagic[4] = {'Z', 'V', '1', ' '};
constexpr char kBlockMagic[4] = {'Z', 'R', '1', ' '};
// Shares the byte range with input indices, which is why at most 255 inputs (0 to 254) are
// recorded.
constexpr uint8_t kEndOfFrame = 255;

std::FILE* pReplayFile = nullptr;
uint32_t nReplayStartFrame = 0;
// Offset of the five header words, just behind the block magic; ReplayEnd returns there to fill in
// the first two.
long nReplayHeaderPos = 0;
// The value last written for each input, against which ReplayWriteFrame detects changes.
std::array<uint8_t, 255> ReplayLast{};

// The inputs a recording holds: those of the bindings, at most 255.
uint32_t RecordedInputs() { return pBindRecords ? std::min<uint32_t>(nBindInputs, 255) : 0; }
// Null for an index outside the recorded inputs or a binding without a value, so callers must test
// it.
uint8_t* InputByte(uint32_t i) { return i < RecordedInputs() ? pBindRecords[i].pVal : nullptr; }

AppFileRequest ReplayRequest(int save) {
  return {save,    save ? "Record Input to File" : "Replay Input from File",
          "Zorvane Input Recording Files (*.zr)", "*.zr", "replay", "zr", save};
}

const char* ShortName() {
  const char* s = EmuDrvSelected() ? EmuDrvGetText(EmuTextShortName) : nullptr;
  return s ? s : "";
}

void CloseFile() {
  if (pReplayFile) std::fclose(pReplayFile);
  pReplayFile = nullptr;
}

void PutWords(std::FILE* f, uint32_t a, uint32_t b) {
  const uint32_t w[2] = {a, b};
  std::fwrite(w, 4, 2, f);
}

uint32_t Word(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Whether the recording block after the file's state chunk is whole: "ZR1 ",
// its five words, the coded stream's header and at least the stream's first
// word. Checked before the state is loaded, so that a recording that cannot
// play changes nothing. A stream never finished (its header and the block's
// words still zero) is whole; one cut short after its header plays to where
// its words end.
bool RecordingBlockWhole(std::FILE* f) {
  uint8_t head[12];
  if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(head, 1, 12, f) != 12) return false;
  // The chunk starts at byte 4 and its length word is at byte 8, counting what follows byte 12. A
  // length of 1000 puts the recording block at 1012.
  const uint64_t block = 12 + uint64_t{Word(head + 8)};
  if (block > static_cast<uint64_t>(std::numeric_limits<long>::max())) return false;
  uint8_t b[4 + 20 + HuffHeaderLen + 4];
  if (std::fseek(f, static_cast<long>(block), SEEK_SET) != 0 || std::fread(b, 1, sizeof(b), f) != sizeof(b)) {
    return false;
  }
  if (std::memcmp(b, kBlockMagic, 4) != 0) return false;
  const uint32_t blockBytes = Word(b + 4);
  const uint32_t streamBytes = Word(b + 24);
  const uint32_t streamBlocks = Word(b + 36);
  // An unfinished stream has no length yet, so the block's own length must be zero too.
  if (streamBytes == 0) return blockBytes == 0;
  // (full blocks x 32,768 + words of the last block) x 4 + 16, with at least
  // one word in the last block.
  if (streamBytes < HuffHeaderLen + 4 || streamBytes % 4 != 0) return false;
  // Taking one word off first keeps an exactly full last block from counting as a full one before
  // it: 32,768 words give 32,767 / 32,768 = 0, and one word more gives 1.
  if (streamBlocks != (streamBytes - HuffHeaderLen - 4) / 4 / HuffBlockWords) return false;
  // The block length leaves out its own word but covers the other four, 16 bytes, so a stream of
  // 100 bytes goes with 116.
  return blockBytes == 0 || uint64_t{blockBytes} == uint64_t{streamBytes} + 16;
}

// Ends a playback whose stream ran out before its end.
int PlaybackBroken() {
  // Ending first means the file is closed and the mode is idle before the alert appears.
  ReplayEnd();
  AppAlert("Error loading input recording.", 0);
  return 1;
}

}  // namespace

int ReplayStartRecording() {
  if (nReplayMode == 1) return 1;
  if (nReplayMode == 2) ReplayEnd();
  std::snprintf(szAppFileName, sizeof(szAppFileName), "%.8s", ShortName());
  if (AppFileDialog(ReplayRequest(1)) != 0) return 1;

  // The recording begins in a new file that replaces the chosen one only
  // once its state is written, so a failure leaves an older recording whole.
  const std::string path = AppHomePath(szAppFileName);
  // The temporary file lies beside its target, so the rename replaces it within one folder; the
  // process id keeps two running programs apart.
  const std::string temp = path + ".new" + std::to_string(static_cast<long>(getpid()));
  std::FILE* f = std::fopen(temp.c_str(), "w+b");
  bool ok = f && std::fwrite(kFileMagic, 1, 4, f) == 4;
  ok = ok && StateWriteChunk(f, StateHere, 1) >= 0;
  ok = ok && std::fwrite(kBlockMagic, 1, 4, f) == 4;
  const long header = ok ? std::ftell(f) : -1;
  // Placeholder words; as long as they stay zero, RecordingBlockWhole takes the recording as
  // unfinished.
  const uint32_t zeros[5] = {};
  // Flushing before the rename brings out write errors while the older file is still in place.
  ok = ok && header >= 0 && std::fwrite(zeros, 4, 5, f) == 5 && std::fflush(f) == 0;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    if (f) std::fclose(f);
    std::remove(temp.c_str());
    AppAlert("Error Creating File", 1);
    return 1;
  }
  // The stream opened under the temporary name stays valid after the rename, and recording goes on
  // through it.
  pReplayFile = f;
  nReplayHeaderPos = header;
  HuffAttachStream(f, -1);
  nReplayMode = 1;
  AppMenuSetEnabled();
  nReplayStartFrame = nFrameCounter;
  // Starting values go out in index order without indices; playback reads them back the same way.
  // An input without a value is stored as 0.
  for (uint32_t i = 0; i < RecordedInputs(); ++i) {
    const uint8_t* p = InputByte(i);
    ReplayLast[i] = p ? *p : 0;
    HuffPutByte(ReplayLast[i]);
  }
  return 0;
}

int ReplayWriteFrame() {
  if (nReplayMode != 1) return 0;
  for (uint32_t i = 0; i < RecordedInputs(); ++i) {
    const uint8_t* p = InputByte(i);
    // Only changes are stored, as index and value. If input 3 goes from 0 to 1, the frame is 3, 1,
    // 255; a frame without changes is just 255.
    if (!p || *p == ReplayLast[i]) continue;
    HuffPutByte(static_cast<uint8_t>(i));
    HuffPutByte(*p);
    ReplayLast[i] = *p;
  }
  HuffPutByte(kEndOfFrame);
  return 0;
}

int ReplayEnd() {
  if (nReplayMode == 1 && pReplayFile) {
    const uint32_t frames = nFrameCounter - nReplayStartFrame;
    // The coder must finish before the file's length is measured, so that the length covers
    // whatever it still writes.
    HuffFinishWrite();
    std::fseek(pReplayFile, 0, SEEK_END);
    const long length = std::ftell(pReplayFile);
    std::fseek(pReplayFile, nReplayHeaderPos, SEEK_SET);
    // The length word counts from behind itself, hence the 4 taken off; the second word is the
    // number of frames recorded.
    PutWords(pReplayFile, static_cast<uint32_t>(length - nReplayHeaderPos - 4), frames);
  } else if (nReplayMode == 2) {
    HuffFinishRead();
  } else if (nReplayMode == 0) {
    return 0;
  }
  CloseFile();
  nReplayMode = 0;
  AppMenuSetEnabled();
  return 0;
}

int ReplayStartPlayback(const char* path) {
  // Runs before the dialog, so a recording or playback in progress ends even if the user then
  // cancels.
  ReplayEnd();
  std::string name;
  if (path) {
    name = path;
  } else {
    if (bGameLoaded) {
      std::snprintf(szAppFileName, sizeof(szAppFileName), "%.8s*.zr", ShortName());
    } else {
      std::snprintf(szAppFileName, sizeof(szAppFileName), "*.zr");
    }
    if (AppFileDialog(ReplayRequest(0)) != 0) return 1;
    name = szAppFileName;
  }

  int code = -1;
  std::FILE* f = std::fopen(AppHomePath(name).c_str(), "rb");
  char magic[4];
  // The block is checked before StateReadChunk, because loading the state changes the running
  // game.
  if (f && std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, kFileMagic, 4) == 0 && RecordingBlockWhole(f)) {
    code = StateReadChunk(f, 4, 1);
    uint32_t words[5];
    // Reading the magic and the five words moves the file to the start of the coded stream; the
    // words' values are not used here.
    if (code == 0 && !(std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, kBlockMagic, 4) == 0 &&
                       std::fread(words, 4, 5, f) == 5)) {
      code = -1;
    }
  }
  if (code != 0) {
    const char* text = code == -3 || code == -6 ? "This input recording is for an unavailable game."
                       : code == -4 ? "This input recording is too old and cannot be loaded."
                       : code == -5 ? "Emulator is too old to load this input recording."
                                    : "Error loading input recording.";
    AppAlert(text, 0);
    if (f) std::fclose(f);
    return 1;
  }
  pReplayFile = f;
  HuffAttachStream(f, -1);
  nReplayMode = 2;
  AppMenuSetEnabled();
  HuffReadHeader();
  for (uint32_t i = 0; i < RecordedInputs(); ++i) {
    // A byte is taken even when the input has nowhere to put it, or the values after it would
    // shift.
    const uint8_t v = HuffGetByte();
    if (HuffFailed()) return PlaybackBroken();
    if (uint8_t* p = InputByte(i)) *p = v;
  }
  return 0;
}

// Returns 0 when a frame was read and more follow, and 1 when no playback runs or it has just
// ended.
int ReplayReadFrame() {
  if (nReplayMode != 2) return 1;
  // Failure is tested before the end, so a broken stream gives the alert instead of a quiet
  // finish.
  if (HuffFailed()) return PlaybackBroken();
  if (HuffAtEnd()) {
    ReplayEnd();
    return 1;
  }
  for (;;) {
    const uint8_t index = HuffGetByte();
    if (HuffFailed()) return PlaybackBroken();
    if (index == kEndOfFrame) break;
    // The value is read before the index is checked, which keeps the stream in step when an index
    // has no input.
    const uint8_t value = HuffGetByte();
    if (HuffFailed()) return PlaybackBroken();
    if (uint8_t* p = InputByte(index)) *p = value;
  }
  // Closes the playback together with its last frame: that frame's inputs are already set,
  // although the result is 1.
  if (HuffAtEnd()) {
    ReplayEnd();
    return 1;
  }
  return 0;
}
