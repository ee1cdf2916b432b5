#include "interface/ui/ui_texture.h"

ImTextureID (*pUiTextureCreate)(const uint8_t* rgb, int width, int height) = nullptr;
void (*pUiTextureFree)(ImTextureID texture) = nullptr;

void UiFreeImage(ImTextureID* texture) {
  if (*texture && pUiTextureFree) pUiTextureFree(*texture);
  *texture = nullptr;
}

void UiDrawImage(const uint8_t* rgb, int width, int height, ImTextureID* texture, bool* dirty) {
  const ImVec2 size(static_cast<float>(width), static_cast<float>(height));
  if (pUiTextureCreate) {
    if (*dirty || !*texture) {
      UiFreeImage(texture);
      *texture = pUiTextureCreate(rgb, width, height);
      *dirty = false;
    }
    if (*texture) {
      ImGui::Image(*texture, size);
      return;
    }
  }
  // Two-by-two blocks, each the colour of its top-left pixel.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      const uint8_t* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
      const ImVec2 a(at.x + static_cast<float>(x), at.y + static_cast<float>(y));
      list->AddRectFilled(a, ImVec2(a.x + 2.0f, a.y + 2.0f), IM_COL32(p[0], p[1], p[2], 255));
    }
  }
  ImGui::Dummy(size);
}

std::string UiText(const char* s) {
  std::string out;
  for (; s && *s; ++s) {
    const auto c = static_cast<unsigned char>(*s);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void UiTextToLatin1(const char* s, char* out, size_t size) {
  size_t n = 0;
  while (s && *s && n + 1 < size) {
    const auto c = static_cast<unsigned char>(*s);
    unsigned code = c;
    int extra = 0;
    if (c >= 0xF0) code = c & 0x07, extra = 3;
    else if (c >= 0xE0) code = c & 0x0F, extra = 2;
    else if (c >= 0xC0) code = c & 0x1F, extra = 1;
    ++s;
    for (; extra > 0 && (static_cast<unsigned char>(*s) & 0xC0) == 0x80; --extra, ++s) {
      code = code << 6 | (static_cast<unsigned char>(*s) & 0x3F);
    }
    out[n++] = static_cast<char>(code <= 0xFF ? code : '?');
  }
  if (size) out[n] = '\0';
}
