/*
 * Holds the overlay's state and turns it into text runs and shapes on a VidOsdCanvas. VidOsdInit
 * supplies the canvas and must come before drawing, since VidOsdDraw does nothing without one.
 * Status text is laid out as soon as VidStatusShow is called, whereas VidChatAdd only marks the
 * chat dirty and the next draw lays it out. Each draw then places a source box in the image and
 * replays the stored runs into it. Expiries are compared with nFramesRun, and an expiry of zero
 * means that nothing is shown.
 */
#include "interface/media/vid_overlay.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"

char szVidStatusText[32] = {};
uint32_t nVidStatusColour = VidStatusDefaultColour;
int nVidStatusPriority = 0;
uint32_t nVidStatusExpiry = 0;
// The drawn copy starts at -1, a value no combination of the four icon bits can equal.
int nVidIconBits = 0, nVidIconBitsDrawn = -1;
int nVidOsdDoubled = 0;

VidChatLine VidChatLines[4];
uint32_t nVidChatExpiry = 0;
bool bVidChatDirty = false;
int nVidChatFontHeight = 18, nVidChatShadow = 2, nVidChatWrapRows = 0;

uint8_t bVidChatEditOpen = 0;
uint8_t bVidChatEditChanged = 0;
char szVidChatEditText[64] = {};
int nVidChatEditHeight = 26;

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t EditColour = 0xDFDFFF;
constexpr uint32_t EditCaretColour = 0xFFFFFF;
constexpr uint32_t EditSelColour = 0xFFFFDF;
constexpr uint32_t EditSelShadow = 0x7F1F1F;
constexpr int ChatShowFrames = 300;
constexpr int CaretBlinkFrames = 30;

VidOsdCanvas* pCanvas = nullptr;
std::vector<VidOsdRun> statusRuns, chatRuns, editRuns;
bool bChatLinesCleared = false;
// Selection last seen by DrawChatEdit; -1 matches no real text position, so the first draw after
// ChatEditInit counts as a change and lays the line out.
int nEditSelStart = -1, nEditSelEnd = -1;
bool bEditCaretOn = false;
uint32_t nEditBlink = 0;
int nEditImageWidth = 0;

// Scales coordinates only, so callers apply it to destination rectangles as their last step and
// leave source boxes in canvas units.
VidRect Doubled(VidRect r) {
  if (nVidOsdDoubled & 1) {
    r.left *= 2;
    r.right *= 2;
  }
  if (nVidOsdDoubled & 2) {
    r.top *= 2;
    r.bottom *= 2;
  }
  return r;
}

void Emit(const std::vector<VidOsdRun>& runs) {
  for (const VidOsdRun& r : runs) pCanvas->Text(r.font, r.x, r.y, r.text, r.rgb, r.underline);
}

// A run drawn with its shadow s pixels down and right.
void Shadowed(std::vector<VidOsdRun>& out, VidOsdFont font, int x, int y, int s, std::string text, uint32_t rgb,
              uint32_t shadow = Black, bool underline = false) {
  // The shadow goes in first because Emit draws in order and the text has to cover it. It takes a
  // copy of the string, as the second run moves from it.
  out.push_back({font, x + s, y + s, text, shadow, underline});
  out.push_back({font, x, y, std::move(text), rgb, underline});
}

void DropStatus() {
  nVidStatusExpiry = 0;
  statusRuns.clear();
}

int IconCount() { return std::popcount(static_cast<unsigned>(nVidIconBits)); }

