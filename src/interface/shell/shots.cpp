/*
 * Holds the game paused while a tool window toggles bits in the layer and sprite masks. Opening
 * records the pause state and the layer mask, box commands flip a mask bit, and closing puts the
 * recorded values back. The masks hold the real state; the boxes are derived from them again after
 * a change.
 */
#include "interface/shell/shots.h"

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"

ShotsFactoryDialog ShotsDlg;
int (*pShotsSaveHook)() = nullptr;
int (*pShotsCreateHook)() = nullptr;

int ShotsBoxBit(int id, bool* sprite) {
  if (sprite) *sprite = false;
  if (id >= 1085 && id <= 1088) return 1 << (id - 1085);
  if (sprite) *sprite = true;
  switch (id) {
    case 1089: return 0x01;
    case 1090: return 0x02;
    // Ids 1091 and 1092 are swapped against the bit order, as in ShotsBoxIds; from 1093 (0x10) to
    // 1096 (0x80) the bits follow the ids again.
    case 1092: return 0x04;
    case 1091: return 0x08;
    default: break;
  }
  if (id >= 1093 && id <= 1096) return 0x10 << (id - 1093);
  if (sprite) *sprite = false;
  return 0;
}

void DlgShotsFactorySetBoxes() {
  for (int i = 0; i < 12; ++i) {
    bool sprite = false;
    const int bit = ShotsBoxBit(ShotsBoxIds[i], &sprite);
    ShotsDlg.boxes[i] = ((sprite ? nEmuSpriteMask : nEmuLayerMask) & bit) != 0;
  }
}

int DlgShotsFactory() {
  ShotsFactoryDialog& d = ShotsDlg;
  if (d.bOpen) return 1;
  d.bOpen = true;
  // Saved before the pause is forced, for both a failed opening and the close.
  d.bWasPaused = bPaused != 0;
  bPaused = 1;
  AppAudClear();
  if (pShotsCreateHook && pShotsCreateHook() != 0) {
    // Not made: nothing stays forced.
    d.bOpen = false;
    bPaused = d.bWasPaused;
    return 1;
  }
  d.nLayerMaskAtOpen = nEmuLayerMask;
  DlgShotsFactorySetBoxes();
  return 0;
}

void DlgShotsFactoryCommand(int id) {
  ShotsFactoryDialog& d = ShotsDlg;
  if (!d.bOpen) return;
  if (id == ShotsDone) {
    DlgShotsFactoryClose();
    return;
  }
  if (id == ShotsCapture) {
    if (bGameLoaded && pShotsSaveHook) pShotsSaveHook();
  } else if (id == ShotsAdvance) {
    AppVidRunFrame();
    AppVidPresent(0);
    return;
  } else {
    bool sprite = false;
    const int bit = ShotsBoxBit(id, &sprite);
    if (bit == 0) return;
    if (sprite) {
      nEmuSpriteMask = static_cast<uint8_t>(nEmuSpriteMask ^ bit);
      AppVidRedrawImage();
      AppVidPresent(0);
    } else {
      AppToggleLayer(bit);
    }
  }
  DlgShotsFactorySetBoxes();
}

void DlgShotsFactoryClose() {
  ShotsFactoryDialog& d = ShotsDlg;
  // A second close would otherwise bring back the layer mask and pause state of an earlier
  // opening.
  if (!d.bOpen) return;
  nEmuSpriteMask = 0xFF;
  nEmuLayerMask = d.nLayerMaskAtOpen;
  d.bOpen = false;
  bPaused = d.bWasPaused;
}
