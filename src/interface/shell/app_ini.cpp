/*
 * Reads and writes the application's settings file from one set of tables. Each key pairs a name
 * with a pointer to the variable that holds the setting; keys sit in groups under a comment line,
 * and groups in sections. CfgReadAppIni walks the tables to store values into the variables, and
 * CfgAppIniText walks them again to print the file, so a key added to a table is both read and
 * written. The printed text also serves as a snapshot: CfgAppIniChanged compares it with a fresh
 * print, so a successful read or write ends by taking a new one.
 */
#include "interface/shell/app_ini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <span>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/cfg_lines.h"
#include "interface/shell/safe_file.h"
#include "interface/shell/text_printf.h"

namespace {

// Says how a key's variable is laid out in memory and how its value is converted. Store and
// AppendKey cast the untyped pointer by this alone, so a kind that does not fit the variable reads
// or writes the wrong bytes. A new kind needs a case in both.
enum class Kind : uint8_t {
  Int,    // int32, read with automatic base, written "%d"
  Flag,   // int32 stored as 0 or 1
  Flag8,  // byte stored as 0 or 1
  Real,   // float, read as atof reads, written "%f"
  Text,   // char[AppRomPathLen], the rest of the line
};

// The pointer is borrowed: it leads to a global that lives as long as the program. The name is
// both what is searched for and what is printed, index included, as in VidPreset[0].nWidth.
struct Key {
  const char* szName;
  Kind kind;
  void* pVar;
};

// One comment line of the file and the keys written under it.
struct Group {
  const char* szComment;
  std::span<const Key> keys;
};

struct Section {
  const char* szHeader;
  // Empty lines written after the section's last key, before the next header.
  int nBlankAfter;
  std::span<const Group> groups;
};

const Key kDisplayMode[] = {{"nVidWidth", Kind::Int, &nVidWidth},
                            {"nVidHeight", Kind::Int, &nVidHeight},
                            {"nVidDepth", Kind::Int, &nVidDepth}};
const Key kRefresh[] = {{"nVidRefresh", Kind::Int, &nVidRefresh}};
// Several on/off settings are Int rather than Flag, so a value such as 2 is kept and written back
// as 2, where Flag would make it 1.
const Key kArcadeRes[] = {{"bVidArcaderes", Kind::Int, &bVidArcaderes}};
const Key kPresets[] = {
    {"VidPreset[0].nWidth", Kind::Int, &VidPreset[0].nWidth}, {"VidPreset[0].nHeight", Kind::Int, &VidPreset[0].nHeight},
    {"VidPreset[1].nWidth", Kind::Int, &VidPreset[1].nWidth}, {"VidPreset[1].nHeight", Kind::Int, &VidPreset[1].nHeight},
    {"VidPreset[2].nWidth", Kind::Int, &VidPreset[2].nWidth}, {"VidPreset[2].nHeight", Kind::Int, &VidPreset[2].nHeight},
    {"VidPreset[3].nWidth", Kind::Int, &VidPreset[3].nWidth}, {"VidPreset[3].nHeight", Kind::Int, &VidPreset[3].nHeight}};
const Key kScreenSize[] = {{"nScreenSize", Kind::Int, &nScreenSize}};
const Key kWindowSize[] = {{"nWindowSize", Kind::Int, &nWindowSize}};
const Key kDoGamma[] = {{"bDoGamma", Kind::Int, &bDoGamma}};
const Key kHwGamma[] = {{"bVidUseHardwareGamma", Kind::Int, &bVidUseHardwareGamma}};
const Key kHwGammaOnly[] = {{"bHardwareGammaOnly", Kind::Int, &bHardwareGammaOnly}};
const Key kGamma[] = {{"nGamma", Kind::Real, &nGamma}};
const Key kFullStretch[] = {{"bVidFullStretch", Kind::Int, &bVidFullStretch}};
const Key kCorrectAspect[] = {{"bVidCorrectAspect", Kind::Int, &bVidCorrectAspect}};
const Key kTripleBuffer[] = {{"bVidTripleBuffer", Kind::Int, &bVidTripleBuffer}};
const Key kScanlines[] = {{"bVidScanlines", Kind::Int, &bVidScanlines}};
const Key kScanRotate[] = {{"bVidScanRotate", Kind::Int, &bVidScanRotate}};
const Key kVidSelect[] = {{"nVidSelect", Kind::Int, &nVidSelect}};
const Key kBlitterOpt[] = {{"nVidBlitterOpt[0]", Kind::Int, &nVidBlitterOpt[0]},
                           {"nVidBlitterOpt[1]", Kind::Int, &nVidBlitterOpt[1]},
                           {"nVidBlitterOpt[2]", Kind::Int, &nVidBlitterOpt[2]}};
const Key kMonAspect[] = {{"nMonAspectX", Kind::Int, &nMonAspectX}, {"nMonAspectY", Kind::Int, &nMonAspectY}};
// The variable is a single byte, so Int or Flag here would overwrite the three bytes after it.
const Key kForce60[] = {{"bForce60Hz", Kind::Flag8, &bForce60Hz}};
const Key kSysMemory[] = {{"nUseSysMemory", Kind::Int, &nUseSysMemory}};

const Group kVideo[] = {
    {"The display mode to use for fullscreen", kDisplayMode},
    {"Specify the refresh rate, 0 = default (changing this will not work with many video cards)", kRefresh},
    {"If non-zero, use the same fullscreen resolution as the original arcade game", kArcadeRes},
    {"The preset resolutions appearing in the menu", kPresets},
    {"Full-screen size (0 = use display mode variables)", kScreenSize},
    {"Initial window size (0 = autosize)", kWindowSize},
    {"If non-zero, perform gamma correction", kDoGamma},
    {"If non-zero, use the video hardware to correct gamma", kHwGamma},
    {"If non-zero, don't fall back on software gamma correction", kHwGammaOnly},
    {"Gamma to correct with", kGamma},
    {"If non-zero, allow stretching of the image to any size", kFullStretch},
    {"If non-zero, stretch the image to the largest size preserving aspect ratio", kCorrectAspect},
    {"If non-zero, try to use a triple buffer in fullscreen", kTripleBuffer},
    {"If non-zero, draw scanlines to simulate a low-res monitor", kScanlines},
    {"If non-zero, rotate scanlines and RGB effects for rotated games", kScanRotate},
    {"The selected blitter module", kVidSelect},
    {"Options for the blitter modules", kBlitterOpt},
    {"The aspect ratio of the monitor", kMonAspect},
    {"If non-zero, force all games to use a 60Hz refresh rate", kForce60},
    {"Buffering method: -1 = Autodetect best memory, 0 = try video memory, 1 = force system memory", kSysMemory},
};

const Key kScanHalf[] = {{"bVidScanHalf", Kind::Int, &bVidScanHalf}};
const Group kDirectDraw[] = {{"If non-zero, draw scanlines at 50% intensity", kScanHalf}};

const Key kBilinear[] = {{"bVidBilinear", Kind::Int, &bVidBilinear}};
const Key kScanDelay[] = {{"bVidScanDelay", Kind::Int, &bVidScanDelay}};
const Key kScanBilinear[] = {{"bVidScanBilinear", Kind::Int, &bVidScanBilinear}};
const Key kScanIntensity[] = {{"nVidScanIntensity", Kind::Int, &nVidScanIntensity}};
const Key kFeedback[] = {{"nVidFeedbackIntensity", Kind::Int, &nVidFeedbackIntensity}};
const Key kOverSat[] = {{"nVidFeedbackOverSaturation", Kind::Int, &nVidFeedbackOverSaturation}};
const Key kAngle[] = {{"fVidScreenAngle", Kind::Real, &fVidScreenAngle}};
const Key kCurvature[] = {{"fVidScreenCurvature", Kind::Real, &fVidScreenCurvature}};
const Key kForce16[] = {{"bVidForce16bit", Kind::Int, &bVidForce16bit}};
const Key kTransfer[] = {{"nVidTransferMethod", Kind::Int, &nVidTransferMethod}};
const Group kDirect3D[] = {
    {"If non-zero, use bi-linear filtering to display the image", kBilinear},
    {"If non-zero, simulate slow phosphors (feedback)", kScanDelay},
    {"If non-zero, use bi-linear filtering for the scanlines", kScanBilinear},
    {"Maximum scanline intensity", kScanIntensity},
    {"Feedback amount for slow phosphor simulation", kFeedback},
    {"Oversaturation amount for slow phosphor simulation", kOverSat},
    {"Angle at wich the emulated screen is tilted (in radians)", kAngle},
    {"Angle of the sphere segment used for the 3D screen (in radians)", kCurvature},
    {"If non-zero, force 16 bit emulation even in 32-bit screenmodes", kForce16},
    {"If non-zero, force transfer of the image to video memory before transferring it to the texture", kTransfer},
};

// This rate and the segment count below are the two settings that CfgReadAppIni limits to a range
// after reading.
const Key kSampleRate[] = {{"nAudSampleRate", Kind::Int, &nAudSampleRate}};
const Key kSegCount[] = {{"nAudSegCount", Kind::Int, &nAudSegCount}};
const Key kBass[] = {{"bAppBassFilter", Kind::Int, &bAppBassFilter}};
const Key kInterpolation[] = {{"nInterpolation", Kind::Int, &nInterpolation}};
const Group kSound[] = {
    {"Sample rate", kSampleRate},
    {"Number of frames in sound buffer (= sound lag)", kSegCount},
    {"If non-zero, filter the sound output to add more bass", kBass},
    {"The order of PCM/ADPCM interpolation", kInterpolation},
};

const Key kDisplayStatus[] = {{"nVidSDisplayStatus", Kind::Int, &nVidSDisplayStatus}};
const Key kMinChat[] = {{"nMinChatFontSize", Kind::Int, &nMinChatFontSize}};
const Key kMaxChat[] = {{"nMaxChatFontSize", Kind::Int, &nMaxChatFontSize}};
const Key kModeless[] = {{"bModelessMenu", Kind::Flag, &bModelessMenu}};
const Key kSaveAll[] = {{"bDrvSaveAll", Kind::Int, &bDrvSaveAll}};
const Key kPriority[] = {{"nAppThreadPriority", Kind::Int, &nAppThreadPriority}};
const Key kKeyboard[] = {{"bAlwaysProcessKeyboardInput", Kind::Flag, &bAlwaysProcessKeyboardInput}};
const Key kAutoPause[] = {{"bAutoPause", Kind::Int, &bAutoPause}};
// Being a Flag, the value handed to CfgWriteGameIni is 0 or 1 after a read, whatever number the
// file gives.
const Key kSaveInputs[] = {{"bSaveInputs", Kind::Flag, &bSaveInputs}};
const Group kUi[] = {
    {"1 = display pause/record/replay/kaillera icons in the upper right corner of the display", kDisplayStatus},
    {"Minimum height (in pixels) of the font used for the Kaillera chat function.(used for arcade resolution)",
     kMinChat},
    {"Maximum height (in pixels) of the font used for the Kaillera chat function (used for 1280x960 or higher).",
     kMaxChat},
    {"Make the menu modeless", kModeless},
    {"If non-zero, load and save all ram (the state)", kSaveAll},
    {"The thread priority for the application. Do *NOT* edit this manually", kPriority},
    {"If non-zero, process keyboard input even when the application loses focus", kKeyboard},
    {"If non-zero, pause when the application loses focus", kAutoPause},
    {"If non-zero, save the inputs for each game", kSaveInputs},
};

const Key kShowX[] = {{"nLoadMenuShowX", Kind::Int, &nLoadMenuShowX}};
const Key kAutoExpand[] = {{"bLoadMenuAutoExpand", Kind::Int, &bLoadMenuAutoExpand}};
const Key kAvbOnly[] = {{"bAvbOnly", Kind::Int, &bAvbOnly}};
// Each row is itself the char array, so no & is needed, and its AppRomPathLen bytes are the size
// that Store writes within.
const Key kRomPaths[] = {{"szAppRomPaths[0]", Kind::Text, szAppRomPaths[0]},
                         {"szAppRomPaths[1]", Kind::Text, szAppRomPaths[1]},
                         {"szAppRomPaths[2]", Kind::Text, szAppRomPaths[2]},
                         {"szAppRomPaths[3]", Kind::Text, szAppRomPaths[3]}};
const Group kLoadGame[] = {
    {"Which systems to show ROMs for.", kShowX},
    {"If non-zero, show all clones", kAutoExpand},
    {"If non-zero, show only available ROMsets", kAvbOnly},
    {"The paths to search for rom zips. (include trailing backslash)", kRomPaths},
};

const Key kPlayers[] = {
    {"nPlayerDefaultControls[0]", Kind::Int, &nPlayerDefaultControls[0]},
    {"szPlayerDefaultIni[0]", Kind::Text, szPlayerDefaultIni[0]},
    {"nPlayerDefaultControls[1]", Kind::Int, &nPlayerDefaultControls[1]},
    {"szPlayerDefaultIni[1]", Kind::Text, szPlayerDefaultIni[1]},
    {"nPlayerDefaultControls[2]", Kind::Int, &nPlayerDefaultControls[2]},
    {"szPlayerDefaultIni[2]", Kind::Text, szPlayerDefaultIni[2]},
    {"nPlayerDefaultControls[3]", Kind::Int, &nPlayerDefaultControls[3]},
    {"szPlayerDefaultIni[3]", Kind::Text, szPlayerDefaultIni[3]}};
const Group kMisc[] = {
    {"Player default controls, number is the index of the configuration in the input dialog", kPlayers}};

// The top level of the tables: both the reader and the writer start here, and a group that no
// section lists is neither loaded nor saved. The order is that of the file; reading does not
// depend on it.
const Section kSections[] = {
    {"// --- Video ----------------------------------------------------------------", 1, kVideo},
    {"// --- DirectDraw blitter settings ------------------------------------------", 1, kDirectDraw},
    {"// --- Direct3D blitter settings --------------------------------------------", 3, kDirect3D},
    {"// --- Sound ----------------------------------------------------------------", 3, kSound},
    {"// --- UI -------------------------------------------------------------------", 1, kUi},
    {"// --- Load Game Dialog -----------------------------------------------------", 3, kLoadGame},
    {"// --- miscellaneous -------------------------------------------------------", 3, kMisc},
};

// A text key's value starts after the key and its one blank.
std::string MatchName(const Key& k) { return k.kind == Kind::Text ? std::string(k.szName) + " " : k.szName; }

// There is no error result: for the number kinds, text that is not a number reads as 0, and
// characters after a number are ignored.
void Store(const Key& k, const char* value) {
  switch (k.kind) {
    // Base 0 takes the base from the prefix: "0x10" stores 16 and "010" stores 8.
    case Kind::Int: *static_cast<int32_t*>(k.pVar) = static_cast<int32_t>(std::strtol(value, nullptr, 0)); break;
    case Kind::Flag: *static_cast<int32_t*>(k.pVar) = std::strtol(value, nullptr, 0) != 0; break;
    case Kind::Flag8: *static_cast<uint8_t*>(k.pVar) = std::strtol(value, nullptr, 0) != 0; break;
    case Kind::Real: {
      // "nan", "inf" or a number beyond a float's range keeps the setting.
      const double v = std::atof(value);
      // 1e39 is finite as a double but above the largest float, about 3.4e38, so it takes the
      // second test to keep the old value.
      if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
        *static_cast<float*>(k.pVar) = static_cast<float>(v);
      }
      break;
    }
    // A value over 259 characters is cut to fit and still ends in a NUL. It goes through "%s" so
    // that a percent sign in a path is copied as it is.
    case Kind::Text: std::snprintf(static_cast<char*>(k.pVar), AppRomPathLen, "%s", value); break;
  }
}

