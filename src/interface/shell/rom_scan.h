// Which sets are usable: the availability array, the one-line list file that
// keeps it between runs, the scan that fills it on a worker thread, and the
// ROM folders' change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One int per driver in list order: 1 usable, 0 not.
extern std::unique_ptr<int[]> pRomAvailable;
// The array holds a completed scan or a valid list file.
extern uint8_t bRomListValid;
// A scan is wanted even when the list file is valid.
extern uint8_t bRomRescan;
// A folder text was changed in the ROM folders dialog.
extern uint8_t bRomPathsChanged;

// A scan runs to its end in the host's scan dialog; without one it runs in
// place to completion.

// The list file's host path: "cfg/<base>.roms.dat" in the data folder.
std::string RomListPath();

// Allocates the array when missing (nothing more when that fails), reads the
// list file and scans when it is invalid or bRomRescan is set. Returns 1.
int RomListInit();
void RomListFree();
// Reads and parses the list file; 0 when valid, 1 otherwise.
int RomListRead();
// Parses one list line into pRomAvailable; 0 and bRomListValid set when valid.
// A refused line leaves pRomAvailable as it was.
int RomListParse(const char* line);
// Writes the list file (through a new file renamed over the old one); 0, or 1
// when it cannot be written.
int RomListWrite();

// Takes the four edited folder texts: a text that is not empty and differs
// from its folder replaces it, made absolute against the folder the program
// was started from, and sets bRomPathsChanged. Returns
// bRomPathsChanged.
int RomPathsApply(const char* const fields[4]);
// After the ROM folders dialog closed: when a folder changed, sets
// bRomRescan, allocates the array and reads the list file, and returns 1 when
// a scan should now run (0 when nothing changed or the array is missing).
int RomPathsRescanNeeded();
// The same, then runs the scan in the host's scan dialog (or in place).
void RomPathsClosed();

// The scan. RomScanStart saves nEmuActiveDriver, clears bAvbOnly and starts
// the worker; from then until RomScanFinish the main thread leaves the driver
// interface, the ROM check and the array alone.
int RomScanStart();
// Drivers checked so far (safe to read while the worker runs).
int RomScanProgress();
// True once the worker has checked the last driver or given up after a cancel.
bool RomScanWorkerDone();
// Asks the worker to stop. A scan that already completed stays completed.
void RomScanCancel();
// True between RomScanStart and RomScanFinish.
bool RomScanRunning();
// Joins the worker and restores everything it used (archive closed, callback
// removed, check state freed, candidate paths freed, the selected driver back);
// a completed scan sets bRomListValid and bAvbOnly and writes the list file,
// a cancelled one clears bRomListValid and leaves the file alone. Returns 1.
int RomScanFinish();
