/*
 * Shows the game selection as a tree of sets with a side panel of preview, names and filters, and
 * returns the accepted driver. All state is in sel: Fill rebuilds the items and their display
 * order from the current filter, Select loads the panel for one item, and End stores the result
 * and closes. The ROM folder and scan dialogs are drawn inside this popup, and the list is
 * refilled once they have closed. DlgSelectGame runs frames until the dialog has ended.
 */
#include "interface/ui/gamesel_dlg.h"

#include <imgui.h>

#include "core/emu.h"
#include "interface/shell/app_config.h"
#include "interface/shell/rom_scan.h"
#include "interface/ui/rom_paths_dlg.h"
#include "interface/ui/rom_scan_dlg.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_imgui.h"
#include "interface/ui/ui_texture.h"

namespace {

struct GameSelState {
  bool bOpen = false;
  bool bPending = false;     // the popup still has to be opened
  bool bRefill = false;      // refill once the folder and scan dialogs closed
  // The next tree drawing forces each parent open or closed as its item says; after that the
  // user's own clicks hold.
  bool bSetOpenState = false;
  // The accepted driver, or -1 when cancelled.
  int nResult = -1;
  std::vector<GameSelItem> items;
  // Indices into items in drawing order, with the clones of a set right after it.
  std::vector<int> order;
  int nSelected = -1;        // item index
  GameSelInfo info;
  bool bHavePreview = false;
  PreviewImage preview;
  ImTextureID texture = nullptr;
  // The texture no longer matches the preview and has to be uploaded again at the next draw.
  bool bTextureDirty = true;
  bool bScrollToSelected = false;
};
GameSelState sel;

// The scan of "Rescan Roms" and of the ROM folders runs behind its own
// dialog, drawn inside this one.
int OpenScanDialog() {
  RomScanDlgOpen();
  return 1;
}

// Clears the selection and everything shown for it. It has to go with each rebuild of items, as
// nSelected is an index into them.
void ResetPanel() {
  sel.nSelected = -1;
  sel.info = GameSelInfo{};
  sel.bHavePreview = false;
  sel.bTextureDirty = true;
}

// Every filter change and rescan ends up here, so the selection is lost each time.
void Fill() {
  ResetPanel();
  sel.items = GameSelBuildTree(GameSelCurrentFilter());
  sel.order = GameSelDisplayOrder(sel.items, true);
  sel.bSetOpenState = true;
}

// An index out of range leaves the present selection alone. Otherwise the text panel and the
// preview are loaded at once, and the texture follows at the next draw.
void Select(int item) {
  if (item < 0 || item >= static_cast<int>(sel.items.size())) return;
  sel.nSelected = item;
  const uint32_t d = sel.items[item].nDriver;
  sel.info = GameSelGetInfo(d);
  sel.bHavePreview = PreviewLoadForDriver(d, &sel.preview);
  sel.bTextureDirty = true;
}

void SelectAndShow(int item) {
  Select(item);
  // Stays set until the tree draws the selected row and scrolls to it.
  sel.bScrollToSelected = true;
  // A clone shows under its parent, which opens for it.
  if (item >= 0 && item < static_cast<int>(sel.items.size()) && sel.items[item].nParent >= 0) {
    sel.items[sel.items[item].nParent].bExpanded = true;
    sel.bSetOpenState = true;
  }
}

// Closes the dialog and frees its texture and lists. The result is kept, since DlgSelectGame reads
// it after the close.
void End(int result) {
  sel.nResult = result;
  sel.bOpen = false;
  UiFreeImage(&sel.texture);
  sel.items.clear();
  sel.order.clear();
}

bool SubDialogsOpen() { return RomPathsDlgIsOpen() || RomScanDlgIsOpen(); }

// The label is greyed when there is no value; the values line up at a fixed column.
void Label(const char* label, const std::string& value) {
  if (value.empty()) {
    ImGui::TextDisabled("%s", label);
  } else {
    ImGui::TextUnformatted(label);
  }
  ImGui::SameLine(100.0f);
  ImGui::TextUnformatted(UiText(value).c_str());
}

void DefaultPicture() {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(at, ImVec2(at.x + 160.0f, at.y + 120.0f), IM_COL32(32, 32, 48, 255));
  list->AddText(ImVec2(at.x + 48.0f, at.y + 52.0f), IM_COL32(160, 160, 176, 255), "Zorvane");
  // Drawing into the draw list does not move the layout, so an empty item of the same size
  // reserves the space.
  ImGui::Dummy(ImVec2(160.0f, 120.0f));
}

// The bits mark hidden families, so a box is ticked when its bit is clear. With nLoadMenuShowX at
// 0x02 the 0x02 box is unticked; clicking it flips the bit, the value becomes 0 and the family
// shows.
void Box(const char* text, int32_t bit, bool enabled) {
  bool shown = (nLoadMenuShowX & bit) == 0;
  if (!enabled) ImGui::BeginDisabled();
  if (ImGui::Checkbox(text, &shown)) GameSelDlgToggleFamily(bit);
  if (!enabled) ImGui::EndDisabled();
}

// Sets whose ROMs are not usable: the theme's greyed text (light grey on
// a light theme, as the tree's own colour 0xC0C0C0 was).
ImVec4 Grey() { return ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled); }

