#include "interface/media/media.h"

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"

const MediaDeviceHooks* pMediaDeviceHooks = nullptr;

uint8_t bAudReady = 0;
int nAudSampleRate = 22050;
int nAudSegSamples = 0;
int nPaceFrameRate = 6000;

namespace {

int Call(int (*MediaDeviceHooks::*op)()) {
  if (!pMediaDeviceHooks || !(pMediaDeviceHooks->*op)) return 1;
  return (pMediaDeviceHooks->*op)();
}

}  // namespace

int MediaStart() {
  if (MediaScrnInit() != 0) {
    MediaAlert("ScrnInit Failed", 0);
    return 1;
  }
  MediaShowWindow(hMainWindow, nStartShowCmd);
  nStartShowCmd = ShowCmdNormal;
  Call(&MediaDeviceHooks::pInpOpen);
  MediaBindDeviceInit();
  nPaceFrameRate = nEmuFrameRate;
  Call(&MediaDeviceHooks::pAudOpen);
  nEmuSoundRate = 0;
  pEmuSoundOut = nullptr;
  if (bAudReady) {
    nEmuSoundRate = nAudSampleRate;
    nEmuSoundLen = nAudSegSamples;
  }
  return 0;
}

int MediaStop(int window) {
  pEmuSoundOut = nullptr;
  nEmuSoundRate = 0;
  MediaDestroyToolDialogs();
  VidShutdown();
  Call(&MediaDeviceHooks::pAudClose);
  MediaBindDeviceExit();
  Call(&MediaDeviceHooks::pInpClose);
  if (window) MediaScrnDestroy();
  return 0;
}
