// The one-line text form of every binding and macro, the per-game file
// "cfg/<short name>.ini" that keeps them between runs, and the preset files
// of the "def" folder that use the same lines.
#pragma once

#include <string>

#include "interface/shell/bind.h"

// The text forms, in a buffer of the layer valid until the next call.
const char* BindDescribe(const BindRecord& r);
const char* BindDescribeMacro(const BindRecord& r);
// 0 when the text was understood, 1 otherwise (the record unchanged).
int BindParse(BindRecord& r, const char* text);
// The speed and centre at the end of a slider's text; the rest, or null when
// either is missing.
const char* BindParseSliderParams(BindRecord& r, const char* text);

int CfgGameInputLine(const char* text, int bOverride);
int CfgGameMacroLine(const char* text, int bOverride);
int CfgGameCustomLine(const char* text, int bOverride);
int BindParseCustom(const char* text, int bOverride);

// The per-game file's path, its reader (1 when it cannot be opened) and its
// writer (1 when it cannot be written; a good file is then untouched).
std::string CfgGameIniPath();
int CfgReadGameIni(int bOverride);
int CfgWriteGameIni(int bSaveCurrent);
// The file's text with the current bindings, as CfgWriteGameIni(1) writes it.
std::string CfgGameIniText();
// The input and macro lines.
std::string BindWriteAll();
// Reads a preset file for one player index; 1 when it cannot be opened.
int BindReadPreset(int player, const char* path, int bOverride);
