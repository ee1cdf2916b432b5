// Frame drawing and layer composition.
#include "boards/cps/render/cps_draw.h"

#include <bitset>
#include <cstring>
#include <memory>
#include <new>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/render/cps_obj.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_scroll13.h"
#include "boards/cps/render/cps_scroll2.h"
#include "boards/cps/render/cps_stars.h"
#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"
#include "core/frame.h"

// Empty until CpsDrawSelect() copies one of the two tables in. Drawable() tests only pCpsCompose,
// and that is enough because both tables fill all six hooks.
CpsDrawHookSet CpsDrawHooks = {};

namespace {

constexpr CpsDrawHookSet kCps1Hooks = {CpsObjDrawCps1,  CpsScroll1DrawCps1,    CpsScroll3DrawCps1,
                                       CpsComposeCps1,  CpsScroll2PrepareCps1, CpsScroll2DrawCps1};
constexpr CpsDrawHookSet kCps2Hooks = {CpsObjDrawCps2,  CpsScroll1DrawCps2,    CpsScroll3DrawCps2,
                                       CpsComposeCps2,  CpsScroll2PrepareCps2, CpsScroll2DrawCps2};

// The values are the two-bit codes in the layer control word, and 1 << value is the layer's bit in
// EnableSet(). Renumbering them breaks both.
enum Layer { Objects = 0, Scroll1 = 1, Scroll2 = 2, Scroll3 = 3 };

// What a redraw needs to give the frame's image again: the parts of video
// RAM the frame's draw read (maps and row-scroll tables, in 2 KB chunks, at
// their own offsets) and the frame counter it drew with.
constexpr int32_t kChunk = 0x800;
constexpr int kChunks = CpsVideoRamSize / kChunk;
std::unique_ptr<uint8_t[]> videoCopy;
// Chunks the current draw has touched; CpsDrawFrame() clears the set first and copies these chunks
// afterwards.
std::bitset<kChunks> chunksRead;
// Chunks for which videoCopy holds the last frame's contents. The rest of the buffer may be stale
// or unwritten.
std::bitset<kChunks> chunksKept;
uint32_t drawnFrame = 0;
bool haveDrawn = false;
// Switches VideoArea() from recording live reads to serving the copy.
bool redrawing = false;

// A map or table of `bytes` at byte `offset` of video RAM.
const uint16_t* VideoArea(int32_t offset, int32_t bytes) {
  const int32_t first = offset / kChunk;
  // Rounding down is exact since the callers pass whole chunks: a map at 0x8000 of 0x4000 bytes
  // covers chunks 16 to 23. The end is clipped so that the bitsets aren't indexed past their size.
  const int32_t end = (offset + bytes) / kChunk < kChunks ? (offset + bytes) / kChunk : kChunks;
  if (!redrawing) {
    for (int32_t c = first; c < end; ++c) chunksRead.set(c);
    return reinterpret_cast<const uint16_t*>(pCpsVideoRam + offset);
  }
  // A redraw reads the kept copy where the frame's draw read the same area.
  for (int32_t c = first; c < end; ++c)
    if (!chunksKept[c]) return reinterpret_cast<const uint16_t*>(pCpsVideoRam + offset);
  // One pointer must serve the whole area, so a single chunk that wasn't kept sends all of it to
  // live RAM. That happens, for example, when a layer is unmasked between the frame and its
  // redraw.
  return reinterpret_cast<const uint16_t*>(videoCopy.get() + offset);
}

// The limits keep the later (w - 0x9000) from going negative and the byte offset below 0x30000.
bool ValidBase(uint16_t w) { return w >= 0x9000 && w <= 0x92FF; }

int32_t Word(int split, int offset) { return CpsLatchWord(split, offset & 0xFE); }

// The four slots rear to front and whether each is kept.
struct Slots {
  int layer[4];
  bool kept[4];
};

// Slots sit in bits 6-7, 8-9, 10-11 and 12-13. For example, 0x12C0 gives Scroll3, Scroll2,
// Objects, Scroll1. With 0x1240 Scroll1 is in the first and last slots, and only the front one is
// kept, so no layer is drawn twice.
Slots ReadSlots(uint16_t w) {
  Slots s{};
  for (int i = 0; i < 4; ++i) s.layer[i] = (w >> (6 + 2 * i)) & 3;
  for (int i = 0; i < 4; ++i) {
    s.kept[i] = true;
    for (int f = i + 1; f < 4; ++f)
      if (s.layer[f] == s.layer[i]) s.kept[i] = false;
  }
  return s;
}

// Bit 0, the objects, starts set because the control word has no enable for them here. Mask l sets
// bit l + 1, that of Scroll1 to Scroll3. The user's layer mask can then only remove layers.
int EnableSet(uint16_t w) {
  int set = 1;
  for (int l = 0; l < 3; ++l)
    if (w & nCpsScrollEnableMask[l]) set |= 2 << l;
  return set & nEmuLayerMask;
}

void ClearScroll2() {
  pCpsScroll2Map = nullptr;
  nCpsScroll2X = 0;
  nCpsScroll2Y = 0;
  pCpsRowScroll = nullptr;
}

// A frame buffer to draw into, the machine's RAM and the draw hooks. A pitch
// shorter than the picture's 384 pixels would run the last rows past the
// buffer: such a buffer gets nothing.
bool Drawable() { return pEmuDraw && pCpsRam && CpsDrawHooks.pCpsCompose != nullptr && EmuFrameFits(384); }

int Draw(bool full) {
  if (!Drawable()) return 0;
  const uint8_t flag = bCpsRecalcPalette;
  CpsTileSelectTables();
  EmuClearScreen();
  CpsPalRefresh(reinterpret_cast<const uint16_t*>(pCpsPalSource), full || flag);
  CpsDrawHooks.pCpsCompose();
  // Cleared only after composing, since CpsComposeCps1() passes the flag on to the star palettes.
  bCpsRecalcPalette = 0;
  return 0;
}

}  // namespace

