// The modal dialogs of the window: drawn once per interface frame by the
// window, which runs no emulated frame while any of them is open.
#pragma once

// Draws whichever dialogs are open (the modeless tool windows, cheat and
// DIP-switch dialogs, then the modal one); call between ImGui::NewFrame and
// ImGui::Render.
void UiDrawDialogs();
// True while a modal dialog is open: the window then runs no frames.
bool UiModalOpen();

// True while a tool dialog that pauses the game is open ("Map Game Inputs",
// the cheat and DIP-switch dialogs, "Shots Factory"): the pause is theirs,
// and a focus change leaves it alone.
bool UiDialogHoldsPause();
