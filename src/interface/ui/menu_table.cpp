/*
 * Holds the menu commands as one constant table, in which a row joins an id and a video output to
 * a text, a rule for acting, a rule for greying, a tick test and an action. Rules, ticks and
 * run-time texts read a MenuView, and the actions write the global settings and call the shell,
 * video, audio and netplay layers. A changed setting is either just stored, applied at once by
 * initialising the video anew, or followed by a posted rebuild. MenuCommandFor finds a row by id
 * and output, and MenuCommandAllowed asks its rule before a command acts. Several tick functions
 * add a setting to a base id, so the order of the ids and the stored values must stay in step.
 */
#include "interface/ui/menu_table.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "interface/netplay/net_layer.h"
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
#include "interface/shell/cheat_engine.h"
#include "interface/shell/net_glue.h"
#include "interface/shell/png_shot.h"
#include "interface/shell/replay.h"
#include "interface/shell/rom_dat.h"
#include "interface/shell/state_menu.h"
#include "interface/shell/wav_log.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"

// POSIX leaves the declaration of environ to the program; OpenExternal passes it on so that the
// child runs with the same environment.
extern char** environ;

// Null or empty makes OpenReadme use the folder of the program itself.
const char* szMenuReadmeFolder = nullptr;
// True from before the game selection dialog opens until LoadGame is done; LoadGameFree then
// refuses a second load.
bool bLoadGameBusy = false;
// The project has no pages of its own yet: reserved example addresses.
const char* const szHomepageUrl = "https://zorvane.example/";
const char* const szForumUrl = "https://zorvane.example/forum/";

namespace {

using V = const MenuView&;

// Starts the desktop's opener without a shell, so spaces or an ampersand in the target need no
// quoting. True means only that the process was started, not that the target could be opened.
bool OpenExternal(const char* target) {
  pid_t pid = 0;
  // argv takes pointers to non-const char, hence a writable array for the name and the cast for
  // the target.
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target), nullptr};
  // posix_spawnp returns the error number itself instead of -1, so anything but 0 is a failure. It
  // looks the program up in PATH.
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the target on and ends; reap it when it has.
  waitpid(pid, nullptr, WNOHANG);
  return true;
}

// ---- When commands act and items are enabled ----------------------------------

// An item enabled exactly when Rule holds.
template <bool (*Rule)(V)>
MenuEnable Follows(V v) {
  // Rule is a template argument, so each use becomes a plain function whose address fits the
  // enable column of the table.
  return MenuEnableIf(Rule(v));
}

// These predicates stand in the allowed column directly and in the enable column through Follows.
// A row may use a different one in each: Load game is greyed by NotNetplayGame but acts by
// LoadGameFree.
bool Game(V v) { return v.G; }
bool NoGame(V v) { return !v.G; }
bool NotNetplay(V v) { return !v.N; }
bool GameOutsideNetplay(V v) { return v.G && !v.N; }
// False only when a game is loaded and netplay is on; netplay without a loaded game still passes.
bool NotNetplayGame(V v) { return !v.G || !v.N; }
// Reads a global besides the view, because the busy state changes while the selection dialog is
// open.
bool LoadGameFree(V v) { return !v.N && !bLoadGameBusy; }
// Replay input and State Load: not over a running recording or netplay game.
bool NoGameOrPlainGame(V v) { return !v.G || (!v.R && !v.N); }
bool GameNotRecording(V v) { return v.G && !v.R; }
bool GameRecording(V v) { return v.G && v.R; }
bool GameWithDips(V v) { return v.G && v.dips; }
// Stricter than CheatsEnable: it also refuses the command when the item was left enabled by Keep
// but the present game has no cheat list.
bool GameWithCheats(V v) { return v.G && !v.N && v.cheats; }
bool GameWithoutWav(V v) { return v.G && !v.W; }
bool GameWithWav(V v) { return v.G && v.W; }
bool NoAutoPause(V v) { return !v.autoPause; }

// "Enable cheats..." is enabled only once a cheat list exists; without one
// it keeps its state.
MenuEnable CheatsEnable(V v) {
  // Keep leaves the item as it last was. The row is greyed at build, so it stays grey until a game
  // with cheats first enables it.
  if (!v.G || v.N) return MenuEnable::Grey;
  return v.cheats ? MenuEnable::Enable : MenuEnable::Keep;
}
// State Save keeps its state while a recording or replay runs.
MenuEnable StateSaveEnable(V v) {
  // Only the item's look is held back by a recording: the row's allowed rule is Game alone, so a
  // save command that arrives while one runs is still carried out.
  if (!v.G) return MenuEnable::Grey;
  return v.R ? MenuEnable::Keep : MenuEnable::Enable;
}

// ---- Ticks ---------------------------------------------------------------------

// The item of a radio group that On names is ticked (0: none).
template <int (*On)(V), int Id>
bool Radio(V v) {
  // On gives the one id of its group that is ticked, so two items with different ids can't be
  // ticked together.
  return On(v) == Id;
}