// Any generation but 2 gets the CPS1 hooks. The copy buffer is allocated once and reused; if that
// fails, redraws use live RAM. Resetting haveDrawn keeps a redraw from showing the previous game's
// frame.
int CpsDrawSelect() {
  CpsDrawHooks = nCpsBoardGen == 2 ? kCps2Hooks : kCps1Hooks;
  if (!videoCopy) videoCopy.reset(new (std::nothrow) uint8_t[CpsVideoRamSize]);
  haveDrawn = false;
  return 0;
}

int CpsDrawFrame() {
  if (!pCpsRam) return 0;
  chunksRead.reset();
  Draw(false);
  // Only the chunks the draw read are copied, and before the machine runs on and changes them.
  if (videoCopy) {
    for (int c = 0; c < kChunks; ++c)
      if (chunksRead[c]) std::memcpy(videoCopy.get() + c * kChunk, pCpsVideoRam + c * kChunk, kChunk);
    chunksKept = chunksRead;
  }
  drawnFrame = nFrameCounter;
  haveDrawn = true;
  return 0;
}

int CpsRedrawFrame() {
  if (!Drawable()) return 0;
  if (!haveDrawn || !videoCopy) {
    // Nothing drawn yet: draw what the machine holds.
    return Draw(true);
  }
  // Draw from the video RAM the frame's draw saw, with its frame counter
  // (the star colours and the delayed object palette follow it).
  const uint32_t counter = nFrameCounter;
  // The counter is borrowed for the draw and put back at the end, so that a redraw doesn't shift
  // the machine's timing.
  nFrameCounter = drawnFrame;
  redrawing = true;
  const bool delayed = nCpsBoardGen == 2 && bCpsQuirkGigawingPal && pCpsPalShadow && pCpsPal;
  if (delayed) {
    // A full conversion would put this frame's object colours into both
    // banks: convert with the colours the frame drew (the bank in use), then
    // give the other bank back its pending words and colours.
    const int b = 3072 + 512 * static_cast<int>(nFrameCounter & 1);
    // The banks start at 3072 and 3584, which differ only in bit 512, so the XOR gives the other
    // one: an odd counter has b = 3584 and o = 3072.
    const int o = b ^ 512;
    auto keepWords = std::make_unique<uint16_t[]>(512);
    auto keepColours = std::make_unique<uint32_t[]>(512);
    std::memcpy(keepWords.get(), pCpsPalShadow + o, 1024);
    std::memcpy(keepColours.get(), pCpsPal + o, 2048);
    auto source = std::make_unique<uint16_t[]>(2048);
    std::memcpy(source.get(), pCpsPalSource, 4096);
    // Object colours are the first 512 words of the source. The shadow's words replace them in a
    // private copy, so the machine's palette RAM stays untouched.
    std::memcpy(source.get(), pCpsPalShadow + b, 1024);
    CpsTileSelectTables();
    EmuClearScreen();
    CpsPalRefresh(source.get(), 1);
    CpsDrawHooks.pCpsCompose();
    bCpsRecalcPalette = 0;
    std::memcpy(pCpsPalShadow + o, keepWords.get(), 1024);
    std::memcpy(pCpsPal + o, keepColours.get(), 2048);
  } else {
    Draw(true);
  }
  // Left set, the next CpsDrawFrame() would read the old copy and record no chunks.
  redrawing = false;
  nFrameCounter = counter;
  return 0;
}