// Walks the display order once, with n moving over both parents and clones. Each clone run is
// either drawn or skipped by its parent's pass.
void DrawTree() {
  ImGui::BeginChild("tree", ImVec2(380.0f, 320.0f), true);
  for (size_t n = 0; n < sel.order.size(); ++n) {
    const int i = sel.order[n];
    const GameSelItem& it = sel.items[i];
    if (!it.bTopLevel) continue;
    // A set has clones when the next entry in the order is not top-level. For a parent, two clones
    // and another parent, only the first parent gets an arrow.
    bool hasKids = n + 1 < sel.order.size() && !sel.items[sel.order[n + 1]].bTopLevel;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf pushes no tree level, so TreePop below is reached only by an open set with clones.
    if (!hasKids) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (i == sel.nSelected) flags |= ImGuiTreeNodeFlags_Selected;
    if (hasKids && sel.bSetOpenState) ImGui::SetNextItemOpen(it.bExpanded, ImGuiCond_Always);
    // The selected row keeps the normal text colour even when its set is not usable.
    const bool grey = !it.bUsable && i != sel.nSelected;
    if (grey) ImGui::PushStyleColor(ImGuiCol_Text, Grey());
    // All rows share the label "##set", so the item index is what gives each its own ImGui ID.
    ImGui::PushID(i);
    const bool open = ImGui::TreeNodeEx("##set", flags, "%s", UiText(it.szText).c_str());
    ImGui::PopID();
    if (i == sel.nSelected && sel.bScrollToSelected) ImGui::SetScrollHereY(), sel.bScrollToSelected = false;
    if (grey) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the set and does not select it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(i);
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) GameSelDlgOk();
    // The clones of a closed set are stepped over here, so that the outer loop goes on with the
    // next top-level set.
    if (!hasKids || !open) {
      while (hasKids && n + 1 < sel.order.size() && !sel.items[sel.order[n + 1]].bTopLevel) ++n;
      continue;
    }
    while (n + 1 < sel.order.size() && !sel.items[sel.order[n + 1]].bTopLevel) {
      const int k = sel.order[++n];
      const GameSelItem& kid = sel.items[k];
      ImGuiTreeNodeFlags kf = ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen |
                              ImGuiTreeNodeFlags_SpanAvailWidth;
      if (k == sel.nSelected) kf |= ImGuiTreeNodeFlags_Selected;
      const bool kgrey = !kid.bUsable && k != sel.nSelected;
      if (kgrey) ImGui::PushStyleColor(ImGuiCol_Text, Grey());
      ImGui::PushID(k);
      ImGui::TreeNodeEx("##set", kf, "%s", UiText(kid.szText).c_str());
      ImGui::PopID();
      if (k == sel.nSelected && sel.bScrollToSelected) ImGui::SetScrollHereY(), sel.bScrollToSelected = false;
      if (kgrey) ImGui::PopStyleColor();
      if (ImGui::IsItemClicked()) Select(k);
      if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) GameSelDlgOk();
    }
    ImGui::TreePop();
  }
  // Cleared only after the whole pass, so that every parent got its state.
  sel.bSetOpenState = false;
  ImGui::EndChild();
}

}  // namespace

void GameSelDlgOpen() {
  sel = GameSelState{};
  sel.bOpen = true;
  sel.bPending = true;
  // With no usable set there is nothing to play yet, so the ROM folder dialog opens at once and
  // the list is filled again after it.
  if (GameSelNoneUsable()) {
    RomPathsDlgOpen();
    sel.bRefill = true;
  }
  Fill();
}

bool GameSelDlgIsOpen() { return sel.bOpen; }
int GameSelDlgResult() { return sel.nResult; }
const std::vector<GameSelItem>& GameSelDlgItems() { return sel.items; }
const GameSelInfo& GameSelDlgInfo() { return sel.info; }
const PreviewImage* GameSelDlgPreview() { return sel.bHavePreview ? &sel.preview : nullptr; }

