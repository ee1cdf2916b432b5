// "Analyzing Romsets...": the modal progress dialog of the availability
// scan, with a progress bar and Cancel.
#pragma once

// Starts the scan and opens the dialog; 1 when a scan could not start.
int RomScanDlgOpen();
bool RomScanDlgIsOpen();
// Draws the dialog; once the worker is done it ends the scan and closes.
void RomScanDlgDraw();
// Cancel: stops the worker, ends the scan (the list stays invalid and is not
// written) and closes the dialog.
void RomScanDlgCancel();
// The fraction of the drivers checked so far, 0 to 1.
float RomScanDlgFraction();
// Opens the dialog and runs interface frames through pUiRunFrame until it
// closes; with no frame runner the scan runs to its end in place. Returns 1.
int RomScanDlgRun();

// The availability scan run behind "Analyzing Romsets..." whenever the
// shell starts one (at start-up or after the ROM folders changed): the
// host's scan dialog runs the dialog pUiScanDialog names (RomScanDlgRun;
// the game selection puts its own while it rescans).
extern int (*pUiScanDialog)();
int UiRunScanDialog();