// Returns 1 and draws nothing when the base is out of range. The mask aligns the map to 0x4000
// bytes: base 0x9085 gives 0x80 * 256 = 0x8000.
int CpsScroll1Setup(int split) {
  const uint16_t w = static_cast<uint16_t>(Word(split, 0x02));
  if (!ValidBase(w)) return 1;
  const uint16_t* map = VideoArea(((w - 0x9000) & 0xFFC0) * 256, 0x4000);
  int x = Word(split, 0x0C) + (bCpsQuirkSf2Hack ? 52 : 64);
  // Adding 0xFFC0 subtracts 64 in the low 16 bits, which takes back the 64 added above.
  if (EmuDrvIsShortName("cawingb") || EmuDrvIsShortName("wofh")) x += 0xFFC0;
  CpsDrawHooks.pCpsScroll1Draw(map, x, Word(split, 0x0E) + 16);
  return 0;
}

int CpsScroll3Setup(int split) {
  const uint16_t w = static_cast<uint16_t>(Word(split, 0x06));
  if (!ValidBase(w)) return 1;
  const uint16_t* map = VideoArea(((w - 0x9000) & 0xFFC0) * 256, 0x4000);
  int x = Word(split, 0x14) + (bCpsQuirkSf2Hack ? 48 : 64);
  if (EmuDrvIsShortName("wofh")) x += 0xFFC0;
  CpsDrawHooks.pCpsScroll3Draw(map, x, Word(split, 0x16) + 16);
  return 0;
}

// Unlike the other two setups this one doesn't draw. It stores the map, position and row scroll,
// and the caller draws if the map isn't null.
int CpsScroll2Setup(int split) {
  const uint16_t w = static_cast<uint16_t>(Word(split, 0x04));
  if (!ValidBase(w)) {
    pCpsScroll2Map = nullptr;
    return 1;
  }
  pCpsScroll2Map = VideoArea(((w - 0x9000) & 0xFFC0) * 256, 0x4000);
  int x = Word(split, 0x10) + (bCpsQuirkSf2Hack ? 50 : 64);
  if (EmuDrvIsShortName("wofh")) x += 0xFFC0;
  nCpsScroll2X = x & 0x3FF;
  nCpsScroll2Y = (Word(split, 0x12) + 16) & 0x3FF;
  pCpsRowScroll = nullptr;
  if (Word(split, 0x22) & 1) {
    const uint16_t t = static_cast<uint16_t>(Word(split, 0x08));
    // The table is aligned to 0x800 bytes, one chunk. A bad base leaves pCpsRowScroll null while
    // the layer itself is still drawn.
    if (ValidBase(t)) pCpsRowScroll = VideoArea(((t - 0x9000) & 0xFFF8) * 256, 0x800);
    nCpsRowScrollOffset = Word(split, 0x20) + 16;
  }
  // The hook takes no arguments, so the state above must be complete before it runs.
  CpsDrawHooks.pCpsScroll2Prepare();
  return 0;
}

int CpsComposeCps1() {
  if (!pCpsRegLatch[0]) return 0;
  const uint16_t w = static_cast<uint16_t>(Word(0, nCpsLayerCtrlReg));
  const int enable = EnableSet(w);
  const Slots s = ReadSlots(w);

  for (int n = 0; n < 2; ++n) {
    if (w & nCpsStarEnableMask[n]) {
      CpsPalRefreshStars(reinterpret_cast<const uint16_t*>(pCpsPalSource), n, bCpsRecalcPalette);
      CpsStarDraw(n);
    }
  }
  // Set up once ahead of the loop because the layer may be drawn twice, in its own slot and again
  // in the high pass.
  CpsScroll2Setup(0);

  auto drawLayer = [&](int layer) {
    switch (layer) {
      case Scroll1:
        CpsScroll1Setup(0);
        break;
      case Scroll2:
        if (pCpsScroll2Map) CpsDrawHooks.pCpsScroll2Draw();
        break;
      case Scroll3:
        CpsScroll3Setup(0);
        break;
      default:
        break;
    }
  };
  const bool highPass = !bCpsQuirkMercs && !bCpsQuirkSf2jc && !bCpsQuirkQad;
  for (int i = 0; i < 4; ++i) {
    if (!s.kept[i]) continue;
    const int layer = s.layer[i];
    if (layer != Objects) {
      if (enable & (1 << layer)) drawLayer(layer);
      continue;
    }
    if (enable & 1) CpsDrawHooks.pCpsObjDraw(0, 7);
    // The layer directly behind the objects is drawn again over them with nCpsTilePass at 1. With
    // Scroll3, Scroll2, Objects, Scroll1 that is Scroll2. Three quirk flags turn this off.
    if (highPass && i > 0 && s.kept[i - 1] && (enable & (1 << s.layer[i - 1]))) {
      nCpsTilePass = 1;
      drawLayer(s.layer[i - 1]);
      nCpsTilePass = 0;
    }
  }
  ClearScroll2();
  return 0;
}

