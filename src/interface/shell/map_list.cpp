/*
 * Keeps the rows of the mapping window and fills their columns from the binding records.
 * DlgMapInputsList makes the rows and names, marks the state cache stale and goes on to
 * DlgMapInputsMappings for the binding texts; DlgMapInputsRefresh fills in the live states. Game
 * inputs come first, in record order, so row i is input i, with the macro rows after them.
 */
#include "interface/shell/map_list.h"

#include <algorithm>
#include <cstdio>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/bind.h"
#include "interface/shell/inp_names.h"

MapInputsDialog MapInputsDlg;

namespace {

std::string InputName(uint32_t i) {
  EmuInputInfo info{};
  if (EmuDrvGetInputInfo(&info, static_cast<int>(i)) != 0 || !info.szName) return "";
  return info.szName;
}

MapInputsRow Row(uint32_t record) {
  MapInputsRow row;
  row.nRecord = record;
  return row;
}

}  // namespace

uint32_t MapInputsRowCount() { return pBindRecords ? nBindInputs + nBindMacros : 0; }

bool MapInputsIsMacroRow(uint32_t record) {
  return pBindRecords && record >= nBindInputs && record < MapInputsRowCount() &&
         (pBindRecords[record].nKind & 0xF0) == BindMacro;
}

int DlgMapInputsRefresh() {
  MapInputsDialog& d = MapInputsDlg;
  if (!d.bOpen || !d.bHaveCache || !pBindRecords) return 1;
  // The cache has the size nBindInputs had on opening, so the smaller of the two bounds the loop.
  const uint32_t n = std::min<uint32_t>(nBindInputs, static_cast<uint32_t>(d.cache.size()));
  for (uint32_t i = 0; i < n && i < d.rows.size(); ++i) {
    const BindRecord& r = pBindRecords[i];
    // While paused, or when the input has no live byte, the record's own value is shown.
    const uint8_t shown = (bPaused || !r.pVal) ? r.nValue : *r.pVal;
    if (d.bCacheValid && d.cache[i] == r.nValue) continue;
    d.cache[i] = shown;
    char text[16];
    if (r.nType != EmuInputDigital) {
      std::snprintf(text, sizeof text, "0x%.2X", shown);
    } else if (shown == 0) {
      text[0] = '\0';
    } else if (shown == 1) {
      std::snprintf(text, sizeof text, "ON");
    } else {
      std::snprintf(text, sizeof text, "%d", shown);
    }
    d.rows[i].szState = text;
  }
  d.bCacheValid = true;
  return 0;
}

int DlgMapInputsList(int bRebuild) {
  MapInputsDialog& d = MapInputsDlg;
  if (!d.bOpen) return 1;
  if (bRebuild) {
    // Without bRebuild the rows stay, and with them the selection.
    d.rows.clear();
    for (uint32_t i = 0; i < nBindInputs && pBindRecords; ++i) d.rows.push_back(Row(i));
    for (uint32_t m = 0; m < nBindMacros && pBindRecords; ++m) {
      // Macro records of other kinds get no row, so past the inputs a row's position need not
      // match its nRecord.
      if (MapInputsIsMacroRow(nBindInputs + m)) d.rows.push_back(Row(nBindInputs + m));
    }
  }
  for (MapInputsRow& row : d.rows) {
    row.szInput = row.nRecord < nBindInputs ? InputName(row.nRecord) : pBindRecords[row.nRecord].szName;
  }
  d.bCacheValid = false;
  return DlgMapInputsMappings();
}

int DlgMapInputsMappings() {
  MapInputsDialog& d = MapInputsDlg;
  if (!d.bOpen || !pBindRecords) return 1;
  for (MapInputsRow& row : d.rows) {
    if (row.nRecord >= MapInputsRowCount()) continue;
    const BindRecord& r = pBindRecords[row.nRecord];
    row.szMapped = row.nRecord < nBindInputs ? BindDialogText(r) : BindDialogMacroText(r);
  }
  return 0;
}