void DrawIcons(const VidRect& image) {
  // Rebuilt on every draw, and left at zero when the status display is off. VidStatusDest reads
  // these bits to move the message clear of the icons, so this has to run before DrawStatus.
  nVidIconBits = 0;
  if (!nVidSDisplayStatus) return;
  if (bPaused) nVidIconBits |= 1;
  if (bNetplay) nVidIconBits |= 2;
  if (nReplayMode == 1) nVidIconBits |= 4;
  if (nReplayMode == 2) nVidIconBits |= 8;
  if (nVidIconBits != nVidIconBitsDrawn) nVidIconBitsDrawn = nVidIconBits;
  if (!nVidIconBits) return;
  VidRect src;
  const VidRect dst = VidIconDest(image, IconCount(), &src);
  pCanvas->Place(src, dst);
  // The icons in bit order, right-aligned at 190 with their shadow 2 px down and right.
  int x = VidStatusWidth - 2 - VidIconSize * IconCount();
  // With two icons x starts at 192 - 2 - 96 = 94, so they occupy 94 to 142 and 142 to 190.
  for (int bit = 0; bit < 4; bit++) {
    if (!(nVidIconBits & (1 << bit))) continue;
    pCanvas->Icon(bit, x + 2, 2, Black);
    pCanvas->Icon(bit, x, 0, VidIconColour);
    x += VidIconSize;
  }
}

void DrawStatus(const VidRect& image) {
  if (!nVidStatusExpiry) return;
  VidRect src;
  const VidRect dst = VidStatusDest(image, &src);
  if (nFramesRun > nVidStatusExpiry) nVidStatusExpiry = 0;  // this draw is the last
  pCanvas->Place(src, dst);
  Emit(statusRuns);
}

void ChatFree() {
  nVidChatExpiry = 0;
  for (VidChatLine& l : VidChatLines) l = VidChatLine{};
  chatRuns.clear();
}

void ChatInit(int sizeClass) {
  if (!bChatLinesCleared) {
    for (VidChatLine& l : VidChatLines) l = VidChatLine{};
    bChatLinesCleared = true;
  } else {
    ChatFree();
  }
  nVidChatFontHeight = VidChatFontHeight(sizeClass);
  nVidChatShadow = nVidChatFontHeight / 16 + 1;
  nVidChatExpiry = 0;
  nVidChatWrapRows = 0;
  bVidChatDirty = false;
}

void ChatEditFree() {
  bVidChatEditOpen = 0;
  editRuns.clear();
}

void ChatEditInit(int sizeClass) {
  ChatEditFree();
  nVidChatEditHeight = VidChatFontHeight(sizeClass) + 8;
  nEditSelStart = nEditSelEnd = -1;
}

void DrawChatLines(const VidRect& image) {
  if (!nVidChatExpiry && !bVidChatDirty) return;
  const int h = nVidChatFontHeight;
  const VidRect clip{0, 0, image.Width(), 6 * h};
  if (bVidChatDirty) {
    // Rendering comes before the expiry test below because it sets nVidChatExpiry: new lines start
    // the timer, and an empty list zeroes it.
    VidChatRender(clip);
    bVidChatDirty = false;
  }
  if (nVidChatExpiry) {
    // Four lines plus one row for each wrapped line, capped at the six rows of the clip: one wrap
    // gives 5 rows, three wraps still give 6.
    const int rows = std::min(nVidChatWrapRows + 4, 6);
    const VidRect src{0, 0, image.Width(), rows * h};
    const int bottom = image.bottom - (bVidChatEditOpen ? nVidChatEditHeight : 4);
    pCanvas->Place(src, Doubled({image.left, bottom - rows * h, image.left + image.Width(), bottom}));
    Emit(chatRuns);
    if (nFramesRun > nVidChatExpiry) {
      nVidChatExpiry = 0;
      // Two null arguments remove the oldest line still present. The dirty flag makes the next
      // draw render the rest and restart the timer, so lines vanish one at a time, not all
      // together.
      VidChatAdd(nullptr, 0, nullptr, 0);
      bVidChatDirty = true;
    }
  }
}

