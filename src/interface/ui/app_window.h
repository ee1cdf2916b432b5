// The main window and its message queue on SDL: creating and destroying the
// window, turning SDL's events into the shell's messages (with user events
// for the re-create and quit requests), message boxes, the cursor and the
// keyboard focus.
#pragma once

#include "interface/shell/app_host.h"

// Creates the main window (hMainWindow); 0, or 1 when it cannot be created.
int UiScrnInit();
// Destroys the main window. Returns 0.
int UiScrnDestroy();

bool UiPollMsg(AppMsg* msg);
void UiPostMsg(AppMsgType type);
void UiDispatchMsg(const AppMsg& msg);
void UiShowCursor(bool show);
bool UiMainWindowActive();
int UiMessageBox(const char* caption, const char* text, int flags);
// The error box of AppAlert.
void UiAlert(const char* caption, const char* text, int warning);