void AppendKey(std::string& out, const Key& k) {
  switch (k.kind) {
    case Kind::Int:
    case Kind::Flag: TextAppendf(out, "%s %d\n", k.szName, *static_cast<const int32_t*>(k.pVar)); break;
    case Kind::Flag8: TextAppendf(out, "%s %d\n", k.szName, *static_cast<const uint8_t*>(k.pVar)); break;
    // Six decimals are kept: 0.12345678 is written 0.123457, and a change too small to show in the
    // text is not seen by CfgAppIniChanged.
    case Kind::Real: TextAppendf(out, "%s %f\n", k.szName, static_cast<double>(*static_cast<const float*>(k.pVar))); break;
    // An empty text still leaves the name and its blank, which is what MatchName looks for, so an
    // emptied path can be read back as empty.
    case Kind::Text: out += k.szName, out += ' ', out += static_cast<const char*>(k.pVar), out += '\n'; break;
  }
}

}  // namespace

namespace {

// The file's text as it was last read or written.
std::string appSaved;
// False until the first successful read, write or change check; until then appSaved holds no
// baseline to compare with.
bool appKnown = false;

void NoteSaved() {
  appSaved = CfgAppIniText();
  appKnown = true;
}

}  // namespace

bool CfgAppIniChanged() {
  if (!appKnown) {
    // With nothing read or written yet, the settings of this moment become the baseline, so the
    // first call reports no change and later ones compare with it.
    NoteSaved();
    return false;
  }
  return CfgAppIniText() != appSaved;
}

