// The program's state as the menus see it: G a game is loaded, N netplay
// runs, R a recording or replay runs, W a WAV log is open, F full screen,
// and the settings the ticks show; and what an enabling rule can answer.
#pragma once

struct MenuView {
  bool G = false, N = false, R = false, W = false, F = false;
  bool recording = false;    // R by recording (not replay)
  bool dips = false;         // the driver has DIP switches
  bool cheats = false;       // the running game has cheats
  int gameW = 0, gameH = 0;  // the game's visible size
  // Settings.
  int vidSelect = 0;
  int blitterOpt[3] = {};
  int windowSize = 0, screenSize = 0, vidWidth = 0, vidHeight = 0, vidDepth = 0, arcadeRes = 0;
  int presets[4][2] = {};
  int correctAspect = 0, fullStretch = 0, tripleBuffer = 0, force60 = 0;
  int monX = 0, monY = 0;  // the monitor's aspect as set (0: the desktop's)
  int doGamma = 0, hwGamma = 0, hwGammaOnly = 0;
  float gamma = 0;
  int sampleRate = 0, interpolation = 0, bassFilter = 0;
  int autoPause = 0, alwaysKeyboard = 0, displayStatus = 0, modeless = 0, threadPriority = 0;
  int saveInputs = 0, drvSaveAll = 0, userPaused = 0;
  int scanlines = 0, scanHalf = 0, scanRotate = 0, bilinear = 0, scanDelay = 0;
  int force16 = 0, transferMethod = 0, useSysMemory = 0;
  bool operator==(const MenuView&) const = default;
};

// The monitor aspects of the items CmdAspect4x3 to CmdAspect16x9.
struct MenuAspect {
  int x, y;
};
inline constexpr MenuAspect MenuMonitorAspects[4] = {{4, 3}, {5, 4}, {16, 10}, {16, 9}};

// The program's state now.
MenuView MenuViewNow();

enum class MenuEnable : unsigned char { Enable, Grey, Keep };

// Enabled when on holds, else greyed.
constexpr MenuEnable MenuEnableIf(bool on) { return on ? MenuEnable::Enable : MenuEnable::Grey; }