// Splits the picture into line bands with their own registers, then draws by priority level from 0
// to 7 across all bands. At each level the objects go first, so a layer covers objects of its own
// level and below.
int CpsComposeCps2() {
  CpsObjResetBands();
  struct Split {
    int first, end, enable;
    Slots slots;
    int level[4];
  };
  Split splits[CpsLatchCount];
  int count = 1;
  while (count < CpsLatchCount && nCpsSplitLine[count] != 0) ++count;
  auto clampLine = [](int32_t l) { return l < 0 ? 0 : l > 224 ? 224 : l; };
  int used = 0;
  for (int i = 0; i < count; ++i) {
    if (!pCpsRegLatch[i] || !pCpsFrgLatch[i]) break;
    Split& sp = splits[used++];
    sp.first = i == 0 ? 0 : clampLine(nCpsSplitLine[i]);
    sp.end = (i + 1 < CpsLatchCount && nCpsSplitLine[i + 1] != 0) ? clampLine(nCpsSplitLine[i + 1]) : 224;
    // Lines out of order give an empty band instead of a negative one.
    if (sp.end < sp.first) sp.end = sp.first;
    const uint16_t w = static_cast<uint16_t>(Word(i, nCpsLayerCtrlReg));
    sp.enable = EnableSet(w);
    sp.slots = ReadSlots(w);
    const int p = (pCpsFrgLatch[i][4] << 8) | pCpsFrgLatch[i][5];
    // With p = 0x4560, Scroll1 gets level 6, Scroll2 gets 5 and Scroll3 gets 4.
    const int levelOf[4] = {0, (p >> 4) & 7, (p >> 8) & 7, (p >> 12) & 7};
    for (int k = 0; k < 4; ++k) sp.level[k] = levelOf[sp.slots.layer[k]];
    // Walks from front to rear and lowers a level that exceeds one in front of it. With Scroll3 at
    // 6 behind Scroll1 at 3, Scroll3 drops to 3; otherwise it would be drawn later and cover
    // Scroll1. Equal levels keep their slot order in the k loop.
    int lowest = 9999;
    for (int k = 3; k >= 0; --k) {
      if (!sp.slots.kept[k] || sp.slots.layer[k] == Objects) continue;
      if (sp.level[k] > lowest) sp.level[k] = lowest;
      else lowest = sp.level[k];
    }
  }
  const bool objects = (nEmuLayerMask & 1) != 0;
  // The highest object level already drawn, shared by all bands so that no level is drawn twice.
  int last = -1;
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < used; ++i) {
      const Split& sp = splits[i];
      for (int k = 0; k < 4; ++k) {
        if (!sp.slots.kept[k] || sp.level[k] != j) continue;
        if (objects && last < j) {
          CpsDrawHooks.pCpsObjDraw(last + 1, j);
          last = j;
        }
        const int layer = sp.slots.layer[k];
        if (layer == Objects) continue;
        nCpsLineFirst = sp.first;
        nCpsLineEnd = sp.end;
        if (!(sp.enable & (1 << layer))) continue;
        if (layer == Scroll1) {
          CpsScroll1Setup(i);
        } else if (layer == Scroll3) {
          CpsScroll3Setup(i);
        } else {
          CpsScroll2Setup(i);
          if (pCpsScroll2Map) CpsDrawHooks.pCpsScroll2Draw();
          ClearScroll2();
        }
      }
    }
  }
  // Object levels above the last layer's are still due here.
  if (objects && last < 7) CpsDrawHooks.pCpsObjDraw(last + 1, 7);
  nCpsLineFirst = 0;
  nCpsLineEnd = 224;
  return 0;
}
