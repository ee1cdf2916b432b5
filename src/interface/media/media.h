// Bringing the media layer up and down in one call each: the main window, the
// input devices and the audio output (and on the way down the video output),
// with the core's sound parameters.
#pragma once

#include <cstdint>

// The media layer's devices, opened and closed by MediaStart and MediaStop.
// The program installs MediaSdlDevices (the SDL input and audio modules) at
// start-up, tests their own; a missing call leaves that device closed.
struct MediaDeviceHooks {
  int (*pInpOpen)();
  int (*pInpClose)();
  int (*pAudOpen)();  // sets bAudReady and nAudSegSamples from nPaceFrameRate
  int (*pAudClose)();
};

extern const MediaDeviceHooks MediaSdlDevices;
extern const MediaDeviceHooks* pMediaDeviceHooks;

extern uint8_t bAudReady;
extern int nAudSampleRate;
extern int nAudSegSamples;
extern int nPaceFrameRate;

// 0, or 1 when the main window cannot be created ("ScrnInit Failed"). The
// core's sound rate and frame length are set whether audio opened or not.
int MediaStart();
// Always 0. With window non-zero the main window goes too.
int MediaStop(int window);
