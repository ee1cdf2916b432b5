// Input recordings (".zr"): a whole save state of the running game, then
// the game's input bytes frame by frame through the adaptive Huffman coder.
// Playing one back loads the state (starting its game) and feeds the
// recorded bytes to the driver until the coded stream ends.
#pragma once

#include <string>

// Asks for a file ("Record Input to File") and starts recording; 0 on
// success, 1 when cancelled or failed. Ends a running playback first and
// does nothing while recording.
int ReplayStartRecording();
// Codes one frame's input changes. Returns 0.
int ReplayWriteFrame();
// Starts playing back path (NULL asks with "Replay Input from File"),
// ending whatever recording or playback runs first. 0 on success, 1 when
// cancelled or failed (shown).
int ReplayStartPlayback(const char* path);
// Feeds one frame's bytes to the driver; 1 when the playback has ended.
int ReplayReadFrame();
// Finishes the recording or ends the playback; nothing when neither runs.
// Returns 0.
int ReplayEnd();
