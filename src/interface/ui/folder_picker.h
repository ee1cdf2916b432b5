// "Select Directory:": a small modal folder picker. It walks folders of the
// file system only; the caller takes the chosen path once it reports so.
#pragma once

#include <string>
#include <vector>

enum FolderPickerResult { FolderPickerBusy, FolderPickerChosen, FolderPickerCancelled };

// Opens the picker at start (a host path; the data folder when it is not a
// folder).
void FolderPickerOpen(const std::string& start);
bool FolderPickerIsOpen();
// Draws the picker; call it where it was opened (the same ImGui ID scope).
// Returns FolderPickerChosen or FolderPickerCancelled once, when it closes.
int FolderPickerDraw();

// The folder shown and its subfolders, sorted.
const std::string& FolderPickerCurrent();
const std::vector<std::string>& FolderPickerEntries();
// Moves into a subfolder, or up with ".."; 1 when there is no such folder.
int FolderPickerEnter(const std::string& name);
// OK and Cancel.
void FolderPickerChoose();
void FolderPickerCancel();
// The chosen folder, without a trailing separator ("/" for the root).
const std::string& FolderPickerChoice();
