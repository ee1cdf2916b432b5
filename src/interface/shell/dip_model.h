// The DIP switches of a driver's DIP list, on their own: which option of
// each setting is current, the choices of a setting and what choosing one
// does to the DIP bytes. The bytes are given per input index (the DIP
// byte of input n is bytes[n]); records naming an input outside them match
// nothing and change nothing.
//
// Records, in list order: 0xFF a default (sets its bits), 0xFE a heading
// whose nSetting counts its choices, other values from 0xF0 up skipped,
// other non-zero values an option spanning its low four bits' count of
// records (itself and the condition records after it; 0x80 turns the
// conditions into ones that must not match, 0x40 makes choosing it apply
// them too), 0 a condition record.
#pragma once

#include <cstdint>
#include <vector>

#include "core/emu.h"

using DipList = std::vector<EmuDipInfo>;
using DipBytes = std::vector<uint8_t>;

inline constexpr int DipUndoBytes = 16;

// One row of the dialog: a setting's heading and its current option.
struct DipRow {
  int nHeading;  // record index of the heading (-1 before any heading)
  int nOption;   // record index of the current option
};

bool DipMatches(const EmuDipInfo& r, const DipBytes& bytes);
void DipApply(const EmuDipInfo& r, DipBytes& bytes);
// Option record i is current: it matches and so does each of its condition
// records (with 0x80, none of them does).
bool DipIsCurrent(const DipList& list, int i, const DipBytes& bytes);
// Every current option, under the heading before it.
std::vector<DipRow> DipRows(const DipList& list, const DipBytes& bytes);
// The record indices of a heading's choices: the records after it that are
// not condition records, as many as its nSetting (fewer at the list's end).
std::vector<int> DipChoices(const DipList& list, int heading);
// The index among DipChoices of the current one, or -1.
int DipCurrentChoice(const DipList& list, int heading, const DipBytes& bytes);
// Applies choice k of the heading (and, with 0x40, its condition records).
// 1 when there is no such choice.
int DipChoose(const DipList& list, int heading, int k, DipBytes& bytes);
void DipApplyDefaults(const DipList& list, DipBytes& bytes);
// The bytes that the default records name, in list order (at most 16), and
// putting them back in the same order.
DipBytes DipSaveDefaultBytes(const DipList& list, const DipBytes& bytes);
void DipRestoreDefaultBytes(const DipList& list, const DipBytes& saved, DipBytes& bytes);

// The running driver's DIP list (empty without one).
DipList DipDriverList();
// The DIP bytes as the bindings hold them (each DIP input's constant; 0 for
// other inputs), and writing changed DIP bytes back.
DipBytes DipReadBindBytes();
void DipWriteBindBytes(const DipBytes& bytes);
// The game's DIP inputs take the bindings' bytes now (they otherwise reach it
// with the next frame that runs), for a paused picture drawn again.
void DipWriteGameBytes();
// Applies every default record of the driver's DIP list to the bindings'
// DIP bytes; returns 1 (the end of the list).
int DlgDipDefaults();
