// Pictures in dialogs: the window's renderer makes a texture of an RGB image
// for ImGui::Image. Without one, dialogs draw the picture at half size in
// filled rectangles.
#pragma once

#include <imgui.h>

#include <cstdint>

extern ImTextureID (*pUiTextureCreate)(const uint8_t* rgb, int width, int height);
extern void (*pUiTextureFree)(ImTextureID texture);

// Draws an RGB image at its size (a texture when the renderer gives one).
// The texture is kept in *texture and made again when *dirty is set.
void UiDrawImage(const uint8_t* rgb, int width, int height, ImTextureID* texture, bool* dirty);
void UiFreeImage(ImTextureID* texture);

#include <string>

#include "interface/media/latin1_text.h"

// The program's texts keep their single-byte characters (Latin-1); ImGui
// shows UTF-8. The edit fields convert back when their text is taken.
inline std::string UiText(const char* latin1) { return Latin1ToUtf8(latin1 ? latin1 : ""); }
inline std::string UiText(const std::string& latin1) { return Latin1ToUtf8(latin1); }
inline void UiTextToLatin1(const char* utf8, char* out, size_t size) { Utf8ToLatin1(utf8, out, size); }

// A text in a table cell or a fixed-width list: shown as it fits, and whole
// in a tooltip while the pointer is over it when the cell cuts it. UiTextCut
// tells, before the item is drawn, whether the space left on the line cuts
// the text; UiTipWhenCut, after it, shows the tooltip.
bool UiTextCut(const std::string& utf8);
void UiTipWhenCut(const std::string& utf8, bool cut);
void UiCellText(const std::string& utf8);