void RenderEdit(int imageWidth) {
  editRuns.clear();
  const char* text = szVidChatEditText;
  const int len = static_cast<int>(strnlen(text, sizeof(szVidChatEditText)));
  // The clamps keep 0 <= start <= end <= len, so stale or unset positions (-1) can't index outside
  // the text.
  const int start = std::clamp(nEditSelStart, 0, len);
  const int end = std::clamp(nEditSelEnd, start, len);
  const int s = nVidChatFontHeight / 16 + 1;
  // The loop below scrolls the text left by three fifths of the width until the characters before
  // the caret fit; a width of 320 moves it 192 pixels at a time. The minimum of 1 guarantees
  // progress when the image is very narrow.
  const int step = std::max(1, 3 * imageWidth / 5);
  int x = 0;
  while (VidTextFit(*pCanvas, VidOsdFont::ChatEdit, text, len, imageWidth - x - nVidChatEditHeight) < start) x -= step;
  // Draws one stretch of the text and advances x by its width, so the calls must run from left to
  // right without gaps.
  auto part = [&](int from, int to, uint32_t rgb, uint32_t shadow, bool underline) {
    std::string piece(text + from, text + to);
    Shadowed(editRuns, VidOsdFont::ChatEdit, x + 3, 3, s, piece, rgb, shadow, underline);
    x += pCanvas->TextWidth(VidOsdFont::ChatEdit, piece.c_str(), static_cast<int>(piece.size()));
  };
  part(0, start, EditColour, Black, false);
  if (start == end) {
    // The caret is an underline beneath the character it stands on. At the end of the text there
    // is no such character, so a blank carries it.
    if (start == len) {
      Shadowed(editRuns, VidOsdFont::ChatEdit, x + 3, 3, s, " ", EditCaretColour, Black, bEditCaretOn);
    } else {
      part(start, start + 1, EditCaretColour, Black, bEditCaretOn);
      part(start + 1, len, EditColour, Black, false);
    }
  } else {
    part(start, end, EditSelColour, EditSelShadow, false);
    part(end, len, EditColour, Black, false);
  }
}

void DrawChatEdit(const VidRect& image) {
  if (!bVidChatEditOpen) return;
  const VidRect src{0, 0, image.Width(), nVidChatEditHeight};
  const VidRect dst = Doubled({image.left, image.bottom - nVidChatEditHeight, image.right, image.bottom});
  int start = 0, end = 0;
  MediaChatEditSelection(&start, &end);
  // Any caret or selection movement shows the caret at once and restarts the blink period, so it
  // stays visible while the user moves it.
  if (start != nEditSelStart || end != nEditSelEnd) {
    nEditSelStart = start;
    nEditSelEnd = end;
    bEditCaretOn = true;
    nEditBlink = nFramesRun + CaretBlinkFrames;
    bVidChatEditChanged = 1;
  } else if (nFramesRun > nEditBlink) {
    bEditCaretOn = !bEditCaretOn;
    nEditBlink = nFramesRun + CaretBlinkFrames;
    bVidChatEditChanged = 1;
  }
  if (bVidChatEditChanged || nEditImageWidth != image.Width()) {
    nEditImageWidth = image.Width();
    RenderEdit(image.Width());
    bVidChatEditChanged = 0;
  }
  pCanvas->Place(src, dst);
  Emit(editRuns);
}

}  // namespace

