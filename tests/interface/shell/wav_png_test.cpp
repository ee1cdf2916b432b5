// The WAV sound log (read back by sox) and PNG snapshots of every pixel
// depth (read back by libpng and checked by pngcheck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/png_shot.h"
#include "interface/shell/png_write.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/wav_log.h"
#include "state_drivers.h"
#include "support/png_golden.h"

namespace {

using zvshell::ReadFile;

// Copies the four bytes out with memcpy, so the offset need not be aligned, and reads them in the
// host's byte order. The caller must make sure that at + 4 lies within the string.
uint32_t Word(const std::string& s, std::size_t at) {
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// Runs the command through the shell and gathers its standard output in pieces of up to 255
// characters, then trims newlines and spaces from the end so that sox's "22050\n" compares equal
// to "22050". If popen fails the result is empty, and the caller's comparison fails.
std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof(buf), p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class WavLog : public ::testing::Test {
 protected:
  zvshell::HostScope host;
  zvshell::HomeScope home;
  // The callbacks set in SetUp are lambdas without captures, so they reach the running test's
  // alerts and answer through this pointer. SetUp must set it before any callback can run.
  static WavLog* self;
  std::vector<std::string> alerts;
  std::string answer = "wav/log.wav";

  void SetUp() override {
    self = this;
    std::filesystem::create_directories(home.Path("wav"));
    host.ops.pAlert = [](const char* caption, const char* text, int) {
      self->alerts.push_back(std::string(caption) + ": " + text);
    };
    host.ops.pFileDialog = [](const AppFileRequest& r) {
      EXPECT_EQ(r.title, nullptr);
      EXPECT_STREQ(r.filter, "Wave Files (*.wav)");
      EXPECT_EQ(r.overwritePrompt, 0);
      if (self->answer.empty()) return 1;
      std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", self->answer.c_str());
      return 0;
    };
    nAudSampleRate = 22050;
    nEmuSoundRate = 22050;
  }
  void TearDown() override {
    // Ends a log that a test left open, for example after a failed ASSERT, so that the next test
    // does not start with one running.
    WavStop();
    host.ops.pAlert = nullptr;
    host.ops.pFileDialog = nullptr;
    nEmuSoundRate = 0;
  }
  std::string Path() const { return home.Path(answer); }
};
WavLog* WavLog::self = nullptr;

TEST_F(WavLog, AnEmptyLogHasItsHeaderAndZeroData) {
  ASSERT_EQ(WavStart(), 0);
  EXPECT_TRUE(WavLogOpen());
  WavStop();
  EXPECT_FALSE(WavLogOpen());
  const std::string f = ReadFile(Path());
  ASSERT_EQ(f.size(), 44u);
  // The lengths are passed explicitly because the literals hold zero bytes, which would otherwise
  // end them. Sizes are little-endian: 0x24 is 36, the 44 bytes of the file less the first 8;
  // 0x5622 is 22050 Hz; 0x15888 is 88200 bytes a second, that is 22050 times 4 bytes for a stereo
  // pair of 16-bit samples.
  const std::string expected = std::string("RIFF") + std::string("\x24\0\0\0", 4) + "WAVEfmt " +
                               std::string("\x10\0\0\0\x01\0\x02\0", 8) + std::string("\x22\x56\0\0", 4) +
                               std::string("\x88\x58\x01\0", 4) + std::string("\x04\0\x10\0", 4) + "data" +
                               std::string(4, '\0');
  EXPECT_EQ(f, expected);
}

TEST_F(WavLog, OneSecondAt22050HzReadsBackInSox) {
  ASSERT_EQ(WavStart(), 0);
  // 441 stereo pairs are a fiftieth of a second at 22050 Hz, so the 50 writes below add up to
  // 22050 pairs, or 88200 bytes.
  std::vector<int16_t> frame(2 * 441);
  for (int i = 0; i < 50; ++i) {
    for (std::size_t k = 0; k < frame.size(); ++k) frame[k] = static_cast<int16_t>((i * 441 + k) * 37);
    // The length is in bytes, not samples: 882 samples make 1764 bytes.
    WavLogWrite(frame.data(), static_cast<int>(frame.size() * 2));
  }
  WavStop();
  const std::string f = ReadFile(Path());
  EXPECT_EQ(f.size(), 44u + 88200u);
  // The RIFF size leaves out its own first 8 bytes: 88244 - 8 = 88236. It and the data size at
  // offset 40 are zero-data values until samples arrive, so both show that the header was brought
  // up to date.
  EXPECT_EQ(Word(f, 4), f.size() - 8);
  EXPECT_EQ(Word(f, 40), 88200u);
  EXPECT_EQ(Output("sox --i -r '" + Path() + "'"), "22050");
  EXPECT_EQ(Output("sox --i -c '" + Path() + "'"), "2");
  EXPECT_EQ(Output("sox --i -b '" + Path() + "'"), "16");
  EXPECT_EQ(Output("sox --i -s '" + Path() + "'"), "22050");  // samples per channel
}

TEST_F(WavLog, ARateChangeStopsTheLog) {
  ASSERT_EQ(WavStart(), 0);
  std::vector<int16_t> frame(2 * 368, 5);
  WavLogWrite(frame.data(), 368 * 4);
  nEmuSoundRate = 44100;
  // This write meets a rate that no longer fits the header. It ends the log and adds nothing: the
  // data size stays at the first write's 368 * 4 = 1472 bytes and the header still says 22050.
  WavLogWrite(frame.data(), 368 * 4);
  EXPECT_FALSE(WavLogOpen());
  const std::string f = ReadFile(Path());
  EXPECT_EQ(Word(f, 40), 368u * 4);
  EXPECT_EQ(Word(f, 24), 22050u);
}

TEST_F(WavLog, StartingEndsTheOldLogAndFailuresSaySo) {
  ASSERT_EQ(WavStart(), 0);
  std::vector<int16_t> frame(2 * 10, 1);
  WavLogWrite(frame.data(), 40);
  const std::string first = Path();
  answer = "wav/second.wav";
  ASSERT_EQ(WavStart(), 0);
  EXPECT_EQ(Word(ReadFile(first), 40), 40u);  // the first log was finished
  answer = "nofolder/x.wav";
  EXPECT_EQ(WavStart(), 1);
  EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Warning: Error Creating File"});
  // The failed start had already ended the second log, which is complete with its header and no
  // samples.
  EXPECT_EQ(Word(ReadFile(home.Path("wav/second.wav")), 40), 0u);
  answer.clear();
  EXPECT_EQ(WavStart(), 1);
  EXPECT_FALSE(WavLogOpen());
}

TEST(ShotPixels, TwoBytePixelsBecomeEightBitsAComponent) {
  struct Case {
    uint16_t pixel;
    int depth;
    uint8_t b, g, r;
  };
  // The smallest step and the full value pin down the widening: 5-bit 1 gives 8 but 31 gives 255,
  // where a plain shift would stop at 248. At depth 16 green has 6 bits, so its 1 gives 4. 0x0842
  // splits into red 1, green 2 and blue 2, giving 8, 8 and 16. At depth 15 the top bit is ignored,
  // so 0x8000 is black.
  const Case cases[] = {
      {0xFFFF, 16, 255, 255, 255}, {0x0001, 15, 8, 0, 0},     {0x7FFF, 15, 255, 255, 255},
      {0x07E0, 16, 0, 255, 0},     {0x0020, 16, 0, 4, 0},     {0x7C00, 15, 0, 0, 255},
      {0x8000, 15, 0, 0, 0},       {0x0842, 16, 16, 8, 8},
  };
  for (const Case& c : cases) {
    uint8_t bgr[3];
    ShotConvert16(c.pixel, c.depth, bgr);
    EXPECT_EQ(bgr[0], c.b) << std::hex << c.pixel;
    EXPECT_EQ(bgr[1], c.g) << std::hex << c.pixel;
    EXPECT_EQ(bgr[2], c.r) << std::hex << c.pixel;
  }
}

class Shot : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  zvshell::StateDrivers drivers;
  std::vector<uint8_t> image;
  // pVidLastFrame points into image, which goes away with the fixture, so the globals are cleared
  // here.
  void TearDown() override {
    pVidLastFrame = nullptr;
    nVidBytesPerPixel = 0;
    nVidColourDepth = 0;
  }
  // A kept image of w x h pixels whose pixel i is colour i.
  void Keep(int w, int h, int bpp, int depth) {
    image.assign(static_cast<std::size_t>(w) * h * bpp, 0);
    for (int i = 0; i < w * h; ++i) {
      // Each byte of a pixel climbs at its own rate, so swapped components show up. Pixel 10 at 4
      // bytes is 30, 41, 52, 63; larger products wrap to a byte.
      for (int k = 0; k < bpp; ++k) image[static_cast<std::size_t>(i * bpp + k)] = static_cast<uint8_t>(i * (k + 3) + k);
    }
    pVidLastFrame = image.data();
    nVidBytesPerPixel = bpp;
    nVidColourDepth = depth;
  }
  // Works out the RGB bytes the PNG must hold from the same image. Pixels of 3 or 4 bytes are
  // stored blue first and a fourth byte is dropped. Pixels of 2 bytes go through ShotConvert16
  // itself, whose own numbers are checked by TwoBytePixelsBecomeEightBitsAComponent.
  std::vector<uint8_t> Expected(int w, int h, int bpp, int depth) const {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < w * h; ++i) {
      const uint8_t* p = &image[static_cast<std::size_t>(i * bpp)];
      uint8_t bgr[3] = {p[0], bpp > 1 ? p[1] : uint8_t{0}, bpp > 2 ? p[2] : uint8_t{0}};
      if (bpp == 2) ShotConvert16(static_cast<uint16_t>(p[0] | p[1] << 8), depth, bgr);
      rgb.insert(rgb.end(), {bgr[2], bgr[1], bgr[0]});
    }
    return rgb;
  }
};

