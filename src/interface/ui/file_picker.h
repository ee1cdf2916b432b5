// The open and save file dialogs of states, recordings and the WAV log: a
// small modal file picker with the folders and matching files of one folder,
// a name field, the file type, and for save dialogs that ask first, a
// question before a file is replaced.
#pragma once

#include <string>
#include <vector>

#include "interface/shell/file_dialog.h"

enum FilePickerResult { FilePickerBusy, FilePickerChosen, FilePickerCancelled };

// Opens the picker for a request; initial is the name field's text, or,
// holding a '*', the pattern that lists the folder's files.
void FilePickerOpen(const AppFileRequest& request, const std::string& initial);
bool FilePickerIsOpen();
// Draws the picker; FilePickerChosen or FilePickerCancelled once, when it
// closes.
int FilePickerDraw();

// The shell's dialog hook: runs the picker in frames of its own until it
// closes (cancelled when there is no window) and puts the chosen path into
// szAppFileName.
int FilePickerDialog(const AppFileRequest& request);

// The folder shown, its subfolders and its matching files, sorted.
const std::string& FilePickerCurrent();
const std::vector<std::string>& FilePickerFolders();
const std::vector<std::string>& FilePickerFiles();
// Moves into a subfolder, or up with ".."; 1 when there is no such folder.
int FilePickerEnter(const std::string& name);
// The name field.
void FilePickerSetName(const std::string& name);
const std::string& FilePickerName();
// OK: takes the name (a file of the folder, or a path). An open dialog
// takes only a file that exists; a save dialog with the overwrite prompt
// asks first about an existing one. 1 when it stays open.
int FilePickerChoose();
// The overwrite question is showing; answer it.
bool FilePickerAsking();
void FilePickerAnswer(bool replace);
void FilePickerCancel();
// The chosen file's host path.
const std::string& FilePickerChoice();