std::string CfgAppIniPath() { return AppHomePath(std::string("cfg/") + szExeBaseName + ".ini"); }

int CfgReadAppIni() {
  // Binary mode passes line ends through unchanged; the carriage return of a CR LF file is taken
  // off below, or it would end up in a path.
  std::ifstream in(CfgAppIniPath(), std::ios::binary);
  // A file that cannot be opened leaves the variables, the snapshot and appKnown as they were.
  if (!in) return 1;
  std::string line;
  // Whole lines, however long, so that no tail of one is taken for a line.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const Section& s : kSections) {
      for (const Group& g : s.groups) {
        for (const Key& k : g.keys) {
          // The search goes on after a match and Store overwrites, so a key given twice ends with
          // its last value; a key not in the file keeps the value it had.
          if (const char* value = CfgMatchKey(line.c_str(), MatchName(k).c_str())) Store(k, value);
        }
      }
    }
  }
  // The sound buffer needs at least two segments, and more than 64 frames of
  // lag serve nobody.
  nAudSegCount = std::clamp(nAudSegCount, AppMinSegCount, AppMaxSegCount);
  // Every frame makes rate / frame rate samples: a rate the output cannot
  // open would only make frames of a size nobody can use.
  nAudSampleRate = std::clamp(nAudSampleRate, AppMinSampleRate, AppMaxSampleRate);
  // The snapshot is taken after the clamps: a file with nAudSegCount 100 gives 64 here, and that
  // correction alone does not count as a change.
  NoteSaved();
  return 0;
}

