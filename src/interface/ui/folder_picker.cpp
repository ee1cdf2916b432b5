/*
 * Runs a modal folder picker on file-level state, so only one can be open at a time. Opening lists
 * the start folder, drawing turns double-clicks and buttons into Enter, Choose and Cancel calls,
 * and each move lists the new folder again. The result waits in nPickerResult until a draw returns
 * it and sets it back to busy.
 */
#include "interface/ui/folder_picker.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "interface/shell/app_paths.h"
#include "interface/ui/ui_imgui.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Select Directory:";

bool bPickerOpen = false;
// Set on opening; the next draw then opens the ImGui popup, once.
bool bPickerPending = false;
int nPickerResult = FolderPickerBusy;
std::string szPickerDir;
std::string szPickerChoice;
std::vector<std::string> PickerEntries;

// Replaces the shown path and its sorted subfolders. The path is made absolute and free of ".."
// where possible, else used as given. A folder that cannot be read shows as empty.
void Show(const fs::path& dir) {
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(dir, ec);
  if (ec) canon = dir;
  szPickerDir = canon.string();
  PickerEntries.clear();
  for (fs::directory_iterator it(canon, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    // An entry whose type cannot be read is left out and does not stop the listing.
    std::error_code kind;
    if (it->is_directory(kind)) PickerEntries.push_back(it->path().filename().string());
  }
  std::sort(PickerEntries.begin(), PickerEntries.end());
}

}  // namespace

void FolderPickerOpen(const std::string& start) {
  std::error_code ec;
  fs::path dir = start.empty() ? fs::path(AppHomeFolder()) : fs::path(start);
  // A start that is not a folder falls back to the data folder, then to the root, so the picker
  // does not depend on a valid path.
  if (!fs::is_directory(dir, ec)) dir = AppHomeFolder();
  if (!fs::is_directory(dir, ec)) dir = "/";
  Show(dir);
  szPickerChoice.clear();
  nPickerResult = FolderPickerBusy;
  bPickerOpen = true;
  bPickerPending = true;
}

bool FolderPickerIsOpen() { return bPickerOpen; }

const std::string& FolderPickerCurrent() { return szPickerDir; }
const std::vector<std::string>& FolderPickerEntries() { return PickerEntries; }
const std::string& FolderPickerChoice() { return szPickerChoice; }

int FolderPickerEnter(const std::string& name) {
  const fs::path here(szPickerDir);
  if (name == "..") {
    // At the root the parent is the root again, so the listing stays.
    Show(here.has_parent_path() ? here.parent_path() : here);
    return 0;
  }
  // Accepts only a listed subfolder; a failed move leaves the shown folder unchanged.
  if (std::find(PickerEntries.begin(), PickerEntries.end(), name) == PickerEntries.end()) return 1;
  Show(here / name);
  return 0;
}

// Takes the folder being shown; a single click on a subfolder does not make it the choice.
void FolderPickerChoose() {
  if (!bPickerOpen) return;
  szPickerChoice = szPickerDir;
  nPickerResult = FolderPickerChosen;
  bPickerOpen = false;
}

// The choice stays empty as FolderPickerOpen left it.
void FolderPickerCancel() {
  if (!bPickerOpen) return;
  nPickerResult = FolderPickerCancelled;
  bPickerOpen = false;
}

int FolderPickerDraw() {
  if (!bPickerOpen) {
    // Report a close made through the state functions once.
    const int result = nPickerResult;
    nPickerResult = FolderPickerBusy;
    return result;
  }
  if (bPickerPending) {
    ImGui::OpenPopup(kTitle);
    bPickerPending = false;
  }
  ImGui::SetNextWindowSize(ImVec2(420.0f, 320.0f), ImGuiCond_Appearing);
  if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_NoSavedSettings)) return FolderPickerBusy;
  ImGui::TextUnformatted(szPickerDir.c_str());
  // The move is made after the loop, because it rebuilds PickerEntries while the loop would still
  // be reading it.
  std::string enter;
  if (ImGui::BeginChild("folders", ImVec2(0.0f, -ImGui::GetFrameHeightWithSpacing()), true)) {
    if (ImGui::Selectable("..", false, ImGuiSelectableFlags_AllowDoubleClick) && ImGui::IsMouseDoubleClicked(0)) {
      enter = "..";
    }
    for (const std::string& name : PickerEntries) {
      if (ImGui::Selectable(name.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick) &&
          ImGui::IsMouseDoubleClicked(0)) {
        enter = name;
      }
    }
  }
  ImGui::EndChild();
  if (!enter.empty()) FolderPickerEnter(enter);
  if (ImGui::Button("OK")) FolderPickerChoose();
  ImGui::SameLine();
  if (ImGui::Button("Cancel") || UiImGuiEscapeCancels()) FolderPickerCancel();
  // Must run inside the popup, before EndPopup, whichever control closed the picker.
  if (!bPickerOpen) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  if (bPickerOpen) return FolderPickerBusy;
  // Read and reset together, so the caller gets the close once and the next draw returns busy.
  const int result = nPickerResult;
  nPickerResult = FolderPickerBusy;
  return result;
}
