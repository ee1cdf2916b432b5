/*
 * Edits the chat text in the overlay's own buffer, szVidChatEditText, as SDL events arrive.
 * Opening empties the buffer and starts SDL text input, closing stops it, and events are taken
 * only in between. Changes to the text raise bVidChatEditChanged.
 */
#include "interface/ui/chat_line.h"

#include <cstring>

#include "interface/media/latin1_text.h"
#include "interface/media/vid_overlay.h"
#include "interface/shell/app_host.h"

namespace {

bool open = false;

void Changed() { bVidChatEditChanged = 1; }

// Appends one character; false when the line is full.
bool Append(unsigned char c) {
  const std::size_t n = std::strlen(szVidChatEditText);
  // At most 60 characters are kept: the last one goes to index 59 and its NUL to index 60.
  if (n >= static_cast<std::size_t>(ChatLineLimit)) return false;
  szVidChatEditText[n] = static_cast<char>(c);
  szVidChatEditText[n + 1] = '\0';
  return true;
}

// UTF-8 text to the line's single-byte characters (others are dropped).
void AddText(const char* s) {
  while (*s) {
    const uint32_t cp = Utf8Next(s);
    // Latin-1 code points fit one byte, so U+00E9 is stored as E9 while U+20AC is skipped.
    if (cp < 0x20 || cp > 0xFF) continue;
    if (!Append(static_cast<unsigned char>(cp))) {
      AppVidStatusShow("Too much text", 0xFF3F3F, 0, 5);
      break;
    }
    Changed();
  }
}

}  // namespace

int ScrnChatOpen() {
  if (open) ScrnChatClose();
  open = true;
  bVidChatEditOpen = 1;
  szVidChatEditText[0] = '\0';
  Changed();
  SDL_StartTextInput();
  return 0;
}

int ScrnChatClose() {
  bVidChatEditOpen = 0;
  if (open) SDL_StopTextInput();
  open = false;
  return 0;
}

bool ScrnChatIsOpen() { return open; }

const char* ScrnChatText() { return szVidChatEditText; }

bool ScrnChatEvent(const SDL_Event& e) {
  if (!open) return false;
  if (e.type == SDL_TEXTINPUT) {
    AddText(e.text.text);
    return true;
  }
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
    const std::size_t n = std::strlen(szVidChatEditText);
    // One byte is one character here, so cutting the last byte cannot split a character.
    if (n > 0) szVidChatEditText[n - 1] = '\0', Changed();
    return true;
  }
  return false;
}

void ScrnChatSelection(int* start, int* end) {
  const int n = static_cast<int>(std::strlen(szVidChatEditText));
  if (start) *start = n;
  if (end) *end = n;
}