TEST_F(Shot, EveryDepthReadsBackWithItsPixels) {
  struct Case {
    const char* game;
    int bpp, depth;
    int w, h;  // of the picture
  };
  // ShotSave is given no size, so w and h must be the picture size of the driver that Run starts;
  // Keep lays out the image to match.
  const Case cases[] = {
      {"alpha", 2, 15, 16, 16}, {"alpha", 2, 16, 16, 16}, {"alpha", 3, 24, 16, 16},
      {"alpha", 4, 32, 16, 16}, {"upright", 4, 32, 12, 20}, {"upright", 2, 16, 12, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.depth));
    drivers.Run(c.game);
    Keep(c.w, c.h, c.bpp, c.depth);
    const std::string before = std::string(image.begin(), image.end());
    std::string name = ShotFileName();
    ASSERT_EQ(ShotSave(), 0);
    if (!std::filesystem::exists(home.Path(name))) name = ShotFileName();  // the second turned meanwhile
    const std::string path = home.Path(name);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(std::string(image.begin(), image.end()), before);  // the kept image is not changed
    zvtest::RgbImage png;
    ASSERT_EQ(zvtest::ReadPng(path, png), "");
    EXPECT_EQ(png.width, c.w);
    EXPECT_EQ(png.height, c.h);
    EXPECT_EQ(png.rgb, Expected(c.w, c.h, c.bpp, c.depth));
    EXPECT_EQ(std::system(("pngcheck -q '" + path + "' >/dev/null").c_str()), 0);
    // Cases that run the same game within one second share a file name. Without this, the exists
    // checks could be met by the picture of the case before.
    std::filesystem::remove(path);
  }
}

