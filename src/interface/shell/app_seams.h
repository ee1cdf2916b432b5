// The calls that start-up, the main loop and game start and stop make into
// the parts of the shell that are not in the program yet: save states,
// recordings, cheats, the WAV log, netplay, the menus and the tool dialogs.
// Each part installs its calls in pAppSeams; a missing call does nothing and
// reports the value given beside it. The input bindings and the per-game file
// are in the program: a missing call of theirs goes to them.
#pragma once

#include <cstdint>

struct AppSeamOps {
  // Save states.
  int (*pStateLoadFile)(const char* name, int whole);  // 0 when loaded
  int (*pStatePerGameFile)(int save);                  // the automatic state
  int (*pStateMenuSave)(int slot);
  int (*pStateMenuLoad)(int slot);
  // Recordings.
  int (*pReplayStartPlayback)(const char* name);       // 0 when playing
  int (*pReplayReadFrame)();                           // non-zero at the end of the recording
  int (*pReplayWriteFrame)();
  int (*pReplayEnd)();
  // Cheats.
  int (*pCheatLoadGameFile)();
  // Input bindings and the per-game file.
  int (*pBindInit)();
  int (*pBindExit)();
  int (*pBindRefresh)(int write);
  int (*pBindSliders)();
  int (*pBindApplyDefaults)();
  int (*pCfgReadGameIni)(int override);
  int (*pCfgWriteGameIni)(int inputs);
  // The WAV log: open, and one frame's samples appended.
  bool (*pWavLogOpen)();
  int (*pWavLogWrite)(const int16_t* samples, int bytes);
  int (*pWavStop)();
  // Netplay.
  int (*pNetInit)();
  int (*pNetShutdown)();
  int (*pNetChatSend)(const char* text);
  int (*pNetFindInputRanges)();
  int (*pNetExchangeInputs)();                         // non-zero when the session ended
  // Menus, the main window's caption and chat line, the tool dialogs.
  int (*pMenuSetEnabled)();
  int (*pMenuSetChecks)();
  int (*pMenuKeyboard)(const void* native);            // 1 when the menu consumed the message
  int (*pMenuCommand)(int command);                    // an accelerator's menu command
  int (*pScrnUpdateCaption)();
  int (*pScrnFitWindow)();
  int (*pScrnRepaint)();                               // invalidate and repaint the whole window
  bool (*pChatOpen)();                                 // the chat line is open
  const char* (*pChatText)();
  int (*pScrnChatOpen)();
  int (*pScrnChatClose)();
  int (*pFilterDialogMessage)(const void* native);     // 0 when a tool dialog consumed it
  int (*pDestroyGameDialogs)();                        // "Map Game Inputs", DIP switches, cheats
  int (*pDlgMapInputsRefresh)();
  int (*pDlgPressKeyPoll)();
};

extern const AppSeamOps* pAppSeams;

// The calls through the table.
int SeamStateLoadFile(const char* name, int whole);
int SeamStatePerGameFile(int save);
int SeamStateMenuSave(int slot);
int SeamStateMenuLoad(int slot);
int SeamReplayStartPlayback(const char* name);
int SeamReplayReadFrame();
int SeamReplayWriteFrame();
int SeamReplayEnd();
int SeamCheatLoadGameFile();
int SeamBindInit();
int SeamBindExit();
int SeamBindRefresh(int write);
int SeamBindSliders();
int SeamBindApplyDefaults();
int SeamCfgReadGameIni(int override);
int SeamCfgWriteGameIni(int inputs);
bool SeamWavLogOpen();
int SeamWavLogWrite(const int16_t* samples, int bytes);
int SeamWavStop();
int SeamNetInit();
int SeamNetShutdown();
int SeamNetChatSend(const char* text);
int SeamNetFindInputRanges();
int SeamNetExchangeInputs();
int SeamMenuSetEnabled();
int SeamMenuSetChecks();
int SeamMenuKeyboard(const void* native);
int SeamMenuCommand(int command);
int SeamScrnUpdateCaption();
int SeamScrnFitWindow();
int SeamScrnRepaint();
bool SeamChatOpen();
const char* SeamChatText();
int SeamScrnChatOpen();
int SeamScrnChatClose();
int SeamFilterDialogMessage(const void* native);
int SeamDestroyGameDialogs();
int SeamDlgMapInputsRefresh();
int SeamDlgPressKeyPoll();
