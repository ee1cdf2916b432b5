/*
 * Runs a modal file picker whose whole state is one static struct, so there is a single picker at
 * a time. FilePickerOpen resets it and lists the first folder; FilePickerDraw shows it frame by
 * frame and hands input to the Enter, Choose, Answer and Cancel functions, which change the state
 * without any drawing. Closing records a result that the draw reports once, while FilePickerDialog
 * runs frames until the picker closes and reads that result itself.
 */
#include "interface/ui/file_picker.h"

#include <fnmatch.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "interface/shell/app_paths.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_imgui.h"

namespace {

namespace fs = std::filesystem;

struct Picker {
  bool open = false;
  // The popup still has to be opened; ImGui allows that only inside a frame, so the first draw
  // does it.
  bool pending = false;
  bool asking = false;
  // The question's popup has been opened, so it is not opened again on each frame.
  bool askShown = false;
  bool reported = false;  // the draw has told its caller how the picker closed
  int result = FilePickerBusy;
  AppFileRequest request{};
  std::string title;
  std::string pattern;
  std::string dir;
  std::string name;
  // Also filled while the overwrite question shows, so a path here counts as chosen only when
  // result is FilePickerChosen.
  std::string choice;
  std::vector<std::string> folders, files;
  char field[AppFileNameLen] = {};
} picker;

// Lists a folder into the picker, using picker.pattern, which must be set before. A folder that
// cannot be read gives empty lists, not an exception.
void Show(const fs::path& dir) {
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(dir, ec);
  if (ec) canon = dir;
  picker.dir = canon.string();
  picker.folders.clear();
  picker.files.clear();
  for (fs::directory_iterator it(canon, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Kept apart from ec, so that one entry whose type cannot be read, such as a broken link, does
    // not end the loop. Links to folders count as folders.
    std::error_code kind;
    const std::string leaf = it->path().filename().string();
    if (it->is_directory(kind)) {
      picker.folders.push_back(leaf);
    } else if (fnmatch(picker.pattern.c_str(), leaf.c_str(), FNM_CASEFOLD) == 0) {
      picker.files.push_back(leaf);
    }
  }
  std::sort(picker.folders.begin(), picker.folders.end());
  std::sort(picker.files.begin(), picker.files.end());
}

void Close(int result) {
  picker.result = result;
  picker.open = false;
  picker.asking = false;
}

void Choose(const std::string& path) {
  picker.choice = path;
  Close(FilePickerChosen);
}

void DrawFrame() {
  if (FilePickerIsOpen()) FilePickerDraw();
}

}  // namespace

// Assigning a new Picker also clears the result and the reported flag of the last run. An initial
// text of "*.txt" becomes the pattern and leaves the name empty; "demo.txt" fills the name and
// keeps the request's pattern.
void FilePickerOpen(const AppFileRequest& request, const std::string& initial) {
  picker = Picker{};
  picker.request = request;
  picker.title = request.title ? request.title : (request.save ? "Save As" : "Open");
  picker.pattern = request.pattern && *request.pattern ? request.pattern : "*";
  if (initial.find('*') != std::string::npos) {
    picker.pattern = initial;
  } else {
    picker.name = initial;
  }
  std::error_code ec;
  fs::path dir = AppHomePath(request.folder ? request.folder : "");
  // Falls back from the request's folder to the data folder, and then to the root.
  if (!fs::is_directory(dir, ec)) dir = AppHomeFolder();
  if (!fs::is_directory(dir, ec)) dir = "/";
  Show(dir);
  picker.open = true;
  picker.pending = true;
}

bool FilePickerIsOpen() { return picker.open; }
const std::string& FilePickerCurrent() { return picker.dir; }
const std::vector<std::string>& FilePickerFolders() { return picker.folders; }
const std::vector<std::string>& FilePickerFiles() { return picker.files; }
const std::string& FilePickerName() { return picker.name; }
const std::string& FilePickerChoice() { return picker.choice; }
bool FilePickerAsking() { return picker.asking; }

void FilePickerSetName(const std::string& name) { picker.name = name; }

int FilePickerEnter(const std::string& name) {
  const fs::path here(picker.dir);
  if (name == "..") {
    // The parent of "/" is "/" itself, so going up from the root stays there.
    Show(here.has_parent_path() ? here.parent_path() : here);
    return 0;
  }
  // Only names from the current listing are accepted, so a path such as "a/b" is refused here;
  // paths go through the name field.
  if (std::find(picker.folders.begin(), picker.folders.end(), name) == picker.folders.end()) return 1;
  Show(here / name);
  return 0;
}

// Builds the full path from the name field. With the folder "/data", the name "demo" and the
// extension "sav" it gives "/data/demo.sav"; "demo.v1" already has a dot and gets no extension. An
// absolute name ignores the shown folder.
int FilePickerChoose() {
  if (!picker.open || picker.name.empty()) return 1;
  fs::path path(picker.name);
  if (path.is_relative()) path = fs::path(picker.dir) / path;
  std::string text = path.string();
  const std::string leaf = path.filename().string();
  if (picker.request.ext && *picker.request.ext && leaf.find('.') == std::string::npos) {
    text += std::string(".") + picker.request.ext;
  }
  std::error_code ec;
  if (fs::is_directory(text, ec)) {
    // A name that is a folder, ".." included, moves the picker there instead of closing it.
    Show(text);
    picker.name.clear();
    return 1;
  }
  const bool exists = fs::exists(text, ec);
  if (!picker.request.save && !exists) return 1;
  if (picker.request.save && picker.request.overwritePrompt && exists) {
    // The path is stored for the answer, so a later Yes uses the path that was asked about.
    picker.choice = text;
    picker.asking = true;
    return 1;
  }
  Choose(text);
  return 0;
}

// Yes closes the picker with the stored path; No only ends the question and leaves the picker open
// for another name.
void FilePickerAnswer(bool replace) {
  if (!picker.asking) return;
  picker.asking = false;
  if (replace) Choose(picker.choice);
}

void FilePickerCancel() {
  if (picker.open) Close(FilePickerCancelled);
}

namespace {

// How the picker closed, told once; the result itself stays for the dialog
// that waits on it.
int Report() {
  if (picker.reported) return FilePickerBusy;
  picker.reported = true;
  return picker.result;
}

}  // namespace

int FilePickerDraw() {
  if (!picker.open) return Report();
  if (picker.pending) {
    ImGui::OpenPopup(picker.title.c_str());
    picker.pending = false;
  }
  ImGui::SetNextWindowSize(ImVec2(480.0f, 360.0f), ImGuiCond_Appearing);
  if (!ImGui::BeginPopupModal(picker.title.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings)) {
    return FilePickerBusy;
  }
  // As a file dialog opens, the name field has the keyboard with its text
  // selected, so a name typed at once replaces it and Return takes it.
  const bool appearing = ImGui::IsWindowAppearing();
  ImGui::TextUnformatted(picker.dir.c_str());
  // Entering a folder waits until the lists are drawn: it refills the vectors that the loops below
  // walk, which would break their iterators.
  std::string enter;
  bool chooseNow = false;
  // Leaves room under the list for three rows: name, file type and buttons.
  const float below = ImGui::GetFrameHeightWithSpacing() * 3.0f;
  if (ImGui::BeginChild("files", ImVec2(0.0f, -below), true)) {
    if (ImGui::Selectable("[..]", false, ImGuiSelectableFlags_AllowDoubleClick) && ImGui::IsMouseDoubleClicked(0)) {
      enter = "..";
    }
    for (const std::string& f : picker.folders) {
      const std::string label = "[" + f + "]";
      if (ImGui::Selectable(label.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick) &&
          ImGui::IsMouseDoubleClicked(0)) {
        enter = f;
      }
    }
    for (const std::string& f : picker.files) {
      if (ImGui::Selectable(f.c_str(), picker.name == f, ImGuiSelectableFlags_AllowDoubleClick)) {
        picker.name = f;
        if (ImGui::IsMouseDoubleClicked(0)) chooseNow = true;
      }
    }
  }
  ImGui::EndChild();
  if (!enter.empty()) FilePickerEnter(enter);

  // The field is refilled from the name on every frame, so a click in the list shows up in it, and
  // the edited text is taken back below. Both pass through the fixed buffer, which bounds the
  // name's length.
  std::snprintf(picker.field, sizeof(picker.field), "%s", picker.name.c_str());
  ImGui::TextUnformatted("File name:");
  ImGui::SameLine();
  if (appearing) ImGui::SetKeyboardFocusHere();
  if (ImGui::InputText("##name", picker.field, sizeof(picker.field),
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll)) {
    chooseNow = true;
  }
  picker.name = picker.field;
  ImGui::Text("Files of type: %s", picker.request.filter ? picker.request.filter : "");
  if (ImGui::Button(picker.request.save ? "Save" : "Open") || chooseNow) FilePickerChoose();
  ImGui::SameLine();
  // While the question shows, Escape belongs to it and must not cancel the whole picker.
  if (ImGui::Button("Cancel") || (!picker.asking && UiImGuiEscapeCancels())) FilePickerCancel();

  if (picker.asking && !picker.askShown) {
    ImGui::OpenPopup("Confirm Save As");
    picker.askShown = true;
  }
  if (ImGui::BeginPopupModal("Confirm Save As", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::Text("%s already exists.\nDo you want to replace it?", fs::path(picker.choice).filename().c_str());
    if (ImGui::Button("Yes")) FilePickerAnswer(true);
    ImGui::SameLine();
    if (ImGui::Button("No") || UiImGuiEscapeCancels()) FilePickerAnswer(false);
    if (!picker.asking) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  // Lets a later question open its popup again after this one was answered.
  if (!picker.asking) picker.askShown = false;
  // ImGui closes the popup being drawn, so this has to come before EndPopup.
  if (!picker.open) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  return picker.open ? FilePickerBusy : Report();
}

// Blocks until the picker closes, drawing it through pUiRunFrame. Without that hook, or when it
// returns false, the picker is cancelled, which ends the loop.
int FilePickerDialog(const AppFileRequest& request) {
  FilePickerOpen(request, szAppFileName);
  while (picker.open) {
    if (!pUiRunFrame || !pUiRunFrame(DrawFrame)) FilePickerCancel();
  }
  if (picker.result != FilePickerChosen) {
    picker.result = FilePickerBusy;
    return 1;
  }
  // The result is consumed here, so a later FilePickerDraw cannot report this run to another
  // caller.
  picker.result = FilePickerBusy;
  std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", picker.choice.c_str());
  // The path and its final null must fit the buffer; a longer path was cut by snprintf and counts
  // as a failure.
  return picker.choice.size() < AppFileNameLen ? 0 : 1;
}
