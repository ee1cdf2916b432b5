/*
 * Edits copies of the ROM folders in a modal popup. Opening copies the settings into
 * szPathsFields, the text boxes and the folder picker change only those copies, and OK hands them
 * to RomPathsApply while Cancel drops them. Both ways out go through Close, which starts the
 * availability scan if one is needed.
 */
#include "interface/ui/rom_paths_dlg.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "interface/shell/app_config.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/rom_scan.h"
#include "interface/ui/folder_picker.h"
#include "interface/ui/rom_scan_dlg.h"
#include "interface/ui/ui_imgui.h"

namespace {

constexpr const char* kTitle = "Edit ROM paths";

bool bPathsDlgOpen = false;
bool bPathsDlgPending = false;
int nPathsBrowsing = -1;  // the field the folder picker fills
char szPathsFields[AppRomPathCount][RomPathsFieldLen];

void Close() {
  bPathsDlgOpen = false;
  bPathsDlgPending = false;
  nPathsBrowsing = -1;
  if (RomPathsRescanNeeded()) RomScanDlgOpen();
}

// Puts the picked folder into the field that asked for it, ending in a separator: "/roms" becomes
// "/roms/". An empty choice leaves the field alone, and a path too long for the field is cut.
void TakeChoice() {
  std::string path = FolderPickerChoice();
  if (nPathsBrowsing < 0 || path.empty()) return;
  if (path.back() != '/' && path.back() != '\\') path += '/';
  std::snprintf(szPathsFields[nPathsBrowsing], RomPathsFieldLen, "%s", path.c_str());
}

}  // namespace

void RomPathsDlgOpen() {
  bRomPathsChanged = 0;
  // The copy below takes RomPathsFieldLen bytes from each setting, so the two lengths must agree.
  static_assert(RomPathsFieldLen == AppRomPathLen);
  for (int n = 0; n < AppRomPathCount; ++n) {
    std::memcpy(szPathsFields[n], szAppRomPaths[n], RomPathsFieldLen);
    szPathsFields[n][RomPathsFieldLen - 1] = '\0';
  }
  nPathsBrowsing = -1;
  bPathsDlgOpen = true;
  bPathsDlgPending = true;
}

bool RomPathsDlgIsOpen() { return bPathsDlgOpen; }

char* RomPathsDlgField(int n) { return (n >= 0 && n < AppRomPathCount) ? szPathsFields[n] : nullptr; }

void RomPathsDlgBrowse(int n) {
  if (!bPathsDlgOpen || n < 0 || n >= AppRomPathCount) return;
  nPathsBrowsing = n;
  // The picker starts at the field's folder, or at the home folder when the field is empty.
  FolderPickerOpen(szPathsFields[n][0] ? AppHomePath(szPathsFields[n]) : AppHomeFolder());
}

void RomPathsDlgOk() {
  if (!bPathsDlgOpen) return;
  const char* fields[AppRomPathCount];
  for (int n = 0; n < AppRomPathCount; ++n) fields[n] = szPathsFields[n];
  // Must come before Close, which asks whether the folders now call for a rescan.
  RomPathsApply(fields);
  Close();
}

void RomPathsDlgCancel() {
  // Also covers Escape arriving in the frame in which OK has already closed the dialog.
  if (!bPathsDlgOpen) return;
  bRomPathsChanged = 0;
  Close();
}

void RomPathsDlgDraw() {
  if (!bPathsDlgOpen) return;
  if (bPathsDlgPending) {
    ImGui::OpenPopup(kTitle);
    bPathsDlgPending = false;
  }
  const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
  ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    return;
  }
  for (int n = 0; n < AppRomPathCount; ++n) {
    // The rows share their labels, so the row number keeps their ImGui IDs apart.
    ImGui::PushID(n);
    ImGui::Text("Path #%d:", n + 1);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(320.0f);
    ImGui::InputText("##path", szPathsFields[n], RomPathsFieldLen);
    ImGui::SameLine();
    if (ImGui::Button("Browse...")) RomPathsDlgBrowse(n);
    ImGui::PopID();
  }
  if (nPathsBrowsing >= 0 || FolderPickerIsOpen()) {
    const int result = FolderPickerDraw();
    // The choice is taken before nPathsBrowsing is reset, as it names the field to fill.
    if (result == FolderPickerChosen) TakeChoice();
    if (result != FolderPickerBusy) nPathsBrowsing = -1;
  }
  if (ImGui::Button("OK")) RomPathsDlgOk();
  ImGui::SameLine();
  if (ImGui::Button("Cancel") || UiImGuiEscapeCancels()) RomPathsDlgCancel();
  if (!bPathsDlgOpen) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}