// Prints from the live variables, for the file and for the comparison alike. The text must depend
// on the settings alone: a time or a counter in it would make each comparison report a change.
std::string CfgAppIniText() {
  std::string out;
  TextAppendf(out, "// Zorvane v%s Config File\n\n", szVersionText);
  out += "// Don't edit this file manually unless you know what you're doing\n";
  out += "// Zorvane will restore default settings when this file is deleted\n\n\n\n";
  for (const Section& s : kSections) {
    out += s.szHeader;
    out += '\n';
    for (const Group& g : s.groups) {
      out += "\n// ";
      out += g.szComment;
      out += '\n';
      for (const Key& k : g.keys) AppendKey(out, k);
    }
    // Three empty lines follow the last Direct3D key, for example, and one follows the last Video
    // key.
    out.append(static_cast<std::size_t>(s.nBlankAfter), '\n');
  }
  return out;
}

int CfgWriteAppIni() {
  // With bEscQuits set nothing is written, and the caller gets the same 1 as for a failed write.
  if (bEscQuits) return 1;
  if (SafeWriteFile(CfgAppIniPath(), CfgAppIniText()) != 0) return 1;
  // A failed write returns before this and leaves the old snapshot, so unsaved changes go on being
  // reported.
  NoteSaved();
  return 0;
}