// Needs the three output ids to be consecutive and in the order of the output numbers: 0 SDL, 1
// OpenGL, 2 software.
int OutputOn(V v) { return CmdOutputDefault + v.vidSelect; }
// Full stretch wins when both flags are set.
int StretchOn(V v) { return v.fullStretch ? CmdStretchFull : v.correctAspect ? CmdStretchAspect : CmdStretchNormal; }
// Finds the monitor aspect by ratio, not by equal numbers, so any size of the same shape ticks the
// same item. A zero or negative side stands for the desktop's square pixels, and a ratio outside
// the table ticks nothing.
int AspectOn(V v) {
  if (v.monX <= 0 || v.monY <= 0) return CmdAspectDesktop;
  for (int i = 0; i < 4; ++i) {
    const MenuAspect& a = MenuMonitorAspects[i];
    // Multiplying crosswise avoids the rounding of a division, and 64 bits keep the products from
    // overflowing. With 1920 by 1080 and an entry of 16 by 9, both sides give 17280. The table's
    // order must match the ids from CmdAspect4x3 on.
    if (int64_t{v.monX} * a.y == int64_t{v.monY} * a.x) return CmdAspect4x3 + i;
  }
  return 0;
}
// With gamma correction off no value is ticked, although the gamma itself is kept.
int GammaOn(V v) {
  if (!v.doGamma) return 0;
  // Exact comparison works because GammaPreset stores precisely these two floats; a value that is
  // merely close counts as "Other".
  return v.gamma == 1.25f ? CmdGammaDarken : v.gamma == 0.8f ? CmdGammaLighten : CmdGammaOther;
}
// hwGammaOnly has a say only while hwGamma is set.
int GammaWayOn(V v) {
  return v.hwGamma ? (v.hwGammaOnly ? CmdGammaHardwareOnly : CmdGammaHardware) : CmdGammaSoftware;
}
// Sizes 0 to 4 map to consecutive ids from Auto to Quadruple. Anything outside that range, such as
// the 9999 that WindowMaximum stores, ticks Maximum.
int WindowOn(V v) { return v.windowSize >= 0 && v.windowSize <= 4 ? CmdWindowAuto + v.windowSize : CmdWindowMaximum; }
// The fullscreen sizes: a multiple, else the first preset matching the size
// set, else "Other"; none with the arcade's own resolution.
int ResolutionOn(V v) {
  // The Arcade item has its own tick test, so this group must stay empty while that resolution is
  // on.
  if (v.arcadeRes) return 0;
  // The ids of the single to quadruple sizes must directly follow CmdResOther: a size of 2 gives
  // CmdResOther + 2, which has to be CmdResDouble.
  if (v.screenSize != 0) return CmdResOther + v.screenSize;
  for (int i = 0; i < 4; ++i) {
    // Of two presets with the same size only the first is ticked, since the loop returns at the
    // first match.
    if (v.presets[i][0] == v.vidWidth && v.presets[i][1] == v.vidHeight) return CmdResPreset1 + i;
  }
  return CmdResOther;
}
// Any depth other than 16 or 24 is shown as 32.
int DepthOn(V v) { return v.vidDepth == 16 ? CmdDepth16 : v.vidDepth == 24 ? CmdDepth24 : CmdDepth32; }
// 1 is system memory and -1 autodetect; any other value, 0 included, ticks video memory.
int BufferOn(V v) {
  return v.useSysMemory == 1 ? CmdBufferSystem : v.useSysMemory == -1 ? CmdBufferAuto : CmdBufferVideo;
}
// A rate that is not in the menu shows as 44100.
int RateOn(V v) { return v.sampleRate == 11025 ? CmdRate11025 : v.sampleRate == 22050 ? CmdRate22050 : CmdRate44100; }
// The ids must be spaced like the values: 4-point interpolation is stored as 3, so its id has to
// be CmdInterpolationNone + 3, although the menu offers nothing for 2.
int InterpolationOn(V v) { return CmdInterpolationNone + v.interpolation; }
int PriorityOn(V v) {
  // The cases must match the numbers given to ThreadPriority in the table. Normal is stored as 0
  // and reached through the default, as is any unlisted value.
  switch (v.threadPriority) {
    case 15: return CmdPriorityRealtime;
    case 2: return CmdPriorityHigh;
    case 1: return CmdPriorityAboveNormal;
    case -1: return CmdPriorityBelowNormal;
    case -2: return CmdPriorityLow;
    default: return CmdPriorityNormal;
  }
}
// Serves the SDL output's rows. CmdOptNoEffects and CmdOptScanlines also have OpenGL rows with
// other tick tests, so the output decides which test applies.
int ScanlinesOn(V v) { return !v.scanlines ? CmdOptNoEffects : v.scanHalf ? CmdOptScanlinesHalf : CmdOptScanlines; }
int EffectOn(V v) {
  const int o = v.blitterOpt[1];
  // The projection bit is tested first and wins if the RGB bit 0x10000 is set as well.
  return (o & 0x100000) ? CmdOpt3DProjection : (o & 0x10000) ? CmdOptRgbEffects : CmdOptNoEffects;
}
// The low byte of the option word holds the preset number: 0x1000A has 10 there, which gives
// CmdOptRgbPreset8 + 2, the id of preset 10. Numbers outside 8 to 15 tick none of the menu's
// presets.
int RgbPresetOn(V v) { return CmdOptRgbPreset8 + (v.blitterOpt[1] & 0xFF) - 8; }
// Only the low byte names the effect; the bits above it belong to the autosize and direct access
// items.
int SoftEffectOn(V v) { return CmdSoftStretch + (v.blitterOpt[2] & 0xFF); }

// ---- Run-time texts --------------------------------------------------------------

// The multiplication sign of the size texts.
constexpr const char* kTimes = "\xD7";

// Formats into a fixed buffer and returns a copy. snprintf cuts a text longer than 63 characters
// and still ends it with a zero. The arguments reach it unchecked, so their types must fit the
// format.
std::string Printed(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof(text), format, values...);
  return text;
}

// The game's size is known only while one is loaded: 320 by 224 is then added in brackets after
// the tab.
std::string ArcadeLabel(V v) {
  return v.G ? Printed("&Arcade\t(%i %s %i)", v.gameW, kTimes, v.gameH) : "&Arcade";
}
// Replaces the fixed size text of the row, because the preset sizes come from the view and can
// differ from it.
template <int I>
std::string PresetLabel(V v) {
  return Printed("%i %s %i", v.presets[I][0], kTimes, v.presets[I][1]);
}
// Adds the size only when it is a custom one, with no multiple chosen and no preset equal to it.
// Unlike ResolutionOn this doesn't look at the arcade setting, so the size can appear while
// "Other" is not ticked.
std::string OtherResolutionLabel(V v) {
  bool preset = false;
  for (const auto& p : v.presets) preset |= p[0] == v.vidWidth && p[1] == v.vidHeight;
  if (v.screenSize != 0 || preset) return "&Other...";
  return Printed("&Other...\t(%i %s %i)", v.vidWidth, kTimes, v.vidHeight);
}
std::string GammaLabel(V v) {
  if (v.gamma == 1.25f || v.gamma == 0.8f) return "&Other Gamma value...";
  return Printed("&Other Gamma value...\t(%1.2f)", v.gamma);
}

// ---- What the commands do ----------------------------------------------------------
// They reach the window through the host; the handler refreshes the menus'
// enabled states after each.

void Rebuild() { AppPostMsg(AppMsgType::Recreate); }

