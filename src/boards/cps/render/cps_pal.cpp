/*
 * Keeps converted colours in step with the board's palette words through a shadow copy. A refresh
 * converts the words that differ from the shadow, or with full set copies the source over it and
 * converts the whole range. CpsPalAlloc has to succeed first, as the refreshes do nothing without
 * its storage. In the delayed mode the object words go to two banks chosen by the parity of
 * nFrameCounter, and each refresh points pCpsObjPal at the bank to show.
 */
#include "boards/cps/render/cps_pal.h"

#include <algorithm>
#include <memory>
#include <new>

#include "boards/cps/cps_config.h"
#include "core/emu.h"

uint16_t* pCpsPalShadow = nullptr;
uint32_t* pCpsPal = nullptr;
uint32_t* pCpsObjPal = nullptr;

namespace {

constexpr int PalWords = 4096;
constexpr int BoardWords = 2048;
constexpr int ObjWords = 512;
constexpr int BankA = 3072;  // the two object banks of the delayed mode
constexpr int BankB = 3584;

// These own the storage; the public pointers are views of it and are reset together with it.
std::unique_ptr<uint16_t[]> shadowStore;
std::unique_ptr<uint32_t[]> palStore;

bool Delayed() { return nCpsBoardGen == 2 && bCpsQuirkGigawingPal != 0; }

// CPS1 (and every star palette): brightness 0 is black. CPS2: brightness 0 is
// about half intensity. Both give nibble x 17 at brightness 15.
uint32_t Convert(uint16_t w, bool cps2) {
  const int bright = w >> 12;
  // At nibble 15, CPS2 gives 255 x 16 / 31 = 131 for brightness 0 and 255 for brightness 15; CPS1
  // gives 255 x 7 / 15 = 119 for brightness 7.
  const int mul = cps2 ? bright + 16 : bright;
  const int div = cps2 ? 31 : 15;
  auto comp = [&](int nibble) { return nibble * 17 * mul / div; };
  return pEmuColourHook(comp((w >> 8) & 15), comp((w >> 4) & 15), comp(w & 15));
}

// The XOR reverses the order within each group of sixteen: word 3 goes to entry 12.
void ConvertWord(int i, bool cps2) { pCpsPal[i ^ 15] = Convert(pCpsPalShadow[i], cps2); }

// Source word i against shadow word at + i, converted when it changed.
void RefreshRange(const uint16_t* source, int first, int end, int at, bool cps2) {
  for (int i = first; i < end; ++i) {
    if (source[i] == pCpsPalShadow[at + i]) continue;
    // The shadow must be written first, because ConvertWord reads its word from there.
    pCpsPalShadow[at + i] = source[i];
    ConvertWord(at + i, cps2);
  }
}

int BankBase() { return BankA + 512 * static_cast<int>(nFrameCounter & 1); }

}  // namespace

int CpsPalAlloc() {
  if (!shadowStore) {
    shadowStore.reset(new (std::nothrow) uint16_t[PalWords]());
    if (!shadowStore) return 1;
  }
  if (!palStore) {
    palStore.reset(new (std::nothrow) uint32_t[PalWords]);
    if (!palStore) return 1;
  }
  pCpsPalShadow = shadowStore.get();
  pCpsPal = palStore.get();
  std::fill_n(pCpsPalShadow, PalWords, uint16_t{0});
  // The colour storage is allocated without initial values, so the zeroed shadow is converted
  // before anything can draw with it.
  CpsPalRebuild();
  if (pCpsStars) {
    for (int layer = 0; layer < 2; ++layer) {
      const int e = BoardWords + 512 * layer;
      for (int i = e; i < e + 128; ++i) ConvertWord(i, false);
    }
  }
  pCpsObjPal = Delayed() ? pCpsPal + BankA : pCpsPal;
  return 0;
}

int CpsPalFree() {
  palStore.reset();
  shadowStore.reset();
  pCpsPal = nullptr;
  pCpsPalShadow = nullptr;
  pCpsObjPal = nullptr;
  return 0;
}

int CpsPalRebuild() {
  if (!pCpsPal) return 0;
  const bool cps2 = nCpsBoardGen == 2;
  if (Delayed()) {
    for (int i = BankA; i < BankA + ObjWords; ++i) ConvertWord(i, true);
    for (int i = ObjWords; i < BoardWords; ++i) ConvertWord(i, true);
    // Bank B takes bank A's colours, which matches its shadow after an allocation or a full
    // refresh, when both banks hold the same words.
    std::copy_n(pCpsPal + BankA, ObjWords, pCpsPal + BankB);
  } else {
    for (int i = 0; i < BoardWords; ++i) ConvertWord(i, cps2);
  }
  return 0;
}

int CpsPalRefresh(const uint16_t* source, int full) {
  if (!pCpsPal || !source) return 0;
  const bool cps2 = nCpsBoardGen == 2;
  if (!Delayed()) {
    if (full) {
      std::copy_n(source, BoardWords, pCpsPalShadow);
      CpsPalRebuild();
    } else {
      RefreshRange(source, 0, BoardWords, 0, cps2);
    }
    return 0;
  }

  // The banks 3072 and 3584 differ in one bit, so b ^ 512 is the other bank. On an even frame 3072
  // is shown while changes go to 3584, which the following odd frame shows. Each bank is compared
  // with its own shadow, so a changed word is converted once for each.
  const int b = BankBase();
  if (full) {
    std::copy_n(source + ObjWords, BoardWords - ObjWords, pCpsPalShadow + ObjWords);
    std::copy_n(source, ObjWords, pCpsPalShadow + BankA);
    std::copy_n(source, ObjWords, pCpsPalShadow + BankB);
    pCpsObjPal = pCpsPal + b;
    CpsPalRebuild();
  } else {
    // This frame's changes go to the bank the next frame shows.
    RefreshRange(source, 0, ObjWords, b ^ 512, true);
    RefreshRange(source, ObjWords, BoardWords, 0, true);
    pCpsObjPal = pCpsPal + b;
  }
  return 0;
}

int CpsPalRefreshStars(const uint16_t* source, int layer, int full) {
  if (!pCpsPal || !source || layer < 0 || layer > 1) return 0;
  // Layer 1 starts at word 2560, so the source must reach word 2687.
  const int e = BoardWords + 512 * layer;
  if (full) {
    std::copy_n(source + e, 128, pCpsPalShadow + e);
    for (int i = e; i < e + 128; ++i) ConvertWord(i, false);
  } else {
    RefreshRange(source, e, e + 128, 0, false);
  }
  return 0;
}
