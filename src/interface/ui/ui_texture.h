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