// Finds a driver among the listed items only; one hidden by the filter gives false and leaves the
// selection as it was.
bool GameSelDlgSelectDriver(uint32_t driver) {
  for (size_t i = 0; i < sel.items.size(); ++i) {
    if (sel.items[i].nDriver == driver) {
      SelectAndShow(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void GameSelDlgOk() {
  if (!sel.bOpen || sel.nSelected < 0) return;
  const int d = GameSelAccept(sel.items[sel.nSelected].nDriver);
  // A negative answer means the set was not accepted, and the dialog stays open for another
  // choice.
  if (d >= 0) End(d);
}

void GameSelDlgCancel() {
  if (sel.bOpen) End(-1);
}

void GameSelDlgRomDirs() {
  // Only one of the two inner dialogs may be open at a time.
  if (!sel.bOpen || SubDialogsOpen()) return;
  RomPathsDlgOpen();
  sel.bRefill = true;
}

void GameSelDlgRescan() {
  if (!sel.bOpen || SubDialogsOpen()) return;
  bRomRescan = 1;
  int (*saved)() = pUiScanDialog;
  // RomListInit reaches its scan dialog through this hook. It points to the inner dialog just for
  // this call and is put back afterwards, so other callers keep their own.
  pUiScanDialog = OpenScanDialog;
  RomListInit();
  pUiScanDialog = saved;
  sel.bRefill = true;
  // If no dialog came up, the list is rebuilt right away; otherwise the draw does it when the
  // dialog has closed.
  if (!SubDialogsOpen()) Fill();
}

void GameSelDlgToggleFamily(int32_t bit) {
  nLoadMenuShowX ^= bit;
  Fill();
}

void GameSelDlgToggleAvailableOnly() {
  bAvbOnly = !bAvbOnly;
  Fill();
}

void GameSelDlgToggleAutoExpand() {
  bLoadMenuAutoExpand = !bLoadMenuAutoExpand;
  Fill();
}

void GameSelDlgDraw() {
  if (!sel.bOpen) return;
  // Done before the tree is drawn, so this frame already shows the result of the folder or scan
  // dialog.
  if (sel.bRefill && !SubDialogsOpen()) {
    sel.bRefill = false;
    Fill();
  }
  if (sel.bPending) {
    ImGui::OpenPopup(GameSelTitle);
    sel.bPending = false;
  }
  const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
  // Centred only when it appears, so the user can move it afterwards.
  ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(GameSelTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize |
                                                         ImGuiWindowFlags_NoSavedSettings)) {
    return;
  }
  DrawTree();
  ImGui::SameLine();
  ImGui::BeginGroup();
  // The landscape picture above, the portrait one beside it.
  if (!sel.bHavePreview) {
    DefaultPicture();
  } else {
    if (sel.preview.bVertical) ImGui::Dummy(ImVec2(0.0f, 0.0f));
    UiDrawImage(sel.preview.rgb.data(), sel.preview.nWidth, sel.preview.nHeight, &sel.texture,
                &sel.bTextureDirty);
  }
  ImGui::Spacing();
  Box("Show CPS", 0x02, true);
  Box("Show Sega", 0x04, false);
  Box("Show Toaplan", 0x10, true);
  Box("Show Neo Geo", 0x20, false);
  Box("Show Cave", 0x40, true);
  Box("Show Misc", 0x01, true);
  // ImGui changes these copies; the settings themselves are flipped by the toggle functions, which
  // also refill the list.
  bool avb = bAvbOnly != 0, expand = bLoadMenuAutoExpand != 0;
  if (ImGui::Checkbox("Show Available Only", &avb)) GameSelDlgToggleAvailableOnly();
  if (ImGui::Checkbox("Always show clones", &expand)) GameSelDlgToggleAutoExpand();
  ImGui::EndGroup();
  Label("Rom Name:", sel.info.szRomName);
  Label("Parent Name:", sel.info.szParent);
  Label("System:", sel.info.szSystem);
  Label("Comment:", sel.info.szComment);
  ImGui::Separator();
  if (ImGui::Button("OK")) GameSelDlgOk();
  ImGui::SameLine();
  if (ImGui::Button("Rom Dirs...")) GameSelDlgRomDirs();
  ImGui::SameLine();
  if (ImGui::Button("Rescan Roms")) GameSelDlgRescan();
  ImGui::SameLine();
  if (ImGui::Button("Cancel") || UiImGuiEscapeCancels()) GameSelDlgCancel();
  // The folder and scan dialogs open over this one.
  RomPathsDlgDraw();
  RomScanDlgDraw();
  // Any control above may have ended the dialog, so the popup is closed here, while it is still
  // the current one.
  if (!sel.bOpen) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

// Blocks until a set is accepted or the dialog is cancelled. When UiRunDialogFrame can run no
// frame it cancels, so the loop ends and -1 is returned.
int DlgSelectGame() {
  GameSelDlgOpen();
  while (sel.bOpen) {
    if (!UiRunDialogFrame()) GameSelDlgCancel();
  }
  return sel.nResult;
}