// A setting given its value, and the same followed by a rebuild.
template <auto& Setting, auto Value>
void Set() {
  // Only stores the value; nothing is initialised or posted here.
  Setting = Value;
}
// Setting is bound to the global at compile time, so each instance is a function without
// arguments, as the run column needs. The value is stored before the rebuild is requested, so the
// rebuild finds it.
template <auto& Setting, auto Value>
void SetRebuild() {
  Setting = Value;
  Rebuild();
}

// Redraws by hand while paused, so that a changed setting shows without waiting for the game to go
// on.
void RedrawPaused() {
  if (bPaused) AppVidRedrawImage();
}

// Writes a ROM-manager dat file and says where it went.
template <int Format>
void WriteDat() {
  // The path is only for the message; AppWriteDat gets the format alone. The table uses 0 for
  // ClrMAME Pro and 1 for RomCenter.
  const std::string path = AppDatPath(Format);
  // AppWriteDat reports success as 0.
  const bool written = AppWriteDat(Format) == 0;
  const std::string text = (written ? "The dat file was written to\n" : "The dat file could not be written to\n") + path;
  AppMessageBox("Zorvane", text.c_str(), written ? AppBoxInformation : AppBoxError);
}

// Accepts only a regular file, or a link to one, that this user may read. With the error code
// passed in, a missing path gives false instead of an exception.
bool Readable(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

// The readme: one the user keeps in the data folder, else the one installed
// beside the program; when there is none, the user is told where it was
// looked for.
void OpenReadme() {
  // A std::string can't be built from a null pointer, hence the empty text in its place.
  std::string beside = szMenuReadmeFolder ? szMenuReadmeFolder : "";
  if (beside.empty()) beside = std::filesystem::path(AppProgramPath()).parent_path().string();
  // The order is the priority, and the first readable file is opened: readme.txt in the data
  // folder goes before README.md there, and both before the one beside the program.
  const std::string candidates[] = {AppHomePath("readme.txt"), AppHomePath("README.md"), beside + "/README.md"};
  for (const std::string& c : candidates) {
    if (Readable(c)) {
      // Goes through the pointer and not to OpenExternal directly, so a replaced opener is
      // honoured here too.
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
  // Only the OpenGL output, number 1, is initialised anew, and only with a game loaded. The colour
  // hook is selected in either case and comes before the palette, which must be worked out again
  // after the hook has changed.
  if (bGameLoaded && nVidSelect == 1) AppVidInit();
  VidSelectColourHook(nVidColourDepth);
  if (bGameLoaded) EmuDrvRecalcPalette();
  RedrawPaused();
}

// Ends the session but doesn't quit anything: ExitGame posts the quit message afterwards, and
// ExitEmulator requests the quit. Both call this only while bNetplay is set.
void EndNetplay() {
  bNetplay = 0;
  NetLibEndGame();
  ScrnChatClose();
}

// Ends a running replay or recording before the dialog opens, so it is over even when the user
// then picks no game.
void LoadGame() {
  ReplayEnd();
  // Must be set before the dialog, so that a load command arriving while it is open is refused,
  // and cleared on the way out whether or not a game was chosen.
  bLoadGameBusy = true;
  AppAudStop();
  const int index = DlgSelectGame();
  // 0 is a valid game; only a negative index means that nothing was chosen.
  if (index >= 0) {
    AppStartGame(index, 1);
    bUserPaused = 0;
  }
  AppAudPlay();
  bLoadGameBusy = false;
}

// A replay or recording must not run on into the session, so it is closed first.
void Netplay() {
  ReplayEnd();
  NetStartSession();
}

// Works without a loaded game too: it then only leaves fullscreen and fits the window. With a
// game, fullscreen is left before the game is stopped.
void ExitGame() {
  if (bVidExclusive) {
    bVidExclusive = 0;
    AppVidShutdown();
  }
  if (bGameLoaded) {
    // Comes before AppStopGame, so that a recording is closed while its game is still loaded.
    ReplayEnd();
    AppStopGame();
    if (bNetplay) {
      EndNetplay();
      AppPostMsg(AppMsgType::Quit);  // ends the nested loop the netplay game runs in
    }
    // Cheats are permitted again once the game is gone, so a ban from that game doesn't carry over
    // to the next.
    bCheatsPermitted = 1;
    AppFitWindow();
    AppUpdateCaption();
  }
  AppFitWindow();
}

// The row has no allowed rule, so the command can arrive without a game or during netplay. Both
// flags are then cleared instead of flipped, which keeps a netplay game from being paused here.
void Pause() {
  if (bGameLoaded && !bNetplay) {
    bPaused = !bPaused;
    bUserPaused = !bUserPaused;
  } else {
    bPaused = bUserPaused = 0;
  }
}

// Sound is stopped around the start of playback and resumed whatever came of it. The old replay or
// recording is ended first, so two never overlap.
void ReplayInput() {
  AppAudStop();
  ReplayEnd();
  ReplayStartPlayback(nullptr);
  AppAudPlay();
}

// Uses AppAudClear where ReplayInput stops the sound, so no AppAudPlay has to follow.
void RecordInput() {
  AppAudClear();
  ReplayEnd();
  ReplayStartRecording();
}

void StopReplay() {
  ReplayEnd();
}

// Each AppAudStop needs its AppAudPlay: leaving between the two would keep the sound off.
void StateLoad() {
  AppAudStop();
  StateMenuLoad(0);
  AppAudPlay();
}

void StateSave() {
  AppAudClear();
  StateMenuSave(0);
}

// Closes the recording and the netplay session before asking to quit. The game itself is not
// stopped here.
void ExitEmulator() {
  ReplayEnd();
  if (bNetplay) EndNetplay();
  AppRequestQuit();
}

// Output is the number that OutputOn adds to CmdOutputDefault and that the table's output column
// is compared with.
template <int Output>
void ChooseOutput() {
  VidChooseBlitter(Output);
  Rebuild();
}

// Writes both flags every time, so that the one of the former choice can't linger: the table uses
// <0, 0>, <1, 0> and <0, 1>.
template <int Full, int Aspect>
void Stretch() {
  bVidFullStretch = Full, bVidCorrectAspect = Aspect;
  Rebuild();
}

template <int I>
void MonitorAspect() {
  nMonAspectX = I < 0 ? 0 : MenuMonitorAspects[I].x;
  nMonAspectY = I < 0 ? 0 : MenuMonitorAspects[I].y;
  Rebuild();
}

// The gamma is passed in percent: 125 gives 1.25 and 80 gives the float nearest to 0.8, the same
// as 0.8f in GammaOn. The table is built before RefreshColours, so the colours are worked out from
// the new gamma.
template <int Percent>
void GammaPreset() {
  nGamma = Percent / 100.0f;
  VidGammaTableInit();
  bDoGamma = 1;
  RefreshColours();
}

// Switches correction on before the dialog, so that its effect is seen on the loaded game while
// the value is being set.
void GammaOther() {
  bDoGamma = 1;
  // Kept so that the former gamma survives when the dialog ends at 1.0.
  const float previous = nGamma;
  if (bGameLoaded) {
    if (nVidSelect == 1) AppVidInit();
    VidSelectColourHook(nVidColourDepth);
    EmuDrvRecalcPalette();
  }
  AppAudClear();
  DlgGamma();
  // A gamma of 1.0 changes nothing, so it is taken as "off". If the gamma was 1.25 and the dialog
  // leaves 1.0, 1.25 is put back and correction is switched off, and 1.25 remains the stored value
  // for the enable item.
  if (nGamma == 1.0f) {
    nGamma = previous;
    bDoGamma = 0;
    if (bGameLoaded && nVidSelect == 1) AppVidInit();
    VidSelectColourHook(nVidColourDepth);
    if (bGameLoaded) EmuDrvRecalcPalette();
  } else {
    // The table is built from the new value before the palette is worked out again.
    bDoGamma = 1;
    VidGammaTableInit();
    if (bGameLoaded) EmuDrvRecalcPalette();
  }
}

// The table uses <1, 0> for hardware when possible, <1, 1> for hardware only and <0, 0> for
// software; GammaWayOn reads the pair back the same way.
template <int Hardware, int Only>
void GammaWay() {
  bVidUseHardwareGamma = Hardware, bHardwareGammaOnly = Only;
  RefreshColours();
}

template <int Size>
void WindowSize() {
  // Choosing the present size again does nothing, which saves a needless rebuild.
  if (nWindowSize == Size) return;
  nWindowSize = Size;
  Rebuild();
}

void WindowMaximum() {
  // Any size above 4 already counts as maximum and is left alone. The 9999 has no meaning beyond
  // being greater than 4.
  if (nWindowSize <= 4) WindowSize<9999>();
}

// The arcade flag must be cleared, since ResolutionOn lets it win over a multiple. No rebuild is
// requested; the choice is only stored.
template <int Size>
void ScreenSize() {
  nScreenSize = Size, bVidArcaderes = 0;
}

// Also sets the multiple to 0, because any other value would win over the width and height in
// ResolutionOn.
template <int I>
void ScreenPreset() {
  nVidWidth = VidPreset[I].nWidth, nVidHeight = VidPreset[I].nHeight;
  bVidArcaderes = 0, nScreenSize = 0;
}

// Arcade resolution and multiple are dropped before the dialog opens, so they stay off whatever is
// done in it.
void ScreenOther() {
  bVidArcaderes = 0, nScreenSize = 0;
  AppAudClear();
  DlgResolution();
}

// The dialog's outcome isn't looked at, so the rebuild follows even when nothing was changed.
void SoundBuffer() {
  DlgSoundBuffer(0);
  Rebuild();
}

// AppSetThreadPriority takes no argument, so the value has to be stored before the call.
template <int Priority>
void ThreadPriority() {
  nAppThreadPriority = Priority;
  AppSetThreadPriority();
}

void Snapshot() {
  // 0 is success; any other result is shown to the user as the error number.
  const int r = ShotSave();
  if (r == 0) {
    AppVidStatusShow("PNG Saved", 0, 0, 5);
  } else {
    char text[32];
    // Fits for any int: 11 characters of text, at most 11 for the number with its sign, and the
    // closing zero make 23 of the 32 bytes.
    std::snprintf(text, sizeof(text), "PNG Error: %1d", r);
    AppVidStatusShow(text, 0xFF3F3F, 0, 5);
  }
}

// The option word of the OpenGL output, and that of the software output.
int& GlOpt() { return nVidBlitterOpt[1]; }
// Both return a reference, so an assignment or ^= on the call changes the stored word. The indexes
// are the output numbers.
int& SoftOpt() { return nVidBlitterOpt[2]; }

// The OpenGL output's settings dialogs first switch on the effect they set,
// showing it under the dialog.
void ReinitShown() {
  // Acts at once instead of posting a rebuild, because the calling command goes straight on to
  // open its dialog. The image is drawn last, on the newly initialised output.
  AppFitWindow(), AppVidInit(), AppVidRedrawImage();
}

// Scanlines and RGB effects exclude each other, here as in the menu's own items. The first step
// switches scanlines on and the second clears the RGB bit 0x10000; each draws the picture anew
// only if it changed something.
void ScanIntensity() {
  AppAudClear();
  if (!bVidScanlines) {
    bVidScanlines = 1;
    ReinitShown();
  }
  if (GlOpt() & 0x10000) {
    GlOpt() &= ~0x10000;
    ReinitShown();
  }
  DlgScanIntensity();
}

// If projection is off, the whole option word is replaced, which also clears the RGB, preset and
// pre-scale bits. The "3D projection" item, by contrast, changes only the projection and RGB bits.
void ProjectionSettings() {
  AppAudClear();
  if (!(GlOpt() & 0x100000)) {
    GlOpt() = 0x100000;
    ReinitShown();
  }
  DlgProjection();
}

// Writes the whole word: preset 10 gives 0x1000A, RGB effects on with 10 in the low byte.
// Projection, automatic preset size and pre-scaling are thereby switched off.
template <int Preset>
void RgbPreset() {
  GlOpt() = 0x10000 | Preset;
  Rebuild(), RedrawPaused();
}

// Changes the low byte alone, so the autosize bit 0x100 and the access bit 0x200 survive: 0x301
// with effect 2 becomes 0x302.
template <int Effect>
void SoftEffect() {
  SoftOpt() = (SoftOpt() & ~0xFF) | Effect;
  Rebuild();
}

// ---- The commands ---------------------------------------------------------------------

constexpr int Any = MenuAnyOutput;
// These are the values of the view's vidSelect, against which MenuCommandFor matches the output
// column.
constexpr int OutSdl = 0, OutGl = 1, OutSoft = 2;

// id, output, text, allowed, enable, ticked, run[, run-time text, grey at build]
constexpr MenuCommand kCommands[] = {
    // Game.
    {CmdLoadGame, Any, "&Load game...\tF5", LoadGameFree, Follows<NotNetplayGame>, nullptr, LoadGame},
    {CmdNetplay, Any, "Play via &netplay...\tF6", NotNetplay, Follows<NotNetplayGame>, nullptr, Netplay},
    {CmdPause, Any, "&Pause game\tPause", nullptr, Follows<GameOutsideNetplay>,
     [](V v) { return v.userPaused != 0; }, Pause},
    {CmdMapInputs, Any, "&Map game inputs...\tF4", Game, Follows<Game>, nullptr, [] { UiDlgMapInputs(); }},
    {CmdDips, Any, "&Set dipswitches...", GameWithDips, Follows<GameWithDips>, nullptr, [] { DlgDips(); }},
    {CmdReplayInput, Any, "&Replay input...", NoGameOrPlainGame, Follows<NoGameOrPlainGame>, nullptr, ReplayInput},
    {CmdRecordInput, Any, "Recor&d input...", GameNotRecording, Follows<GameNotRecording>, nullptr, RecordInput},
    {CmdStopReplay, Any, "S&top replay/record", GameRecording, Follows<GameRecording>, nullptr, StopReplay},
    {CmdStateLoad, Any, "&Load...\tF11", NoGameOrPlainGame, Follows<NoGameOrPlainGame>, nullptr, StateLoad},
    {CmdStateSave, Any, "&Save...\tF12", Game, StateSaveEnable, nullptr, StateSave},
    {CmdStateAuto, Any, "&Auto load/save", nullptr, nullptr, [](V v) { return v.drvSaveAll != 0; },
     [] { bDrvSaveAll = !bDrvSaveAll; }},
    {CmdExitGame, Any, "&Exit game\tF7", nullptr, Follows<Game>, nullptr, ExitGame},
    {CmdExitEmulator, Any, "E&xit emulator", nullptr, Follows<NotNetplayGame>, nullptr, ExitEmulator},

    // Video.
    {CmdOutputDefault, Any, "Default (SDL)", nullptr, nullptr, Radio<OutputOn, CmdOutputDefault>, ChooseOutput<0>},
    {CmdOutputEnhanced, Any, "Enhanced (OpenGL)", nullptr, nullptr, Radio<OutputOn, CmdOutputEnhanced>,
     ChooseOutput<1>},
    {CmdOutputSoftware, Any, "Software effects", nullptr, nullptr, Radio<OutputOn, CmdOutputSoftware>,
     ChooseOutput<2>},
    {CmdStretchNormal, Any, "&Normal stretch", nullptr, nullptr, Radio<StretchOn, CmdStretchNormal>, Stretch<0, 0>},
    {CmdStretchFull, Any, "&Full stretch", nullptr, nullptr, Radio<StretchOn, CmdStretchFull>, Stretch<1, 0>},
    {CmdStretchAspect, Any, "Correct &aspect ratio", nullptr, nullptr, Radio<StretchOn, CmdStretchAspect>,
     Stretch<0, 1>},
    {CmdAspectDesktop, Any, "&Desktop (square pixels)", nullptr, nullptr, Radio<AspectOn, CmdAspectDesktop>,
     MonitorAspect<-1>},
    {CmdAspect4x3, Any, "&4:3", nullptr, nullptr, Radio<AspectOn, CmdAspect4x3>, MonitorAspect<0>},
    {CmdAspect5x4, Any, "&5:4", nullptr, nullptr, Radio<AspectOn, CmdAspect5x4>, MonitorAspect<1>},
    {CmdAspect16x10, Any, "16:1&0", nullptr, nullptr, Radio<AspectOn, CmdAspect16x10>, MonitorAspect<2>},
    {CmdAspect16x9, Any, "16:&9", nullptr, nullptr, Radio<AspectOn, CmdAspect16x9>, MonitorAspect<3>},
    {CmdGammaEnable, Any, "&Enable gamma correction", nullptr, nullptr, [](V v) { return v.doGamma != 0; },
     [] { bDoGamma = !bDoGamma, RefreshColours(); }},
    {CmdGammaDarken, Any, "&Darken midtones\t(1.25)", nullptr, nullptr, Radio<GammaOn, CmdGammaDarken>,
     GammaPreset<125>},
    {CmdGammaLighten, Any, "&Lighten midtones\t(0.80)", nullptr, nullptr, Radio<GammaOn, CmdGammaLighten>,
     GammaPreset<80>},
    {CmdGammaOther, Any, "&Other Gamma value...", nullptr, nullptr, Radio<GammaOn, CmdGammaOther>, GammaOther,
     GammaLabel},
    {CmdGammaHardware, Any, "Use video &hardware when possible", nullptr, nullptr,
     Radio<GammaWayOn, CmdGammaHardware>, GammaWay<1, 0>},
    {CmdGammaHardwareOnly, Any, "Use video hardware &exclusively", nullptr, nullptr,
     Radio<GammaWayOn, CmdGammaHardwareOnly>, GammaWay<1, 1>},
    {CmdGammaSoftware, Any, "Use &software exclusively", nullptr, nullptr, Radio<GammaWayOn, CmdGammaSoftware>,
     GammaWay<0, 0>},
    {CmdFullscreen, Any, "Enter &fullscreen mode\tF9", Game, nullptr, nullptr,
     [] { bVidExclusive = !bVidExclusive, Rebuild(); }},
    {CmdWindowAuto, Any, "&Auto", nullptr, nullptr, Radio<WindowOn, CmdWindowAuto>, WindowSize<0>},
    {CmdWindowSingle, Any, "&Single size", nullptr, nullptr, Radio<WindowOn, CmdWindowSingle>, WindowSize<1>},
    {CmdWindowDouble, Any, "&Double size", nullptr, nullptr, Radio<WindowOn, CmdWindowDouble>, WindowSize<2>},
    {CmdWindowTriple, Any, "&Triple size", nullptr, nullptr, Radio<WindowOn, CmdWindowTriple>, WindowSize<3>},
    {CmdWindowQuadruple, Any, "&Quadruple size", nullptr, nullptr, Radio<WindowOn, CmdWindowQuadruple>,
     WindowSize<4>},
    {CmdWindowMaximum, Any, "&Maximum size", nullptr, nullptr, Radio<WindowOn, CmdWindowMaximum>, WindowMaximum},
    {CmdTripleBuffer, Any, "Use &triple buffering", nullptr, nullptr, [](V v) { return v.tripleBuffer != 0; },
     [] { bVidTripleBuffer = !bVidTripleBuffer; }},
    {CmdResArcade, Any, "&Arcade", nullptr, nullptr, [](V v) { return v.vidSelect != 2 && v.arcadeRes != 0; },
     [] { bVidArcaderes = !bVidArcaderes, nScreenSize = 0; }, ArcadeLabel},
    {CmdResSingle, Any, "&Single size", nullptr, nullptr, Radio<ResolutionOn, CmdResSingle>, ScreenSize<1>},
    {CmdResDouble, Any, "&Double size", nullptr, nullptr, Radio<ResolutionOn, CmdResDouble>, ScreenSize<2>},
    {CmdResTriple, Any, "&Triple size", nullptr, nullptr, Radio<ResolutionOn, CmdResTriple>, ScreenSize<3>},
    {CmdResQuadruple, Any, "&Quadruple size", nullptr, nullptr, Radio<ResolutionOn, CmdResQuadruple>,
     ScreenSize<4>},
    {CmdResPreset1, Any, "400 x 300", nullptr, nullptr, Radio<ResolutionOn, CmdResPreset1>, ScreenPreset<0>,
     PresetLabel<0>},
    {CmdResPreset2, Any, "640 x 480", nullptr, nullptr, Radio<ResolutionOn, CmdResPreset2>, ScreenPreset<1>,
     PresetLabel<1>},
    {CmdResPreset3, Any, "1024 x 768", nullptr, nullptr, Radio<ResolutionOn, CmdResPreset3>, ScreenPreset<2>,
     PresetLabel<2>},
    {CmdResPreset4, Any, "1280 x 960", nullptr, nullptr, Radio<ResolutionOn, CmdResPreset4>, ScreenPreset<3>,
     PresetLabel<3>},
    {CmdResOther, Any, "&Other...", nullptr, nullptr, Radio<ResolutionOn, CmdResOther>, ScreenOther,
     OtherResolutionLabel},
    {CmdDepth16, Any, "&16bit", nullptr, nullptr, Radio<DepthOn, CmdDepth16>, Set<nVidDepth, 16>},
    {CmdDepth24, Any, "&24bit", nullptr, nullptr, Radio<DepthOn, CmdDepth24>, Set<nVidDepth, 24>},
    {CmdDepth32, Any, "&32bit", nullptr, nullptr, Radio<DepthOn, CmdDepth32>, Set<nVidDepth, 32>},
    {CmdForce60Hz, Any, "Force 60Hz refresh rate", nullptr, nullptr, [](V v) { return v.force60 != 0; },
     [] { bForce60Hz = !bForce60Hz, EmuDrvSetFrameRate(), Rebuild(); }},

    // Audio.
    {CmdRate11025, Any, "11025Hz samplerate", NoGame, Follows<NoGame>, Radio<RateOn, CmdRate11025>,
     SetRebuild<nAudSampleRate, 11025>},
    {CmdRate22050, Any, "22050Hz samplerate", NoGame, Follows<NoGame>, Radio<RateOn, CmdRate22050>,
     SetRebuild<nAudSampleRate, 22050>},
    {CmdRate44100, Any, "44100Hz samplerate", NoGame, Follows<NoGame>, Radio<RateOn, CmdRate44100>,
     SetRebuild<nAudSampleRate, 44100>},
    {CmdInterpolation2Point, Any, "2-point 1st order interpolation", nullptr, nullptr,
     Radio<InterpolationOn, CmdInterpolation2Point>, Set<nInterpolation, 1>},
    {CmdInterpolation4Point, Any, "4-point 3rd order interpolation", nullptr, nullptr,
     Radio<InterpolationOn, CmdInterpolation4Point>, Set<nInterpolation, 3>},
    {CmdLowPass, Any, "Use Low-pass filter", nullptr, nullptr, [](V v) { return v.bassFilter != 0; },
     [] { bAppBassFilter = !bAppBassFilter; }},
    {CmdWavStart, Any, "Log to file...", GameWithoutWav, Follows<GameWithoutWav>, nullptr,
     [] { AppAudClear(), WavStart(); }},
    {CmdWavStop, Any, "Stop logging", GameWithWav, Follows<GameWithWav>, nullptr,
     [] { AppAudClear(), WavStop(); }},
    {CmdSoundBuffer, Any, "Buffer size...", NoGame, Follows<NoGame>, nullptr, SoundBuffer},

    // Misc.
    {CmdAutoPause, Any, "Auto pause", nullptr, nullptr, [](V v) { return v.autoPause != 0; },
     [] { bAutoPause = !bAutoPause; }},
    // Ticked while the value is 0: the game then reads the keyboard whatever
    // window is active.
    {CmdAlwaysKeyboard, Any, "Always process keyboard input", nullptr, Follows<NoAutoPause>,
     [](V v) { return v.alwaysKeyboard == 0; },
     [] { bAlwaysProcessKeyboardInput = !bAlwaysProcessKeyboardInput; }},
    {CmdModeIndicator, Any, "Display mode indicator", nullptr, nullptr, [](V v) { return v.displayStatus != 0; },
     [] { nVidSDisplayStatus = nVidSDisplayStatus == 0 ? 1 : 0, AppVidPresent(2); }},
    {CmdModelessMenu, Any, "Modeless menu", nullptr, nullptr, [](V v) { return v.modeless != 0; },
     [] { bModelessMenu = !bModelessMenu, Rebuild(); }},
    {CmdPriorityRealtime, Any, "Realtime", nullptr, nullptr, Radio<PriorityOn, CmdPriorityRealtime>,
     ThreadPriority<15>},
    {CmdPriorityHigh, Any, "High", nullptr, nullptr, Radio<PriorityOn, CmdPriorityHigh>, ThreadPriority<2>},
    {CmdPriorityAboveNormal, Any, "Above normal", nullptr, nullptr, Radio<PriorityOn, CmdPriorityAboveNormal>,
     ThreadPriority<1>},
    {CmdPriorityNormal, Any, "Normal", nullptr, nullptr, Radio<PriorityOn, CmdPriorityNormal>, ThreadPriority<0>},
    {CmdPriorityBelowNormal, Any, "Below normal", nullptr, nullptr, Radio<PriorityOn, CmdPriorityBelowNormal>,
     ThreadPriority<-1>},
    {CmdPriorityLow, Any, "Low", nullptr, nullptr, Radio<PriorityOn, CmdPriorityLow>, ThreadPriority<-2>},
    {CmdSnapshot, Any, "Save snapshot\tF10", Game, Follows<Game>, nullptr, Snapshot},
    {CmdShotFactory, Any, "Shot factory...\tF8", GameOutsideNetplay, Follows<GameOutsideNetplay>, nullptr,
     [] { UiDlgShotsFactory(); }},
    // Greyed from the start: it waits for a game with cheats.
    {CmdEnableCheats, Any, "Enable cheats...", GameWithCheats, CheatsEnable, nullptr, [] { DlgCheats(); },
     nullptr, true},
    {CmdAssociate, Any, "Associate with extensions (desktop entry)", nullptr, nullptr, nullptr,
     [] { AppRegisterFileTypes(1); }},
    {CmdDisassociate, Any, "Disassociate from extensions (desktop entry)", nullptr, nullptr, nullptr,
     [] { AppRegisterFileTypes(0); }},
    {CmdSaveInputs, Any, "Save input mapping now", Game, Follows<Game>, nullptr, [] { CfgWriteGameIni(1); }},
    {CmdAutoSaveInputs, Any, "Auto-save input mapping", nullptr, nullptr, [](V v) { return v.saveInputs != 0; },
     [] { bSaveInputs = !bSaveInputs; }},
    {CmdSaveIni, Any, "Save settings to .ini now", nullptr, nullptr, nullptr, [] { CfgWriteAppIni(); }},
    {CmdReloadIni, Any, "Reload settings from .ini", nullptr, nullptr, nullptr, [] { CfgReadAppIni(), Rebuild(); }},
    {CmdDatClrMame, Any, "Generate ClrMAME Pro dat", nullptr, nullptr, nullptr, WriteDat<0>},
    {CmdDatRomCenter, Any, "Generate RomCenter dat", nullptr, nullptr, nullptr, WriteDat<1>},

    // Help.
    {CmdReadme, Any, "View &readme.txt", nullptr, nullptr, nullptr, OpenReadme},
    {CmdHomepage, Any, "Zorvane &homepage", nullptr, nullptr, nullptr, [] { pMenuOpenExternal(szHomepageUrl); }},
    {CmdForums, Any, "Zorvane &forums", nullptr, nullptr, nullptr, [] { pMenuOpenExternal(szForumUrl); }},
    {CmdAbout, Any, "&About Zorvane", nullptr, nullptr, nullptr, [] { AppAudClear(), DlgAbout(); }},

    // Buffering method, in the option menus of the SDL and software outputs
    // and taken with every output.
    {CmdBufferAuto, Any, "&Autodetect", nullptr, nullptr, Radio<BufferOn, CmdBufferAuto>, SetRebuild<nUseSysMemory, -1>},
    {CmdBufferVideo, Any, "&Video memory", nullptr, nullptr, Radio<BufferOn, CmdBufferVideo>, SetRebuild<nUseSysMemory, 0>},
    {CmdBufferSystem, Any, "&System memory", nullptr, nullptr, Radio<BufferOn, CmdBufferSystem>, SetRebuild<nUseSysMemory, 1>},

    // The SDL output's options.
    {CmdOptNoEffects, OutSdl, "&No effects", nullptr, nullptr, Radio<ScanlinesOn, CmdOptNoEffects>,
     [] { bVidScanlines = 0, Rebuild(); }},
    {CmdOptScanlines, OutSdl, "&Scanlines", nullptr, nullptr, Radio<ScanlinesOn, CmdOptScanlines>,
     [] { bVidScanlines = 1, bVidScanHalf = 0, Rebuild(); }},
    {CmdOptScanlinesHalf, OutSdl, "Scanlines &50%", nullptr, nullptr, Radio<ScanlinesOn, CmdOptScanlinesHalf>,
     [] { bVidScanlines = 1, bVidScanHalf = 1, Rebuild(); }},
    {CmdOptRotate, OutSdl, "&Rotate scanlines", nullptr, nullptr, [](V v) { return v.scanRotate != 0; },
     [] { bVidScanRotate = !bVidScanRotate, Rebuild(); }},

    // The OpenGL output's options.
    {CmdOptBilinear, OutGl, "&Enable bi-linear filtering", nullptr, nullptr, [](V v) { return v.bilinear != 0; },
     [] { bVidBilinear = !bVidBilinear; }},
    {CmdOptRotate, OutGl, "&Rotate scanlines and RGB effects", nullptr, nullptr,
     [](V v) { return v.scanRotate != 0; }, [] { bVidScanRotate = !bVidScanRotate, Rebuild(); }},
    {CmdOptPrescale, OutGl, "Pr&e-scale image", nullptr, nullptr,
     [](V v) { return (v.blitterOpt[1] & 0x1000000) != 0; }, [] { GlOpt() ^= 0x1000000, Rebuild(); }},
    {CmdOptScanlines, OutGl, "Enable &Scanlines", nullptr, nullptr, [](V v) { return v.scanlines != 0; },
     [] { bVidScanlines = !bVidScanlines, GlOpt() &= ~0x10000, Rebuild(); }},
    {CmdOptScanIntensity, OutGl, "Set scanline &intensity...", nullptr, nullptr, nullptr, ScanIntensity},
    {CmdOptPhosphor, OutGl, "Enable phosphor &feedback", nullptr, nullptr, [](V v) { return v.scanDelay != 0; },
     [] { bVidScanDelay = !bVidScanDelay; }},
    {CmdOptPhosphorIntensity, OutGl, "Set &phosphor feedback intensity...", nullptr, nullptr, nullptr,
     [] { AppAudClear(), DlgFeedback(), bVidScanDelay = 1; }},
    {CmdOptNoEffects, OutGl, "&No effects", nullptr, nullptr, Radio<EffectOn, CmdOptNoEffects>,
     [] { GlOpt() &= ~0x110000, Rebuild(); }},
    {CmdOptRgbEffects, OutGl, "RGB &effects", nullptr, nullptr, Radio<EffectOn, CmdOptRgbEffects>,
     [] { bVidScanlines = 0, GlOpt() = (GlOpt() | 0x10000) & ~0x100000, AppVidInit(); }},
    {CmdOpt3DProjection, OutGl, "&3D projection", nullptr, nullptr, Radio<EffectOn, CmdOpt3DProjection>,
     [] { GlOpt() = (GlOpt() | 0x100000) & ~0x10000, Rebuild(); }},
    {CmdOptRgbAuto, OutGl, "&Auto size scanlined RGB preset", nullptr, nullptr,
     [](V v) { return (v.blitterOpt[1] & 0x20000) != 0; }, [] { GlOpt() = 0x30000, Rebuild(), RedrawPaused(); }},
    {CmdOptRgbPreset8, OutGl, "Small faint RGB mask", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset8>,
     RgbPreset<8>},
    {CmdOptRgbPreset9, OutGl, "Large faint RGB dot mask", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset9>,
     RgbPreset<9>},
    {CmdOptRgbPreset10, OutGl, "Large faint RGB mask", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset10>,
     RgbPreset<10>},
    {CmdOptRgbPreset11, OutGl, "Small MAME rgbtiny", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset11>,
     RgbPreset<11>},
    {CmdOptRgbPreset12, OutGl, "Large MAME rgbtiny", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset12>,
     RgbPreset<12>},
    {CmdOptRgbPreset13, OutGl, "Aperture grille", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset13>,
     RgbPreset<13>},
    {CmdOptRgbPreset14, OutGl, "Large oversaturated RGB dot", nullptr, nullptr,
     Radio<RgbPresetOn, CmdOptRgbPreset14>, RgbPreset<14>},
    {CmdOptRgbPreset15, OutGl, "Huge oversaturated pattern", nullptr, nullptr, Radio<RgbPresetOn, CmdOptRgbPreset15>,
     RgbPreset<15>},
    {CmdOptProjectionSettings, OutGl, "Set 3&D projection properties...", nullptr, nullptr, nullptr,
     ProjectionSettings},
    {CmdOptForce16Bit, OutGl, "Force &16-bit emulation", nullptr, nullptr, [](V v) { return v.force16 != 0; },
     [] { bVidForce16bit = !bVidForce16bit, AppVidInit(), RedrawPaused(); }},
    {CmdOptTextureManagement, OutGl, "Use OpenGL texture &management", nullptr, nullptr,
     [](V v) { return v.transferMethod == 0; }, [] { nVidTransferMethod ^= 1, AppVidInit(), RedrawPaused(); }},

    // The software output's options.
    {CmdSoftStretch, OutSoft, "&Software stretch", nullptr, nullptr, Radio<SoftEffectOn, CmdSoftStretch>,
     SoftEffect<0>},
    {CmdSoftScale2x, OutSoft, "&AdvanceMAME 2xScale", nullptr, nullptr, Radio<SoftEffectOn, CmdSoftScale2x>,
     SoftEffect<1>},
    {CmdSoftSuperEagle, OutSoft, "Super&Eagle\t(16-bit only)", nullptr, nullptr, Radio<SoftEffectOn, CmdSoftSuperEagle>,
     SoftEffect<2>},
    {CmdSoft2xSaI, OutSoft, "2xSaI\t(16-bit only)", nullptr, nullptr, Radio<SoftEffectOn, CmdSoft2xSaI>, SoftEffect<3>},
    {CmdSoftSuper2xSaI, OutSoft, "Super2xSaI\t(16-bit only)", nullptr, nullptr, Radio<SoftEffectOn, CmdSoftSuper2xSaI>,
     SoftEffect<4>},
    {CmdSoftAutosize, OutSoft, "Autosize &image", nullptr, nullptr, [](V v) { return (v.blitterOpt[2] & 0x100) != 0; },
     [] { SoftOpt() ^= 0x100, Rebuild(); }},
    {CmdSoftDirectAccess, OutSoft, "Directly access video memory", nullptr, nullptr,
     [](V v) { return (v.blitterOpt[2] & 0x200) == 0; }, [] { SoftOpt() ^= 0x200, Rebuild(); }},

    // Taken although no item sends them: interpolation 0 and 5, and the
    // OpenGL output's RGB presets 16-23.
    {CmdInterpolationNone, Any, nullptr, nullptr, nullptr, nullptr, Set<nInterpolation, 0>},
    {CmdInterpolation6Point, Any, nullptr, nullptr, nullptr, nullptr, Set<nInterpolation, 5>},
    {CmdOptRgbPreset16, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<16>},
    {CmdOptRgbPreset17, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<17>},
    {CmdOptRgbPreset18, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<18>},
    {CmdOptRgbPreset19, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<19>},
    {CmdOptRgbPreset20, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<20>},
    {CmdOptRgbPreset21, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<21>},
    {CmdOptRgbPreset22, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<22>},
    {CmdOptRgbPreset23, OutGl, nullptr, nullptr, nullptr, nullptr, RgbPreset<23>},
};

}  // namespace

// Must not be null: OpenReadme and the homepage and forum commands call it without a check. They
// read it when they run, so a new opener takes effect from the next command on.
bool (*pMenuOpenExternal)(const char* target) = OpenExternal;

// The table is a constant of static lifetime, so the span stays valid. It includes rows whose text
// is null, which have no menu item; check the text before building one from a row.
std::span<const MenuCommand> MenuCommands() { return kCommands; }

// Returns the first matching row, or null. An id may stand in several rows: CmdOptRotate with
// output 1 gives the OpenGL row, while MenuAnyOutput gives the SDL row, which comes first in the
// table.
const MenuCommand* MenuCommandFor(int id, int output) {
  for (const MenuCommand& c : kCommands) {
    if (c.id == id && (output == MenuAnyOutput || c.output == MenuAnyOutput || c.output == output)) return &c;
  }
  return nullptr;
}

// Looks at the allowed rule only, never at the greying, since the two can differ. A row without a
// rule may always act. An id that is unknown or belongs to another output is refused:
// CmdOptBilinear gives false while the software output is selected.
bool MenuCommandAllowed(int id, const MenuView& v) {
  const MenuCommand* c = MenuCommandFor(id, v.vidSelect);
  return c && (!c->allowed || c->allowed(v));
}
