/*
 * Holds the window's frame runner and a pending redraw request, which is cleared by taking it.
 */
#include "interface/ui/ui_frame.h"

#include <utility>

namespace {

bool redrawPausedDue = false;

}  // namespace

bool (*pUiRunFrame)(void (*draw)()) = nullptr;

bool UiRunDialogFrame() { return pUiRunFrame && pUiRunFrame(nullptr); }

void UiRedrawPaused() { redrawPausedDue = true; }

bool UiTakeRedrawPaused() { return std::exchange(redrawPausedDue, false); }
