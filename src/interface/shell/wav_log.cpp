/*
 * Records sound into a WAV file whose sizes are unknown until the end. WavStart writes a header
 * with blank size fields, WavLogWrite appends samples behind it, and WavStop goes back to fill the
 * sizes in. pWavFile being non-null is what marks a log as running.
 */
#include "interface/shell/wav_log.h"

#include <bit>
#include <cstring>

#include "core/emu.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/file_dialog.h"

// PutWord and PutHalf copy values in the machine's own byte order, which is the file's order just
// on such a machine.
static_assert(std::endian::native == std::endian::little, "WAV files are little-endian");

std::FILE* pWavFile = nullptr;

namespace {

int nWavRate = 0;

void PutWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void PutHalf(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

}  // namespace

int WavWriteHeader(std::FILE* f, int rate) {
  if (!f) return 1;
  uint8_t h[44];
  std::memcpy(h, "RIFF    WAVEfmt ", 16);
  PutWord(h + 16, 16);
  PutHalf(h + 20, 1);
  PutHalf(h + 22, 2);
  PutWord(h + 24, static_cast<uint32_t>(rate));
  // Bytes per second: two channels of two bytes make 4 per sample frame, so 44100 Hz gives 176400.
  PutWord(h + 28, static_cast<uint32_t>(rate) * 4);
  PutHalf(h + 32, 4);
  PutHalf(h + 34, 16);
  std::memcpy(h + 36, "data    ", 8);
  std::fwrite(h, 1, sizeof(h), f);
  return 0;
}

int WavStop() {
  if (pWavFile) {
    std::fseek(pWavFile, 0, SEEK_END);
    const long length = std::ftell(pWavFile);
    uint8_t w[4];
    // The RIFF size leaves out its own 8-byte start and the data size the whole 44-byte header: a
    // file of 1044 bytes stores 1036 here and 1000 at offset 40.
    PutWord(w, static_cast<uint32_t>(length - 8));
    std::fseek(pWavFile, 4, SEEK_SET);
    std::fwrite(w, 1, 4, pWavFile);
    PutWord(w, static_cast<uint32_t>(length - 44));
    std::fseek(pWavFile, 40, SEEK_SET);
    std::fwrite(w, 1, 4, pWavFile);
    std::fclose(pWavFile);
  }
  pWavFile = nullptr;
  AppMenuSetEnabled();
  return 0;
}

int WavStart() {
  // The old log is finished before the dialog opens, so cancelling leaves no log running.
  WavStop();
  AppMenuSetEnabled();
  const AppFileRequest request = {1, nullptr, "Wave Files (*.wav)", "*.wav", "wav", "wav", 0};
  if (AppFileDialog(request) != 0) return 1;
  std::FILE* f = std::fopen(AppHomePath(szAppFileName).c_str(), "wb");
  if (!f) {
    AppAlert("Error Creating File", 1);
    return 1;
  }
  pWavFile = f;
  nWavRate = AppAudSampleRate();
  WavWriteHeader(f, nWavRate);
  AppMenuSetEnabled();
  return 0;
}

bool WavLogOpen() { return pWavFile != nullptr; }

int WavLogWrite(const int16_t* samples, int bytes) {
  if (!pWavFile || !samples || bytes <= 0) return 0;
  if (nEmuSoundRate != nWavRate) {
    // The samples no longer match the header's rate.
    WavStop();
    return 0;
  }
  std::fwrite(samples, 1, static_cast<std::size_t>(bytes), pWavFile);
  return 0;
}
