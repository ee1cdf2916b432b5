#include "interface/ui/menu_commands.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_desktop.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_ini.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/rom_dat.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_features.h"
#include "interface/ui/menu_items.h"
#include "interface/ui/scrn_window.h"

extern char** environ;

MenuFeatureOps MenuFeatures{};
const char* szMenuReadmeFolder = nullptr;
bool bLoadGameBusy = false;
// The project has no pages of its own yet: reserved example addresses.
const char* const szHomepageUrl = "https://zorvane.example/";
const char* const szForumUrl = "https://zorvane.example/forum/";

namespace {

bool OpenExternal(const char* target) {
  pid_t pid = 0;
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target), nullptr};
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the target on and ends; reap it when it has.
  waitpid(pid, nullptr, WNOHANG);
  return true;
}

void Rebuild() { AppPostMsg(AppMsgType::Recreate); }

// Writes a ROM-manager dat file and says where it went.
void WriteDat(int format) {
  const std::string path = AppDatPath(format);
  const bool written = AppWriteDat(format) == 0;
  const std::string text = (written ? "The dat file was written to\n" : "The dat file could not be written to\n") + path;
  AppMessageBox("Zorvane", text.c_str(), written ? AppBoxInformation : AppBoxError);
}

bool Readable(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

// The readme: one the user keeps in the data folder, else the one installed
// beside the program; when there is none, the user is told where it was
// looked for.
void OpenReadme() {
  std::string beside = szMenuReadmeFolder ? szMenuReadmeFolder : "";
  if (beside.empty()) beside = std::filesystem::path(AppProgramPath()).parent_path().string();
  const std::string candidates[] = {AppHomePath("readme.txt"), AppHomePath("README.md"), beside + "/README.md"};
  for (const std::string& c : candidates) {
    if (Readable(c)) {
      pMenuOpenExternal(c.c_str());
      return;
    }
  }
  const std::string text = "No readme was found.\nZorvane looked for README.md in " + beside +
                           " and for readme.txt or README.md in " + AppHomeFolder() + ".";
  AppMessageBox("Zorvane", text.c_str(), AppBoxWarning);
}

// The shared tail of the gamma commands.
void RefreshColours() {
  if (bGameLoaded && nVidSelect == 1) AppVidInit();
  VidSelectColourHook(nVidColourDepth);
  if (bGameLoaded) EmuDrvRecalcPalette();
  if (bPaused) AppVidRedrawImage();
}

void EndNetplay() {
  bNetplay = 0;
  if (MenuFeatures.pNetEndGame) MenuFeatures.pNetEndGame();
  ScrnChatClose();
}

void ReplayEnd() {
  if (MenuFeatures.pReplayEnd) MenuFeatures.pReplayEnd();
}

void SetPriority(int p) {
  nAppThreadPriority = p;
  AppSetThreadPriority();
}

void GameCommand(int id) {
  const MenuFeatureOps& f = MenuFeatures;
  switch (id) {
    case 10001: {
      ReplayEnd();
      bLoadGameBusy = true;
      AppAudStop();
      const int index = f.pDlgSelectGame();
      if (index >= 0) {
        AppStartGame(index, 1);
        MenuSetEnabled();
        bUserPaused = 0;
      }
      AppAudPlay();
      bLoadGameBusy = false;
      break;
    }
    case 10002:
      ReplayEnd();
      f.pNetStartSession();
      MenuSetEnabled();
      break;
    case 10006:
      if (bVidExclusive) {
        bVidExclusive = 0;
        AppVidShutdown();
      }
      if (bGameLoaded) {
        ReplayEnd();
        AppStopGame();
        if (bNetplay) {
          EndNetplay();
          AppPostMsg(AppMsgType::Quit);  // ends the nested loop the netplay game runs in
        }
        if (f.pCheatsPermit) f.pCheatsPermit();
        ScrnFitWindow();
        ScrnUpdateCaption();
        MenuSetEnabled();
      }
      ScrnFitWindow();
      break;
    case 10008:
      if (bGameLoaded && !bNetplay) {
        bPaused = !bPaused;
        bUserPaused = !bUserPaused;
      } else {
        bPaused = bUserPaused = 0;
      }
      break;
    case 10007: f.pDlgMapInputs(); break;
    case 10009: f.pDlgDips(); break;
    case 10003:
      AppAudStop();
      ReplayEnd();
      f.pReplayStartPlayback(nullptr);
      AppAudPlay();
      MenuSetEnabled();
      break;
    case 10004:
      AppAudClear();
      ReplayEnd();
      f.pReplayStartRecording();
      MenuSetEnabled();
      break;
    case 10005:
      ReplayEnd();
      MenuSetEnabled();
      break;
    case 10020:
      AppAudStop();
      f.pStateMenuLoad(0);
      AppAudPlay();
      MenuSetEnabled();
      break;
    case 10021:
      AppAudClear();
      f.pStateMenuSave(0);
      break;
    case 10022: bDrvSaveAll = !bDrvSaveAll; break;
    case 10010:
      ReplayEnd();
      if (bNetplay) EndNetplay();
      AppRequestQuit();
      break;
    default: break;
  }
}

void GammaOther() {
  bDoGamma = 1;
  const float previous = nGamma;
  if (bGameLoaded) {
    if (nVidSelect == 1) AppVidInit();
    VidSelectColourHook(nVidColourDepth);
    EmuDrvRecalcPalette();
  }
  AppAudClear();
  MenuFeatures.pDlgGamma();
  if (nGamma == 1.0f) {
    nGamma = previous;
    bDoGamma = 0;
    if (bGameLoaded && nVidSelect == 1) AppVidInit();
    VidSelectColourHook(nVidColourDepth);
    if (bGameLoaded) EmuDrvRecalcPalette();
  } else {
    bDoGamma = 1;
    VidGammaTableInit();
    if (bGameLoaded) EmuDrvRecalcPalette();
  }
}

void SetWindowSize(int size) {
  if (nWindowSize == size) return;
  nWindowSize = size;
  Rebuild();
}

void VideoCommand(int id) {
  switch (id) {
    case 10121: case 10122: case 10123:
      VidChooseBlitter(static_cast<unsigned>(id - 10121));
      Rebuild();
      break;
    case 10110: bVidCorrectAspect = 0, bVidFullStretch = 0, Rebuild(); break;
    case 10111: bVidFullStretch = 1, bVidCorrectAspect = 0, Rebuild(); break;
    case 10112: bVidCorrectAspect = 1, bVidFullStretch = 0, Rebuild(); break;
    case 10190: nMonAspectX = nMonAspectY = 0, Rebuild(); break;
    case 10191: case 10192: case 10193: case 10194:
      nMonAspectX = MenuMonitorAspects[id - 10191].x;
      nMonAspectY = MenuMonitorAspects[id - 10191].y;
      Rebuild();
      break;
    case 10150: bDoGamma = !bDoGamma, RefreshColours(); break;
    case 10151: case 10152:
      nGamma = id == 10151 ? 1.25f : 0.8f;
      VidGammaTableInit();
      bDoGamma = 1;
      RefreshColours();
      break;
    case 10153: GammaOther(); break;
    case 10154: bVidUseHardwareGamma = 1, bHardwareGammaOnly = 0, RefreshColours(); break;
    case 10155: bVidUseHardwareGamma = 1, bHardwareGammaOnly = 1, RefreshColours(); break;
    case 10156: bVidUseHardwareGamma = 0, bHardwareGammaOnly = 0, RefreshColours(); break;
    case 10170: SetWindowSize(0); break;
    case 10171: case 10172: case 10173: case 10174: SetWindowSize(id - 10170); break;
    case 10179:
      if (nWindowSize <= 4) SetWindowSize(9999);
      break;
    case 10102:
      bVidExclusive = !bVidExclusive;
      Rebuild();
      break;
    case 10130: bVidArcaderes = !bVidArcaderes, nScreenSize = 0; break;
    case 10136: case 10137: case 10138: case 10139: nScreenSize = id - 10135, bVidArcaderes = 0; break;
    case 10131: case 10132: case 10133: case 10134: {
      const VidPresetSize& p = VidPreset[id - 10131];
      nVidWidth = p.nWidth, nVidHeight = p.nHeight;
      bVidArcaderes = 0, nScreenSize = 0;
      break;
    }
    case 10135:
      bVidArcaderes = 0, nScreenSize = 0;
      AppAudClear();
      MenuFeatures.pDlgResolution();
      break;
    case 10141: nVidDepth = 16; break;
    case 10142: nVidDepth = 24; break;
    case 10143: nVidDepth = 32; break;
    case 10100: bVidTripleBuffer = !bVidTripleBuffer; break;
    case 10180:
      bForce60Hz = !bForce60Hz;
      EmuDrvSetFrameRate();
      Rebuild();
      break;
    case 10160: case 10161: case 10162:
      nUseSysMemory = id == 10160 ? -1 : id - 10161;
      Rebuild();
      break;
    default: break;
  }
}

void AudioCommand(int id) {
  switch (id) {
    case 10220: nAudSampleRate = 11025, Rebuild(); break;
    case 10221: nAudSampleRate = 22050, Rebuild(); break;
    case 10222: nAudSampleRate = 44100, Rebuild(); break;
    case 10230: case 10231: case 10233: case 10235: nInterpolation = id - 10230; break;
    case 10201: bAppBassFilter = !bAppBassFilter; break;
    case 19006: AppAudClear(), MenuFeatures.pWavStart(), MenuSetEnabled(); break;
    case 19007: AppAudClear(), MenuFeatures.pWavStop(), MenuSetEnabled(); break;
    case 10200:
      MenuFeatures.pDlgSoundBuffer();
      Rebuild();
      break;
    default: break;
  }
}

void MiscCommand(int id) {
  switch (id) {
    case 10300: bAutoPause = !bAutoPause; break;
    case 10301: bAlwaysProcessKeyboardInput = !bAlwaysProcessKeyboardInput; break;
    case 10302:
      nVidSDisplayStatus = nVidSDisplayStatus == 0 ? 1 : 0;
      AppVidPresent(2);
      break;
    case 10303: bModelessMenu = !bModelessMenu, Rebuild(); break;
    case 10310: SetPriority(15); break;
    case 10311: SetPriority(2); break;
    case 10312: SetPriority(1); break;
    case 10313: SetPriority(0); break;
    case 10314: SetPriority(-1); break;
    case 10315: SetPriority(-2); break;
    case 10318: {
      const int r = MenuFeatures.pShotSave();
      if (r == 0) {
        AppVidStatusShow("PNG Saved", 0, 0, 5);
      } else {
        char text[32];
        std::snprintf(text, sizeof(text), "PNG Error: %1d", r);
        AppVidStatusShow(text, 0xFF3F3F, 0, 5);
      }
      break;
    }
    case 10317: MenuFeatures.pDlgShotsFactory(); break;
    case 10306: MenuFeatures.pDlgCheats(); break;
    case 10330: AppRegisterFileTypes(1); break;
    case 10331: AppRegisterFileTypes(0); break;
    case 10332: CfgWriteGameIni(1); break;
    case 10333: bSaveInputs = !bSaveInputs; break;
    case 10334: CfgWriteAppIni(); break;
    case 10335: CfgReadAppIni(), Rebuild(); break;
    case 10320: WriteDat(0); break;
    case 10321: WriteDat(1); break;
    case 10501: OpenReadme(); break;
    case 10502: pMenuOpenExternal(szHomepageUrl); break;
    case 10503: pMenuOpenExternal(szForumUrl); break;
    case 10504: AppAudClear(), MenuFeatures.pDlgAbout(); break;
    default: break;
  }
}

// The option menus' commands of the selected output.
void OptionCommand(int id) {
  int& o = nVidBlitterOpt[1];
  int& s = nVidBlitterOpt[2];
  if (nVidSelect == 0) {
    switch (id) {
      case 20001: bVidScanlines = 0, Rebuild(); break;
      case 20002: bVidScanlines = 1, bVidScanHalf = 0, Rebuild(); break;
      case 20003: bVidScanlines = 1, bVidScanHalf = 1, Rebuild(); break;
      case 20105: bVidScanRotate = !bVidScanRotate, Rebuild(); break;
      default: break;
    }
    return;
  }
  if (nVidSelect == 2) {
    if (id >= 20201 && id <= 20205) {
      s = (s & ~0xFF) | (id - 20201);
      Rebuild();
    } else if (id == 20206) {
      s ^= 0x100, Rebuild();
    } else if (id == 20207) {
      s ^= 0x200, Rebuild();
    }
    return;
  }
  auto redrawPaused = [] {
    if (bPaused) AppVidRedrawImage();
  };
  switch (id) {
    case 20101: bVidBilinear = !bVidBilinear; break;
    case 20105: bVidScanRotate = !bVidScanRotate, Rebuild(); break;
    case 20106: o ^= 0x1000000, Rebuild(); break;
    case 20002: bVidScanlines = !bVidScanlines, o &= ~0x10000, Rebuild(); break;
    case 20107:
      AppAudClear();
      if (!bVidScanlines) {
        bVidScanlines = 1;
        ScrnFitWindow(), AppVidInit(), AppVidRedrawImage();
      }
      if (o & 0x10000) {
        o &= ~0x10000;
        ScrnFitWindow(), AppVidInit(), AppVidRedrawImage();
      }
      MenuFeatures.pDlgScanIntensity();
      break;
    case 20102: bVidScanDelay = !bVidScanDelay; break;
    case 20108: AppAudClear(), MenuFeatures.pDlgFeedback(), bVidScanDelay = 1; break;
    case 20001: o &= ~0x110000, Rebuild(); break;
    case 20103:
      bVidScanlines = 0;
      o = (o | 0x10000) & ~0x100000;
      AppVidInit();
      break;
    case 20104: o = (o | 0x100000) & ~0x10000, Rebuild(); break;
    case 20121: o = 0x30000, Rebuild(), redrawPaused(); break;
    case 20109:
      AppAudClear();
      if (!(o & 0x100000)) {
        o = 0x100000;
        ScrnFitWindow(), AppVidInit(), AppVidRedrawImage();
      }
      MenuFeatures.pDlgProjection();
      break;
    case 20110: bVidForce16bit = !bVidForce16bit, AppVidInit(), redrawPaused(); break;
    case 20111: nVidTransferMethod ^= 1, AppVidInit(), redrawPaused(); break;
    default:
      if (id >= 20122 && id <= 20137) o = id + 45422, Rebuild(), redrawPaused();
      break;
  }
}

bool IsKnown(int id) {
  const auto all = MenuAllCommands();
  return std::find(all.begin(), all.end(), id) != all.end();
}

}  // namespace

