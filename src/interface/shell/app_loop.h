// The main loop: the message pump with the emulator's own keys, the pacing
// of frames by the audio output's segments or by the clock, and one step of
// the emulated machine.
#pragma once

#include <cstdint>

#include "interface/shell/app_host.h"
#include "interface/shell/app_pace.h"

// Run state (bPaused, bNetplay and nReplayMode are the media layer's view of
// the shell, interface/media/media_shell.h; the frame counters are the
// core's).
extern int32_t bUserPaused;       // the pause the user chose
extern int32_t bFrameAdvance;     // run one frame at the next step although paused
extern int32_t bFastLatch;        // fast-forward latched on
extern int32_t bFastNow;          // fast-forward during this idle pass
extern int32_t nFastExtraFrames;  // extra undrawn frames per segment while fast (6)
extern int32_t bFpsDisplay;       // show the frames-per-second text
extern uint32_t nFpsLastClock, nFpsLastFrames, nFpsLastRemainder;

// The program was asked to end (window closed, Exit emulator, Esc with a
// game from the command line). It stays set, so that every loop running
// inside another (netplay's game, a modal menu or dialog) ends and so does
// the loop around it.
extern int32_t bAppQuitRequested;
// Asks the program to end: sets bAppQuitRequested and posts a quit message.
void AppRequestQuit();

// Runs until the program is asked to end, or until a quit message ends this
// run of the loop inside another; returns 0.
int AppMainLoop();
// One idle pass: frames by the audio output's segments, or by the clock.
int AppPaceFrames();
// The per-frame input exchange of a netplay session, installed while its
// game runs (null: none); it returns non-zero when the session has ended,
// and the frame then does not run.
void AppSetInputExchange(int (*exchange)());
// The audio output's per-segment hook: one frame (drawn when draw is
// non-zero) whose samples fill the mixing buffer. 1 without a mixing buffer.
int AppAudioSegment(int draw);
// One emulation step; returns 0.
int AppStepFrame(int draw, int paused);
// Switches the background layers of mask, redraws and shows the image.
int AppToggleLayer(int mask);

// What the pump does with a key message after the emulator's keys saw it.
enum class AppKeyResult : uint8_t {
  Pass,  // goes on to the tool dialogs, the accelerators and the window
  Done,  // handled or dropped
};
// The emulator's keys for one key-down message (Part of the pump; exposed
// for tests).
AppKeyResult AppHotkey(const AppMsg& msg);
// The menu command of the accelerator table for a key-down message, or 0.
int AppAccelerator(const AppMsg& msg);
// The pump of one run of the loop: returns the message that ended it
// (Quit or Recreate).
AppMsgType AppPumpMessages();
// Forgets what the steps remember between calls (for a new run of the
// program, and for tests).
void AppResetLoopState();
