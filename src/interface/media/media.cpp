#include "interface/media/media.h"

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/inp_layer.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"

const MediaDeviceHooks MediaSdlDevices{InpOpen, InpClose, AudOpen, AudClose};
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
  // The core gets its rate and frame length whether a device plays the sound
  // or not, so that the machine runs the same either way (replays and netplay
  // stay in step); without a device only the output is dropped.
  pEmuSoundOut = nullptr;
  nEmuSoundRate = AudCoreSampleRate();
  nEmuSoundLen = AudSegmentSamples(nEmuSoundRate, nPaceFrameRate);
  return 0;
}

int MediaStop(int window) {
  pEmuSoundOut = nullptr;
  // Nothing is mixed while the layer is down; a running game keeps its sound
  // rate, since its chips may read it at any time and a rate of 0 would
  // change how the machine runs.
  if (!bGameLoaded) nEmuSoundRate = 0;
  MediaDestroyToolDialogs();
  VidShutdown();
  Call(&MediaDeviceHooks::pAudClose);
  MediaBindDeviceExit();
  Call(&MediaDeviceHooks::pInpClose);
  if (window) MediaScrnDestroy();
  return 0;
}