bool (*pMenuOpenExternal)(const char* target) = OpenExternal;

bool MenuCommandAllowed(int id, const MenuView& v) {
  if (!IsKnown(id) || !MenuFeatureReady(id)) return false;
  if (id >= 20001 && id <= 20207) return MenuOptionOfOutput(id, v.vidSelect);
  const bool notGnOrR = !v.G || (!v.R && !v.N);
  switch (id) {
    // Full screen draws the dialogs over its picture: they are offered there too.
    case 10001: return !v.N && !bLoadGameBusy;
    case 10002: return !v.N;
    case 10007: return v.G;
    case 10009: return v.G && v.dips;
    case 10003: case 10020: return notGnOrR;
    case 10004: return v.G && !v.R;
    case 10005: return v.G && v.R;
    case 10021: case 10102: case 10318: case 10332: return v.G;
    case 10220: case 10221: case 10222: case 10200: return !v.G;
    case 10317: return v.G && !v.N;
    case 10306: return v.G && !v.N && v.cheats;
    case 19006: return v.G && !v.W;
    case 19007: return v.G && v.W;
    default: return true;
  }
}

bool MenuFeatureReady(int id) {
  const MenuFeatureOps& f = MenuFeatures;
  switch (id) {
    case 10001: return f.pDlgSelectGame != nullptr;
    case 10002: return f.pNetStartSession != nullptr;
    case 10007: return f.pDlgMapInputs != nullptr;
    case 10009: return f.pDlgDips != nullptr;
    case 10003: return f.pReplayStartPlayback != nullptr;
    case 10004: return f.pReplayStartRecording != nullptr;
    case 10005: return f.pReplayEnd != nullptr;
    case 10020: return f.pStateMenuLoad != nullptr;
    case 10021: return f.pStateMenuSave != nullptr;
    case 19006: return f.pWavStart != nullptr;
    case 19007: return f.pWavStop != nullptr;
    case 10318: return f.pShotSave != nullptr;
    case 10317: return f.pDlgShotsFactory != nullptr;
    case 10306: return f.pDlgCheats != nullptr;
    case 10153: return f.pDlgGamma != nullptr;
    case 10135: return f.pDlgResolution != nullptr;
    case 10200: return f.pDlgSoundBuffer != nullptr;
    case 10504: return f.pDlgAbout != nullptr;
    case 20107: return f.pDlgScanIntensity != nullptr;
    case 20108: return f.pDlgFeedback != nullptr;
    case 20109: return f.pDlgProjection != nullptr;
    default: return true;
  }
}

void ScrnCommand(int id) {
  if (MenuCommandAllowed(id, MenuViewNow())) {
    if (id >= 20001 && id <= 20207) {
      OptionCommand(id);
    } else if (id < 10100) {
      GameCommand(id);
    } else if (id < 10200) {
      VideoCommand(id);
    } else if (id < 10300 || id == 19006 || id == 19007) {
      AudioCommand(id);
    } else {
      MiscCommand(id);
    }
  }
  MenuSetChecks();
}
