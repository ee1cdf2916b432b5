/*
 * Works out which DIP options are current and edits DIP bytes on plain copies of the record list
 * and the byte vector. DipMatches and DipApply do the work on one record, and both check its input
 * index first. DlgDipDefaults shows the whole path: fetch the driver's list, read the bytes from
 * the bindings, change the copy, write it back. The bindings change only in DipWriteBindBytes, and
 * the game's own values only in DipWriteGameBytes.
 */
#include "interface/shell/dip_model.h"

#include <algorithm>

#include "interface/shell/bind.h"

namespace {

// Bounds DipDriverList, so that a list whose end is never reported cannot grow the vector without
// limit.
constexpr int kMaxRecords = 4096;

bool IsOption(uint8_t flags) { return flags != EmuDipCondition && flags < 0xF0; }

bool ByteOf(const EmuDipInfo& r, const DipBytes& bytes) {
  return r.nInput >= 0 && static_cast<std::size_t>(r.nInput) < bytes.size();
}

}  // namespace

bool DipMatches(const EmuDipInfo& r, const DipBytes& bytes) {
  // With mask 0x0C and setting 0x04 the byte 0xF7 matches, since 0xF7 & 0x0C is 0x04. A setting
  // with bits outside its mask can never match.
  return ByteOf(r, bytes) && (bytes[static_cast<std::size_t>(r.nInput)] & r.nMask) == r.nSetting;
}

void DipApply(const EmuDipInfo& r, DipBytes& bytes) {
  if (ByteOf(r, bytes)) {
    uint8_t& b = bytes[static_cast<std::size_t>(r.nInput)];
    b = EmuDipApply(b, r);
  }
}

bool DipIsCurrent(const DipList& list, int i, const DipBytes& bytes) {
  const int n = static_cast<int>(list.size());
  if (i < 0 || i >= n || !IsOption(list[i].nFlags) || !DipMatches(list[i], bytes)) return false;
  // The span counts the option itself: flags 0x03 test records i + 1 and i + 2, and a span of 0 or
  // 1 tests no condition.
  const int span = list[i].nFlags & 0x0F;
  const bool invert = list[i].nFlags & EmuDipInvert;
  for (int c = i + 1; c < std::min(i + span, n); ++c) {
    const bool match = DipMatches(list[c], bytes);
    // One failed condition rejects a plain option, one matching condition an inverted one. A
    // condition whose input is out of range counts as not matching, so it passes when inverted.
    if (match == invert) return false;
  }
  return true;
}

std::vector<DipRow> DipRows(const DipList& list, const DipBytes& bytes) {
  std::vector<DipRow> rows;
  const int n = static_cast<int>(list.size());
  int heading = -1;
  for (int i = 0; i < n;) {
    const uint8_t f = list[i].nFlags;
    if (f == EmuDipHeading) heading = i;
    if (IsOption(f) && DipIsCurrent(list, i, bytes)) {
      rows.push_back({heading, i});
      // Steps over the conditions just tested. The minimum of 1 keeps the loop moving when the low
      // four bits are 0, as in 0x10.
      i += std::max(1, f & 0x0F);
      continue;
    }
    ++i;
  }
  return rows;
}

std::vector<int> DipChoices(const DipList& list, int heading) {
  std::vector<int> choices;
  const int n = static_cast<int>(list.size());
  if (heading < 0 || heading >= n || list[heading].nFlags != EmuDipHeading) return choices;
  const int count = list[heading].nSetting;
  // The count ends this walk, not the next heading, so nSetting has to agree with the options that
  // follow.
  for (int i = heading + 1; i < n && static_cast<int>(choices.size()) < count; ++i) {
    if (list[i].nFlags != EmuDipCondition) choices.push_back(i);
  }
  return choices;
}

int DipCurrentChoice(const DipList& list, int heading, const DipBytes& bytes) {
  const std::vector<int> choices = DipChoices(list, heading);
  for (std::size_t k = 0; k < choices.size(); ++k) {
    if (DipIsCurrent(list, choices[k], bytes)) return static_cast<int>(k);
  }
  return -1;
}

int DipChoose(const DipList& list, int heading, int k, DipBytes& bytes) {
  const std::vector<int> choices = DipChoices(list, heading);
  if (k < 0 || static_cast<std::size_t>(k) >= choices.size()) return 1;
  const int i = choices[static_cast<std::size_t>(k)];
  DipApply(list[i], bytes);
  if (list[i].nFlags & EmuDipApplyConditions) {
    // Takes the unbroken run of condition records after the option, whatever its span says.
    for (std::size_t c = static_cast<std::size_t>(i) + 1; c < list.size() && list[c].nFlags == EmuDipCondition; ++c) {
      DipApply(list[c], bytes);
    }
  }
  return 0;
}

void DipApplyDefaults(const DipList& list, DipBytes& bytes) {
  for (const EmuDipInfo& r : list) {
    if (r.nFlags == EmuDipDefault) DipApply(r, bytes);
  }
}

DipBytes DipSaveDefaultBytes(const DipList& list, const DipBytes& bytes) {
  DipBytes saved;
  for (const EmuDipInfo& r : list) {
    if (saved.size() >= DipUndoBytes) break;
    // A record with no byte still stores a 0, which keeps saved[k] in step with the k-th default
    // record when the bytes are put back.
    if (r.nFlags == EmuDipDefault) saved.push_back(ByteOf(r, bytes) ? bytes[static_cast<std::size_t>(r.nInput)] : 0);
  }
  return saved;
}

void DipRestoreDefaultBytes(const DipList& list, const DipBytes& saved, DipBytes& bytes) {
  std::size_t k = 0;
  for (const EmuDipInfo& r : list) {
    if (k >= saved.size()) break;
    if (r.nFlags != EmuDipDefault) continue;
    if (ByteOf(r, bytes)) bytes[static_cast<std::size_t>(r.nInput)] = saved[k];
    // Counts each default record, even one that wrote nothing, to mirror the order of saving.
    ++k;
  }
}

DipList DipDriverList() {
  DipList list;
  if (nEmuActiveDriver >= nEmuDriverCount) return list;
  EmuDipInfo r{};
  for (int i = 0; i < kMaxRecords && EmuDrvGetDipInfo(&r, i) == 0; ++i) list.push_back(r);
  return list;
}

DipBytes DipReadBindBytes() {
  DipBytes bytes(pBindRecords ? nBindInputs : 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (pBindRecords[i].nType == EmuInputDip) bytes[i] = pBindRecords[i].Const();
  }
  return bytes;
}

void DipWriteBindBytes(const DipBytes& bytes) {
  if (!pBindRecords) return;
  const std::size_t n = std::min<std::size_t>(bytes.size(), nBindInputs);
  for (std::size_t i = 0; i < n; ++i) {
    BindRecord& r = pBindRecords[i];
    // Inputs of other types read as 0 in the vector, so the type test keeps those zeros out of
    // their bindings.
    if (r.nType == EmuInputDip && r.Const() != bytes[i]) r.SetConst(bytes[i]);
  }
}

void DipWriteGameBytes() {
  if (!pBindRecords) return;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    BindRecord& r = pBindRecords[i];
    if (r.nType == EmuInputDip && r.pVal) *r.pVal = r.Const();
  }
}

int DlgDipDefaults() {
  const DipList list = DipDriverList();
  DipBytes bytes = DipReadBindBytes();
  DipApplyDefaults(list, bytes);
  DipWriteBindBytes(bytes);
  return 1;
}
