// RGB pattern files: w x h pixels of four bytes (red, green, blue, flag), rows
// top to bottom, no header; the size comes from the start of the file name.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "interface/media/vid_gl_effects.h"

namespace {

// Also bounds the file size: 256 x 256 x 4 is 262144 bytes, which fits a long everywhere.
constexpr int kMaxPatternSide = 256;

// One number as "%i" reads it (decimal, 0x hex or 0 octal); false when none.
bool ReadNumber(const char*& p, long* out) {
  char* end = nullptr;
  errno = 0;
  // Base 0 makes a leading zero count: "010" is 8. Leading blanks are skipped too, which allows a
  // space after the x.
  const long v = std::strtol(p, &end, 0);
  if (end == p) return false;
  if (errno == ERANGE) return *out = -1, p = end, true;  // out of every range below
  *out = v;
  p = end;
  return true;
}

// The message for a pattern that cannot be read: the file and the folder,
// as an absolute path, that were looked in.
std::string ReadError(const std::string& dir, const std::string& name, bool missing) {
  std::error_code ec;
  // The variant with an error code does not throw when the working folder cannot be found; dir is
  // then shown as it was given.
  std::filesystem::path folder = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal();
  std::string where = ec ? dir : folder.string();
  if (where.empty() || where.back() != '/') where.push_back('/');
  return "Error reading RGB pattern from disk.\n\"" + name + (missing ? "\" is not in " : "\" cannot be read in ") +
         where;
}

}  // namespace

// "6x8 RGB Pattern.rgb" gives 6 and 8; what follows the second number is ignored. The outputs are
// written only on success.
bool VidGlPatternSize(const std::string& name, int* w, int* h) {
  const char* p = name.c_str();
  long a = 0, b = 0;
  if (!ReadNumber(p, &a)) return false;
  while (std::isspace(static_cast<unsigned char>(*p))) p++;
  if (*p++ != 'x') return false;
  if (!ReadNumber(p, &b)) return false;
  if (a < 1 || a > kMaxPatternSide || b < 1 || b > kMaxPatternSide) return false;
  *w = static_cast<int>(a);
  *h = static_cast<int>(b);
  return true;
}

int VidGlReadPattern(const std::string& dir, const std::string& name, std::vector<uint8_t>* rgbf, int* w, int* h,
                     std::string* message) {
  int pw = 0, ph = 0;
  if (!VidGlPatternSize(name, &pw, &ph)) {
    *message = "RGB pattern \"" + name + "\" has no size in its name.\nIt should begin with its width x height, "
               "each 1 to 256.";
    return 1;
  }
  const std::string path = dir.empty() ? name : dir + "/" + name;
  // Cleared so that the test for ENOENT below sees what fopen reported and nothing older.
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  const bool missing = !f && errno == ENOENT;
  long length = -1;
  // Stays -1 when the file cannot be opened or searched, so the next test covers each of these
  // failures.
  if (f && std::fseek(f.get(), 0, SEEK_END) == 0) length = std::ftell(f.get());
  if (!f || length < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) {
    *message = ReadError(dir, name, missing);
    return 1;
  }
  const long expected = static_cast<long>(pw) * ph * 4;
  // Checked before the buffer is filled, so a longer file is refused rather than cut short.
  if (length != expected) {
    *message = "RGB pattern \"" + name + "\" has an incorrect size.\nIt should be " + std::to_string(expected) +
               " bytes long.";
    return 1;
  }
  // Read into a local buffer, so a failed read leaves the caller's pattern and size as they were.
  std::vector<uint8_t> data(static_cast<size_t>(expected));
  if (std::fread(data.data(), 1, data.size(), f.get()) != data.size()) {
    *message = ReadError(dir, name, false);
    return 1;
  }
  *rgbf = std::move(data);
  *w = pw;
  *h = ph;
  return 0;
}

// Gain scales by 256ths, then lift raises the dark end while full brightness stays near the top.
// For c = 255, gain 128 and lift 32, t is 127 and the result 32 + 224 * 127 / 256 = 143.
int VidGlGainLift(int c, int gain, int lift) {
  const int64_t t = int64_t{c} * gain / 256;
  // Values at or beyond full scale skip the lift.
  if (t >= 256) return 255;
  return static_cast<int>(lift + (256 - int64_t{lift}) * t / 256);
}

std::vector<uint32_t> VidGlProcessPattern(const std::vector<uint8_t>& rgbf, int mode, int gain, int lift,
                                          int desaturate) {
  std::vector<uint32_t> out(rgbf.size() / 4);
  for (size_t n = 0; n < out.size(); n++) {
    int c[3] = {rgbf[n * 4], rgbf[n * 4 + 1], rgbf[n * 4 + 2]};
    const bool flagged = rgbf[n * 4 + 3] != 0;
    // Modes 0 and 2 work on every pixel, 1 and 3 only on flagged ones; the rest pass through
    // unchanged.
    const bool touched = (mode == 0 || mode == 2) || ((mode == 1 || mode == 3) && flagged);
    if (touched) {
      if (mode >= 2) {
        const int m = std::max({c[0], c[1], c[2]});
        if (!(c[0] == c[1] && c[1] == c[2])) {
          // Weaker components are drawn up towards the strongest, which pales the colour without
          // dimming it. Pure red at desaturation 72 becomes (255, 71, 71), and 256 would make it
          // grey.
          for (int& v : c) {
            if (v < m) v = static_cast<int>(v + int64_t{m - v} * desaturate / 256);
          }
        }
      }
      for (int& v : c) v = VidGlGainLift(v, gain, lift);
    }
    // A component outside 0 to 255 would spill into its neighbour's bits when packed.
    for (int& v : c) v = std::clamp(v, 0, 255);
    out[n] = static_cast<uint32_t>((c[0] << 16) | (c[1] << 8) | c[2]);
  }
  return out;
}

std::vector<uint32_t> VidGlTileMask(const std::vector<uint32_t>& pattern, int w, int h, int outW, int outH,
                                    bool turned) {
  std::vector<uint32_t> out;
  // An unusable size or a pattern shorter than w x h gives an empty mask, which also keeps the
  // remainders below from dividing by zero.
  if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0 || pattern.size() < static_cast<size_t>(w) * h) return out;
  out.resize(static_cast<size_t>(outW) * outH);
  for (int y = 0; y < outH; y++) {
    for (int x = 0; x < outW; x++) {
      // Turned swaps the roles of x and y: with a 4 x 6 pattern, the mask pixel x = 5, y = 1 takes
      // column 1 of row 5. Column and row therefore stay inside the pattern either way.
      const int px = turned ? y % w : x % w;
      const int py = turned ? x % h : y % h;
      out[static_cast<size_t>(y) * outW + x] = pattern[static_cast<size_t>(py) * w + px];
    }
  }
  return out;
}
