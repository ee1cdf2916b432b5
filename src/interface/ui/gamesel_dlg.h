// "Select Game": the modal game-select dialog with its tree of sets, the
// system and availability filters, the four texts and the preview picture.
#pragma once

#include <vector>

#include "interface/shell/gamesel.h"
#include "interface/shell/preview.h"

inline constexpr const char* GameSelTitle = "Zorvane - Select Game";

// Runs the dialog modally through pUiRunFrame; the driver chosen, or -1.
// (Menu command CmdLoadGame, "&Load game...".)
int DlgSelectGame();

void GameSelDlgOpen();
bool GameSelDlgIsOpen();
void GameSelDlgDraw();
// The result once closed: a driver index, or -1.
int GameSelDlgResult();

// What the dialog shows, for tests.
const std::vector<GameSelItem>& GameSelDlgItems();
// Selects the item of a driver (as a click on it); false when not in the tree.
bool GameSelDlgSelectDriver(uint32_t driver);
const GameSelInfo& GameSelDlgInfo();
// The preview shown: null for the default picture.
const PreviewImage* GameSelDlgPreview();
// The buttons and boxes.
void GameSelDlgOk();  // also a double click
void GameSelDlgCancel();
void GameSelDlgRomDirs();
void GameSelDlgRescan();
void GameSelDlgToggleFamily(int32_t bit);
void GameSelDlgToggleAvailableOnly();
void GameSelDlgToggleAutoExpand();