TEST_F(Shot, ShotsOfOneSecondShareAFileAndFailuresLeaveNone) {
  drivers.Run("alpha");
  EXPECT_EQ(ShotSave(), 3);  // nothing kept yet
  // One byte a pixel is refused with 1, unlike the 3 for having no image, and the shots folder
  // must be missing or empty afterwards.
  Keep(16, 16, 1, 8);
  EXPECT_EQ(ShotSave(), 1);
  EXPECT_FALSE(std::filesystem::exists(home.Path("sshots")) &&
               !std::filesystem::is_empty(home.Path("sshots")));
  Keep(16, 16, 4, 32);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string name = ShotFileName();
    ASSERT_EQ(ShotSave(), 0);
    const std::string first = ReadFile(home.Path(name));
    ASSERT_EQ(ShotSave(), 0);
    if (ShotFileName() != name) continue;  // the clock's second turned between them
    EXPECT_EQ(ReadFile(home.Path(name)), first);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(home.Path("sshots"))) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(name.substr(0, 13), "sshots/alpha-");
    EXPECT_EQ(name.size(), 13u + 6u + 4u);
    break;
  }
}

// The one PNG writer: a failure in libpng and a file that cannot be made are
// told apart, and either leaves the old file as it was and nothing beside it.
TEST(PngFile, FailuresSayWhichAndLeaveTheOldFile) {
  zvshell::HomeScope home;
  const std::string path = home.Path("pics/old.png");
  const std::vector<uint32_t> grey(8 * 8, 0x808080);
  ASSERT_TRUE(PngWriteRgbFile(path, grey.data(), 8, 8));
  const std::string before = ReadFile(path);
  // Black differs from the grey already in the file, so a failed write that reached it would show
  // in the comparison with before.
  const auto black = [](int, std::span<uint8_t> row) { std::fill(row.begin(), row.end(), uint8_t{0}); };
  PngFormat bad = PngRgb8(8, 8);
  bad.bitDepth = 5;  // no such depth: libpng refuses the header
  EXPECT_EQ(PngWriteFile(path, bad, black), PngWritten::LibraryFailed);
  EXPECT_EQ(PngWriteFile(path + "/inner.png", PngRgb8(8, 8), black), PngWritten::NoFile);  // a file is no folder
  EXPECT_FALSE(PngWriteRgbFile(path, grey.data(), 0, 8));
  EXPECT_EQ(ReadFile(path), before);
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(home.Path("pics"))) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
  zvtest::RgbImage back;
  ASSERT_EQ(zvtest::ReadPng(path, back), "");
  EXPECT_EQ(back.rgb, std::vector<uint8_t>(8 * 8 * 3, 0x80));
}

}  // namespace
