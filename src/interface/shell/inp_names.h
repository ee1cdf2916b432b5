// Input codes and bindings in words, as the input dialogs show them.
#pragma once

#include "interface/shell/bind.h"

// The name of a code, in a buffer that the next call overwrites.
const char* BindCodeName(int code);
// The "Mapped to" text of an input record and of a macro slot.
const char* BindDialogText(const BindRecord& r);
const char* BindDialogMacroText(const BindRecord& r);
