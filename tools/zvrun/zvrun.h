// The headless run tool: starts one set of the driver list without a user
// interface, runs it for a number of frames at 4 bytes a pixel with sound at
// 44,100 Hz, and writes what a test or a measurement needs (last picture,
// sound, per-frame hashes, a state file).
#pragma once

// The whole tool; returns the process exit code. The driver list in effect
// when it is called is the one searched.
int ZvrunMain(int argc, char** argv);
