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

// The program's texts keep their single-byte characters (Latin-1); ImGui
// shows UTF-8. The edit fields convert back when their text is taken.
std::string UiText(const char* latin1);
inline std::string UiText(const std::string& latin1) { return UiText(latin1.c_str()); }
// A UTF-8 text back to single bytes (characters beyond 0xFF become "?"),
// cut to size - 1 bytes and the NUL.
void UiTextToLatin1(const char* utf8, char* out, size_t size);
