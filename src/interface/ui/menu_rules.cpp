#include "interface/ui/menu_rules.h"

#include <cstdio>

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/wav_log.h"
#include "interface/ui/menu_features.h"
#include "interface/ui/menu_items.h"

namespace {

constexpr MenuEnable On(bool on) { return on ? MenuEnable::Enable : MenuEnable::Grey; }

// The multiplication sign of the size texts.
constexpr const char* kTimes = "\xD7";

}  // namespace

MenuView MenuViewNow() {
  MenuView v;
  v.G = bGameLoaded != 0;
  v.N = bNetplay != 0;
  v.R = nReplayMode != 0;
  v.recording = nReplayMode == 1;
  v.W = WavLogOpen();
  v.F = bVidExclusive != 0;
  if (v.G) {
    EmuDipInfo dip{};
    v.dips = EmuDrvGetDipInfo(&dip, 0) == 0;
    v.cheats = MenuFeatures.pCheatListExists && MenuFeatures.pCheatListExists();
    EmuDrvGetVisibleSize(&v.gameW, &v.gameH);
  }
  v.vidSelect = nVidSelect;
  for (int i = 0; i < 3; ++i) v.blitterOpt[i] = nVidBlitterOpt[i];
  v.windowSize = nWindowSize;
  v.screenSize = nScreenSize;
  v.vidWidth = nVidWidth, v.vidHeight = nVidHeight, v.vidDepth = nVidDepth;
  v.arcadeRes = bVidArcaderes;
  for (int i = 0; i < 4; ++i) v.presets[i][0] = VidPreset[i].nWidth, v.presets[i][1] = VidPreset[i].nHeight;
  v.correctAspect = bVidCorrectAspect, v.fullStretch = bVidFullStretch;
  v.monX = nMonAspectX, v.monY = nMonAspectY;
  v.tripleBuffer = bVidTripleBuffer, v.force60 = bForce60Hz;
  v.doGamma = bDoGamma, v.hwGamma = bVidUseHardwareGamma, v.hwGammaOnly = bHardwareGammaOnly;
  v.gamma = nGamma;
  v.sampleRate = nAudSampleRate, v.interpolation = nInterpolation, v.bassFilter = bAppBassFilter;
  v.autoPause = bAutoPause, v.alwaysKeyboard = bAlwaysProcessKeyboardInput;
  v.displayStatus = nVidSDisplayStatus, v.modeless = bModelessMenu, v.threadPriority = nAppThreadPriority;
  v.saveInputs = bSaveInputs, v.drvSaveAll = bDrvSaveAll, v.userPaused = bUserPaused;
  v.scanlines = bVidScanlines, v.scanHalf = bVidScanHalf, v.scanRotate = bVidScanRotate;
  v.bilinear = bVidBilinear, v.scanDelay = bVidScanDelay;
  v.force16 = bVidForce16bit, v.transferMethod = nVidTransferMethod, v.useSysMemory = nUseSysMemory;
  return v;
}

MenuEnable MenuEnableRule(int id, const MenuView& v) {
  const bool softAutosize = v.vidSelect == 2 && (v.blitterOpt[2] & 0x100);
  switch (id) {
    case MenuSubBlitterOptions: return On(!MenuOptionMenu(v.vidSelect).empty());
    case MenuSubStretch:
    case MenuSubWindowSize:
    case MenuSubResolution: return On(!softAutosize);
    case MenuSubBitDepth: return On(v.vidSelect != 2);
    case 10301: return On(!v.autoPause);
    default: break;
  }
  if (!v.G) {
    switch (id) {
      case 10001: case 10002: case 10003: case 10010: case 10020: case 10200: case 10220: case 10221: case 10222:
        return MenuEnable::Enable;
      case 10004: case 10005: case 10006: case 10007: case 10008: case 10009: case 10306: case 10021: case 19006:
      case 19007: case 10318: case 10317: case 10332:
        return MenuEnable::Grey;
      default: return MenuEnable::Keep;
    }
  }
  switch (id) {
    case 10006: case 10007: case 10318: case 10332: return MenuEnable::Enable;
    case 10220: case 10221: case 10222: case 10200: return MenuEnable::Grey;
    case 10009: return On(v.dips);
    case 10001: case 10002: case 10010: case 10008: return On(!v.N);
    case 10306: return v.N ? MenuEnable::Grey : v.cheats ? MenuEnable::Enable : MenuEnable::Keep;
    case 10317: return On(!v.N);
    case 19007: return On(v.W);
    case 19006: return On(!v.W);
    case 10005: return On(v.R);
    case 10004: return On(!v.R);
    case 10003: case 10020: return On(!v.R && !v.N);
    case 10021: return v.R ? MenuEnable::Keep : MenuEnable::Enable;
    default: return MenuEnable::Keep;
  }
}

// The menus start with every item enabled except "Enable cheats...", which
// waits for a game with cheats.
bool MenuEnabledAtBuild(int id) { return id != 10306; }

bool MenuOptionOfOutput(int id, int vidSelect) {
  switch (vidSelect) {
    case 0: return (id >= 20001 && id <= 20003) || id == 20105;
    case 1:
      return (id >= 20001 && id <= 20002) || (id >= 20101 && id <= 20111) || (id >= 20121 && id <= 20137);
    case 2: return id >= 20201 && id <= 20207;
    default: return false;
  }
}