int VidTextFit(VidOsdCanvas& canvas, VidOsdFont font, const char* s, int n, int px) {
  if (px <= 0) return 0;
  int lo = 0, hi = n;  // widths grow with the count: the largest count that fits
  while (lo < hi) {
    // Rounds up so that lo = mid always advances; with lo = 3 and hi = 4, rounding down would give
    // 3 again and never finish.
    const int mid = (lo + hi + 1) / 2;
    if (canvas.TextWidth(font, s, mid) <= px) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

int VidChatFontHeight(int sizeClass) {
  // The quarter step is an integer division done first, so its remainder is lost. With sizes 24
  // and 12 the step is 3, and class 3 gives 15, still above the minimum.
  return nMaxChatFontSize - ((nMaxChatFontSize - nMinChatFontSize) / 4) * sizeClass;
}

int VidOsdInit(VidOsdCanvas* canvas, int mode) {
  pCanvas = canvas;
  // A mode of 0x21 means size class 1 with nVidOsdDoubled = 2, which doubles vertical coordinates
  // only.
  nVidOsdDoubled = (mode >> 4) & 3;
  DropStatus();
  nVidIconBitsDrawn = -1;
  if (!canvas) return 1;
  if (bNetplay) {
    ChatInit(mode & 0xF);
    ChatEditInit(mode & 0xF);
  }
  return 0;
}

void VidOsdExit() {
  if (bNetplay) {
    ChatEditFree();
    ChatFree();
  }
  DropStatus();
  pCanvas = nullptr;
}

int VidOsdRestore() {
  DropStatus();
  nVidIconBitsDrawn = -1;
  return 0;
}

void VidOsdDraw(const VidRect& image) {
  if (!pCanvas) return;
  DrawIcons(image);
  DrawStatus(image);
  if (bNetplay) {
    DrawChatLines(image);
    DrawChatEdit(image);
  }
}

int VidStatusShow(const char* text, int rgb, int frames, int priority) {
  // A message still showing yields only to one of equal or higher priority. Once it has expired,
  // its old priority no longer counts.
  if (nVidStatusExpiry && nVidStatusPriority > priority) return 1;
  std::strncpy(szVidStatusText, text ? text : "", sizeof(szVidStatusText) - 1);
  szVidStatusText[sizeof(szVidStatusText) - 1] = '\0';
  // Zero selects the default colour, so pure black can't be requested; likewise zero frames means
  // 120.
  nVidStatusColour = rgb == 0 ? VidStatusDefaultColour : static_cast<uint32_t>(rgb) & 0xFFFFFF;
  nVidStatusExpiry = nFramesRun + static_cast<uint32_t>(frames ? frames : 120);
  nVidStatusPriority = priority;
  statusRuns.clear();
  // The text and expiry are already stored here, but without a canvas there is no way to measure
  // the width, so no runs are made.
  if (!pCanvas) return 1;
  // Right-aligned by measured width: text 50 pixels wide starts at 140, with its shadow at 142
  // ending exactly at the box edge.
  const int width = pCanvas->TextWidth(VidOsdFont::Status, szVidStatusText, static_cast<int>(std::strlen(szVidStatusText)));
  statusRuns.push_back({VidOsdFont::Status, VidStatusWidth - width, 2, szVidStatusText, Black, false});
  statusRuns.push_back({VidOsdFont::Status, VidStatusWidth - 2 - width, 0, szVidStatusText, nVidStatusColour, false});
  return 0;
}

void VidStatusHide() { nVidStatusExpiry = 0; }

int VidChatAdd(const char* nick, int nickRgb, const char* text, int textRgb) {
  if (!nick && !text) {
    for (VidChatLine& l : VidChatLines) {
      if (l.bNick || l.bText) {
        l = VidChatLine{};
        break;
      }
    }
    bVidChatDirty = true;
    return 0;
  }
  // Moves the lines up one slot, dropping the oldest. The last slot is then reset, because a
  // moved-from line keeps its flags and colours.
  for (int i = 0; i < 3; i++) VidChatLines[i] = std::move(VidChatLines[i + 1]);
  VidChatLine& l = VidChatLines[3];
  l = VidChatLine{};
  l.bNick = nick != nullptr;
  l.bText = text != nullptr;
  if (nick) l.szNick = nick;
  if (text) l.szText = text;
  l.nNickColour = static_cast<uint32_t>(nickRgb) & 0xFFFFFF;
  l.nTextColour = static_cast<uint32_t>(textRgb) & 0xFFFFFF;
  bVidChatDirty = true;
  return 0;
}

VidRect VidStatusDest(const VidRect& image, VidRect* src) {
  VidRect s{0, 0, VidStatusWidth, VidStatusHeight};
  VidRect d{image.right - 8 - VidStatusWidth, image.top + 4, image.right - 8, image.top + 4 + VidStatusHeight};
  if (nVidIconBits) {
    // Moves the message left of the icons: for an image with right edge 640, two icons shift it
    // from 440..632 to 344..536.
    const int shift = VidIconSize * IconCount();
    d.left -= shift;
    d.right -= shift;
    d.top += 10;
    d.bottom += 10;
  }
  // In a narrow image the box loses its left part, and the source is cropped equally to avoid
  // stretching. An image 160 wide from 0 gives d.left = -40, which becomes 0 with s.left = 40. The
  // right-aligned end of the message survives.
  if (d.left < image.left) {
    s.left += image.left - d.left;
    d.left = image.left;
  }
  if (src) *src = s;
  return Doubled(d);
}

VidRect VidIconDest(const VidRect& image, int count, VidRect* src) {
  const int w = VidIconSize * count;
  if (src) *src = {VidStatusWidth - w, 0, VidStatusWidth, VidIconSize};
  return Doubled({image.right - 4 - w, image.top + 4, image.right - 4, image.top + 52});
}

int VidChatRender(const VidRect& clip) {
  if (!pCanvas) return 1;
  chatRuns.clear();
  const bool any = std::any_of(std::begin(VidChatLines), std::end(VidChatLines),
                               [](const VidChatLine& l) { return l.bNick || l.bText; });
  if (!any) {
    nVidChatExpiry = 0;
    return 0;
  }
  nVidChatExpiry = nFramesRun + ChatShowFrames;
  nVidChatWrapRows = 0;
  const int h = nVidChatFontHeight, s = nVidChatShadow;
  // Each wrapped line pushes the later ones down a row, and no further line is started once three
  // have wrapped.
  for (int i = 0; i < 4 && nVidChatWrapRows <= 2; i++) {
    const VidChatLine& line = VidChatLines[i];
    const int y = (i + nVidChatWrapRows) * h;
    int x0 = 0;
    if (line.bNick) {
      Shadowed(chatRuns, VidOsdFont::ChatNick, 0, y, s, line.szNick, line.nNickColour);
      x0 = pCanvas->TextWidth(VidOsdFont::ChatNick, line.szNick.c_str(), static_cast<int>(line.szNick.size()));
    }
    if (!line.bText) continue;
    const std::string& t = line.szText;
    const int n = static_cast<int>(t.size());
    // Only the width right of the nick is available, and a continuation row starts at the same x0,
    // beneath the text.
    const int fit = VidTextFit(*pCanvas, VidOsdFont::ChatText, t.c_str(), n, clip.right - x0);
    if (fit >= n) {
      Shadowed(chatRuns, VidOsdFont::ChatText, x0, y, s, t, line.nTextColour);
      continue;
    }
    // Break at the last blank that fits (the blank is not drawn); a text with
    // no blank there breaks at the fitting length and keeps every character.
    int b = fit, rest = fit;
    // For "hello world" with fit = 7 the search finds the blank at 5, giving "hello" and "world".
    // With fit = 5 the blank is the first character that doesn't fit, so the whole fitting part
    // stays. With fit = 0 and no leading blank, the first row is empty and the full text goes
    // below.
    if (t[static_cast<size_t>(fit)] == ' ') {
      rest = fit + 1;
    } else {
      for (int p = fit - 1; p >= 1; p--) {
        if (t[static_cast<size_t>(p)] == ' ') {
          b = p;
          rest = p + 1;
          break;
        }
      }
    }
    Shadowed(chatRuns, VidOsdFont::ChatText, x0, y, s, t.substr(0, static_cast<size_t>(b)), line.nTextColour);
    nVidChatWrapRows++;
    // The remainder gets a single row and is not measured again, so whatever exceeds the width is
    // left to the canvas's clipping.
    Shadowed(chatRuns, VidOsdFont::ChatText, x0, y + h, s, t.substr(static_cast<size_t>(rest)), line.nTextColour);
  }
  return 0;
}

const std::vector<VidOsdRun>& VidChatRuns() { return chatRuns; }
const std::vector<VidOsdRun>& VidStatusRuns() { return statusRuns; }
