// "Shots Factory": a modeless tool window that pauses the game, switches
// background layers and sprite priorities off and on over the paused picture,
// steps one frame at a time and saves the picture as a snapshot.
#pragma once

#include <cstdint>

inline constexpr const char* ShotsTitle = "Shots Factory";

// Control ids of the window.
inline constexpr int ShotsDone = 1;
inline constexpr int ShotsCapture = 1083;
inline constexpr int ShotsAdvance = 1084;
inline constexpr int ShotsFirstLayer = 1085;   // 1085-1088: layer bits 0-3
inline constexpr int ShotsFirstSprite = 1089;  // 1089-1096: sprite priorities

struct ShotsFactoryDialog {
  bool bOpen = false;
  bool bWasPaused = false;
  uint8_t nLayerMaskAtOpen = 0xFF;
  bool boxes[12] = {};  // the twelve boxes, in the order of ShotsBoxIds
};
extern ShotsFactoryDialog ShotsDlg;

// The boxes top to bottom: four layers, then sprite priorities 1-8.
inline constexpr int ShotsBoxIds[12] = {1085, 1086, 1087, 1088, 1089, 1090, 1092, 1091, 1093, 1094, 1095, 1096};
// The mask bit of a box id; sets *sprite when it is a sprite priority.
int ShotsBoxBit(int id, bool* sprite);

// Takes the snapshot (a game is loaded); the snapshot module installs it.
extern int (*pShotsSaveHook)();
// Makes the window; 0 when made. Installed by the window layer; without it
// the window counts as made.
extern int (*pShotsCreateHook)();

// Opens the window: 0, or 1 when it was already open or could not be made
// (the pause it forced is then lifted again).
int DlgShotsFactory();
// A button or box of the window.
void DlgShotsFactoryCommand(int id);
// Closes the window: the layer mask from the opening, every sprite priority
// on, and the pause state from before it.
void DlgShotsFactoryClose();
// Sets the boxes from the two masks.
void DlgShotsFactorySetBoxes();