bool MenuTicked(int id, const MenuView& v) {
  const int o = v.blitterOpt[1];
  const int s = v.blitterOpt[2];
  switch (id) {
    case 10008: return v.userPaused != 0;
    case 10022: return v.drvSaveAll != 0;
    case 10121: case 10122: case 10123: return id == 10121 + v.vidSelect;
    case 10110: case 10111: case 10112:
      return id == (v.fullStretch ? 10111 : v.correctAspect ? 10112 : 10110);
    case 10190: return v.monX <= 0 || v.monY <= 0;
    case 10191: case 10192: case 10193: case 10194: {
      const MenuAspect& a = MenuMonitorAspects[id - 10191];
      return v.monX > 0 && v.monY > 0 && int64_t{v.monX} * a.y == int64_t{v.monY} * a.x;
    }
    case 10150: return v.doGamma != 0;
    case 10151: case 10152: case 10153:
      if (!v.doGamma) return false;
      return id == (v.gamma == 1.25f ? 10151 : v.gamma == 0.8f ? 10152 : 10153);
    case 10154: case 10155: case 10156:
      return id == (v.hwGamma ? (v.hwGammaOnly ? 10155 : 10154) : 10156);
    case 10170: case 10171: case 10172: case 10173: case 10174: case 10179:
      return id == (v.windowSize <= 4 && v.windowSize >= 0 ? 10170 + v.windowSize : 10179);
    case 10130: return v.vidSelect != 2 && v.arcadeRes != 0;
    case 10131: case 10132: case 10133: case 10134: case 10135: case 10136: case 10137: case 10138: case 10139: {
      if (v.arcadeRes) return false;
      int on = 10135;
      if (v.screenSize != 0) {
        on = 10135 + v.screenSize;
      } else {
        for (int i = 0; i < 4; ++i) {
          if (v.presets[i][0] == v.vidWidth && v.presets[i][1] == v.vidHeight) {
            on = 10131 + i;
            break;
          }
        }
      }
      return id == on;
    }
    case 10141: case 10142: case 10143: return id == (v.vidDepth == 16 ? 10141 : v.vidDepth == 24 ? 10142 : 10143);
    case 10100: return v.tripleBuffer != 0;
    case 10180: return v.force60 != 0;
    case 10220: case 10221: case 10222:
      return id == (v.sampleRate == 11025 ? 10220 : v.sampleRate == 22050 ? 10221 : 10222);
    case 10231: case 10233: return id == 10230 + v.interpolation;
    case 10201: return v.bassFilter != 0;
    case 10300: return v.autoPause != 0;
    case 10301: return v.alwaysKeyboard == 0;
    case 10302: return v.displayStatus != 0;
    case 10303: return v.modeless != 0;
    case 10310: case 10311: case 10312: case 10313: case 10314: case 10315: {
      const int p = v.threadPriority;
      const int on = p == 15 ? 10310 : p == 2 ? 10311 : p == 1 ? 10312 : p == -1 ? 10314 : p == -2 ? 10315 : 10313;
      return id == on;
    }
    case 10333: return v.saveInputs != 0;
    case 10160: case 10161: case 10162:
      return id == (v.useSysMemory == 1 ? 10162 : v.useSysMemory == -1 ? 10160 : 10161);
    default: break;
  }
  if (!MenuOptionOfOutput(id, v.vidSelect)) return false;
  if (v.vidSelect == 0) {
    switch (id) {
      case 20001: case 20002: case 20003:
        return id == (!v.scanlines ? 20001 : v.scanHalf ? 20003 : 20002);
      case 20105: return v.scanRotate != 0;
      default: return false;
    }
  }
  if (v.vidSelect == 1) {
    switch (id) {
      case 20101: return v.bilinear != 0;
      case 20002: return v.scanlines != 0;
      case 20102: return v.scanDelay != 0;
      case 20106: return (o & 0x1000000) != 0;
      case 20001: case 20103: case 20104:
        return id == ((o & 0x100000) ? 20104 : (o & 0x10000) ? 20103 : 20001);
      case 20121: return (o & 0x20000) != 0;
      case 20105: return v.scanRotate != 0;
      case 20110: return v.force16 != 0;
      case 20111: return v.transferMethod == 0;
      default: return id >= 20122 && id <= 20129 && id == 20114 + (o & 0xFF);
    }
  }
  switch (id) {
    case 20206: return (s & 0x100) != 0;
    case 20207: return (s & 0x200) == 0;
    default: return id >= 20201 && id <= 20205 && id == 20201 + (s & 0xFF);
  }
}

std::string MenuItemLabel(int id, const MenuView& v) {
  char text[64];
  if (id == 10130) {
    if (!v.G) return "&Arcade";
    std::snprintf(text, sizeof(text), "&Arcade\t(%i %s %i)", v.gameW, kTimes, v.gameH);
    return text;
  }
  if (id >= 10131 && id <= 10134) {
    const int i = id - 10131;
    std::snprintf(text, sizeof(text), "%i %s %i", v.presets[i][0], kTimes, v.presets[i][1]);
    return text;
  }
  if (id == 10135) {
    bool preset = false;
    for (const auto& p : v.presets) preset |= p[0] == v.vidWidth && p[1] == v.vidHeight;
    if (v.screenSize != 0 || preset) return "&Other...";
    std::snprintf(text, sizeof(text), "&Other...\t(%i %s %i)", v.vidWidth, kTimes, v.vidHeight);
    return text;
  }
  if (id == 10153) {
    if (v.gamma == 1.25f || v.gamma == 0.8f) return "&Other Gamma value...";
    std::snprintf(text, sizeof(text), "&Other Gamma value...\t(%1.2f)", v.gamma);
    return text;
  }
  const char* own = MenuItemText(id);
  return own ? own : "";
}
