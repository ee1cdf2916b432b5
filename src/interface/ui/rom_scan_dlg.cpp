#include "interface/ui/rom_scan_dlg.h"

#include <imgui.h>

#include "core/emu.h"
#include "interface/shell/rom_scan.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_imgui.h"

namespace {

constexpr const char* kTitle = "Analyzing Romsets...";
bool bScanDlgOpen = false;
bool bScanDlgPending = false;  // the popup still has to be opened
bool bScanDlgCancelling = false;  // Cancel was pressed: the dialog closes once the worker has stopped
uint32_t nScanDlgTotal = 0;

void Close() {
  RomScanFinish();
  bScanDlgOpen = false;
  bScanDlgPending = false;
  bScanDlgCancelling = false;
}

}  // namespace

int RomScanDlgOpen() {
  if (bScanDlgOpen) return 1;
  nScanDlgTotal = nEmuDriverCount;
  if (RomScanStart() != 0) return 1;
  bScanDlgOpen = true;
  bScanDlgPending = true;
  bScanDlgCancelling = false;
  return 0;
}

bool RomScanDlgIsOpen() { return bScanDlgOpen; }

float RomScanDlgFraction() {
  if (nScanDlgTotal == 0) return 1.0f;
  return static_cast<float>(RomScanProgress()) / static_cast<float>(nScanDlgTotal);
}

void RomScanDlgCancel() {
  if (!bScanDlgOpen) return;
  RomScanCancel();
  Close();
}

void RomScanDlgDraw() {
  if (!bScanDlgOpen) return;
  if (bScanDlgPending) {
    ImGui::OpenPopup(kTitle);
    bScanDlgPending = false;
  }
  const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
  ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    // Not on screen (closed from outside): the scan still ends when its worker does.
    if (RomScanWorkerDone()) Close();
    return;
  }
  ImGui::ProgressBar(RomScanDlgFraction(), ImVec2(300.0f, 0.0f));
  // The worker stops between two archives: a slow folder may keep it a
  // while, and the window keeps answering meanwhile.
  ImGui::BeginDisabled(bScanDlgCancelling);
  if (ImGui::Button("Cancel") || (!bScanDlgCancelling && UiImGuiEscapeCancels())) {
    RomScanCancel();
    bScanDlgCancelling = true;
  }
  ImGui::EndDisabled();
  if (RomScanWorkerDone()) {
    Close();
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

int RomScanDlgRun() {
  if (RomScanDlgOpen() != 0) return 1;
  while (bScanDlgOpen) {
    if (!pUiRunFrame) {
      // No window to show the dialog in: the scan runs to its end.
      Close();
      break;
    }
    if (!pUiRunFrame(nullptr)) RomScanDlgCancel();
  }
  return 1;
}

int (*pUiScanDialog)() = RomScanDlgRun;

int UiRunScanDialog() { return pUiScanDialog(); }
