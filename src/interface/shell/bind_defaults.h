// Default bindings: every input still undefined after the per-game file gets
// the key, button or axis of its player's chosen device, found by its
// configuration name ("p1 up", "p2 fire 3"...).
#pragma once

#include "interface/shell/bind.h"

int BindApplyDefaults();
int BindDefaultInput(BindRecord& r, const char* name);
void BindDefaultForDevice(int player, int device, int mode, BindRecord& r, const char* name);
int BindDefaultSystemKeys(BindRecord& r, const char* name, int player);
int BindDefaultDigital(BindRecord& r, const char* name, int player, int joystick);
int BindDefaultKeySlider(BindRecord& r, const char* name, int player, int mode);
int BindDefaultJoyAnalog(BindRecord& r, const char* name, int player, int joystick, int mode);
int BindDefaultArcadeLayout(BindRecord& r, const char* name, int player, int flags, int mode);
