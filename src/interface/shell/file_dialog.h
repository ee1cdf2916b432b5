// The open and save file dialogs of states, recordings and the WAV log: the
// shell says what it asks for, the host shows the dialog (tests answer it
// themselves). Every dialog shares one
// file-name buffer, holds bPaused at 1 while it is open and never changes
// the working folder.
#pragma once

inline constexpr int AppFileNameLen = 260;

struct AppFileRequest {
  int save;             // a save dialog, else an open dialog
  const char* title;    // NULL: the dialog's own title
  const char* filter;   // "Zorvane Save States (*.zs)"
  const char* pattern;  // "*.zs"
  const char* folder;   // the folder it starts in, inside the data folder ("state")
  const char* ext;      // added to a name without an extension ("zs")
  int overwritePrompt;  // a save dialog asks before replacing a file
};

// In: the name the dialog starts with. Out: the chosen file (a path inside
// the data folder or an absolute one).
extern char szAppFileName[AppFileNameLen];

// Shows the dialog: 0 with the chosen name in szAppFileName, 1 when it was
// cancelled. Without the host's dialog every dialog is cancelled.

// Runs the hook with bPaused held at 1 and adds the default extension.
// 0 chosen, 1 cancelled.
int AppFileDialog(const AppFileRequest& request);
