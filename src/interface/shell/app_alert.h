// The error box of the whole program.
#pragma once

// The error box: "Zorvane Warning" when warning is non-zero, else "Zorvane
// Error". Audio stops while it shows. The window layer installs
// pAppAlertHook to show it; without a hook the text goes to standard error.
// Returns 0.
int AppAlert(const char* text, int warning);
extern void (*pAppAlertHook)(const char* caption, const char* text, int warning);
