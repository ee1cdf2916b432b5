// On-screen text over the game image: the status icons (paused, netplay,
// recording, replaying) and a short status message in the upper right corner,
// and while netplay runs up to four chat lines and the chat edit line along
// the bottom edge.
//
// Each kind is laid out, when its content changes, into runs of text in the
// coordinates of its own small canvas (the status box is 192 x 32, the icon
// strip 192 x 50, the chat block image-wide), and every paint places those
// canvases into the image rectangle through a VidOsdCanvas. Colours are
// 0xRRGGBB; expiries count emulated frames (nFramesRun).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/media/vid_rect.h"

enum class VidOsdFont : uint8_t { Status, ChatNick, ChatText, ChatEdit };

// Where the overlay draws, and how wide its fonts set text.
class VidOsdCanvas {
 public:
  virtual ~VidOsdCanvas() = default;
  // Width in pixels of the first n characters of s.
  virtual int TextWidth(VidOsdFont font, const char* s, int n) = 0;
  // What follows is drawn in the local coordinates of src, shown stretched
  // into dst and clipped to it.
  virtual void Place(const VidRect& src, const VidRect& dst) = 0;
  virtual void Text(VidOsdFont font, int x, int y, const std::string& s, uint32_t rgb, bool underline) = 0;
  // One status icon (the bit's shape) in the 48 x 48 box at x, y.
  virtual void Icon(int bit, int x, int y, uint32_t rgb) = 0;
};

// How many leading characters of s (n of them) fit into px pixels.
int VidTextFit(VidOsdCanvas& canvas, VidOsdFont font, const char* s, int n, int px);

struct VidOsdRun {
  VidOsdFont font;
  int x, y;
  std::string text;
  uint32_t rgb;
  bool underline;
  bool operator==(const VidOsdRun&) const = default;
};

struct VidChatLine {
  std::string szNick, szText;  // empty and absent are the same
  bool bNick = false, bText = false;
  uint32_t nNickColour = 0, nTextColour = 0;
};

inline constexpr int VidIconSize = 48;
inline constexpr int VidStatusWidth = 192;
inline constexpr int VidStatusHeight = 32;
inline constexpr uint32_t VidStatusDefaultColour = 0xFFFF7F;
inline constexpr uint32_t VidIconColour = 0xFF3F3F;

extern char szVidStatusText[32];
extern uint32_t nVidStatusColour;
extern int nVidStatusPriority;
extern uint32_t nVidStatusExpiry;
extern int nVidIconBits, nVidIconBitsDrawn;
extern int nVidOsdDoubled;  // bit 0 doubles horizontal, bit 1 vertical coordinates

extern VidChatLine VidChatLines[4];
extern uint32_t nVidChatExpiry;
extern bool bVidChatDirty;
extern int nVidChatFontHeight, nVidChatShadow, nVidChatWrapRows;

// The chat edit line, shared with the shell's chat line code.
extern uint8_t bVidChatEditOpen;
extern uint8_t bVidChatEditChanged;
extern char szVidChatEditText[64];
extern int nVidChatEditHeight;

// The chat font height for a size class (0 largest to 3 smallest).
int VidChatFontHeight(int sizeClass);

// Mode bits 0-3 the size class, bits 4 and 5 nVidOsdDoubled. 1 without a
// canvas (the overlay then draws nothing).
int VidOsdInit(VidOsdCanvas* canvas, int mode);
void VidOsdExit();
int VidOsdRestore();
// Draws the overlay into the image rectangle (in the canvas's coordinates).
void VidOsdDraw(const VidRect& image);

int VidStatusShow(const char* text, int rgb, int frames, int priority);
void VidStatusHide();
int VidChatAdd(const char* nick, int nickRgb, const char* text, int textRgb);

// Parts exposed for the back-ends and tests.
VidRect VidStatusDest(const VidRect& image, VidRect* src);
VidRect VidIconDest(const VidRect& image, int count, VidRect* src);
int VidChatRender(const VidRect& clip);
const std::vector<VidOsdRun>& VidChatRuns();
const std::vector<VidOsdRun>& VidStatusRuns();
