/*
 * Decodes the 68000 addresses that two boards have in common and switches the RAM behind their
 * text window. The read and write helpers return false for an address they don't own, so a driver
 * tries them first and then its own registers. The window's status lives in the driver and is
 * passed by reference.
 */
#include "boards/toaplan/drivers/toa_batboard.h"

#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/gp9001.h"
#include "cpu/m68000/m68k.h"

void ToaMapTextWindow(const ToaTextWindow& w, int32_t& nStatus, bool bGfx) {
  if (bGfx) {
    if (nStatus == 1) return;
    M68kMap(w.pTextGfx, 0x200000, 0x207FFF, M68kMapRam);
    nStatus = 1;
  } else {
    if (nStatus == 0) return;
    M68kMap(w.pTextRam, 0x200000, 0x201FFF, M68kMapRam);
    M68kMap(w.pPalRam, 0x202000, 0x202FFF, M68kMapRam);
    M68kMap(w.pTextExtra, 0x203000, 0x207FFF, M68kMapRam);
    nStatus = 0;
  }
}

int32_t ToaRestoreTextWindow(const ToaTextWindow& w, int32_t& nStatus) {
  const int32_t nLoaded = nStatus;
  // With -1 neither early return in ToaMapTextWindow can fire, so the window is mapped again even
  // if the status already names the right RAM.
  nStatus = -1;
  M68kOpen(0);
  ToaMapTextWindow(w, nStatus, nLoaded != 0);
  M68kClose();
  return nLoaded;
}

namespace {

bool Z80RomRead(uint32_t a, const uint8_t* pZ80Rom, uint32_t nZ80Mask, uint32_t& v) {
  // The mask spans two bus bytes per ROM byte: 0x3FFFF matches 0x300000-0x33FFFF, and both
  // 0x300002 and 0x300003 read ROM byte 1.
  if ((a & (0xFFFFFF & ~nZ80Mask)) != 0x300000) return false;
  v = pZ80Rom[(a & nZ80Mask) >> 1];
  return true;
}

}  // namespace

bool ToaBatReadByte(uint32_t a, const uint8_t* pZ80Rom, uint32_t nZ80Mask, const uint8_t* pInput, uint32_t& v) {
  if (Z80RomRead(a, pZ80Rom, nZ80Mask, v)) return true;
  // The bytes of the two player words and the system and DIP words.
  constexpr uint8_t kInputByte[6] = {1, 0, 5, 2, 4, 3};
  if (a >= 0x500000 && a <= 0x500005) {
    v = pInput[kInputByte[a - 0x500000]];
    return true;
  }
  return false;
}

bool ToaBatReadWord(uint32_t a, const uint8_t* pZ80Rom, uint32_t nZ80Mask, uint32_t& v) {
  if (Z80RomRead(a, pZ80Rom, nZ80Mask, v)) return true;
  if ((a & 0xFFFFF0) == 0x400000) {
    v = ToaPortBRead(0, a & 0xF);
    return true;
  }
  if (a == 0x500006) {
    v = ToaScanlineWord();
    return true;
  }
  return false;
}

bool ToaBatWriteWord(uint32_t a, uint32_t v) {
  if ((a & 0xFFFFF0) == 0x400000) {
    ToaPortBWrite(0, a & 0xF, v);
    return true;
  }
  if (a >= 0x5000C0 && a <= 0x5000CE && !(a & 1)) {
    // Even addresses select one of eight banks: writing 3 to 0x5000C4 sets bank 2 to 3 * 0x8000 =
    // 0x18000.
    nGP9001BankBase[(a - 0x5000C0) >> 1] = static_cast<int32_t>(v & 0x0F) * 0x8000;
    return true;
  }
  return false;
}

void ToaBatFixTileBanks() {
  // Whatever was loaded, each base ends up as one of 16 multiples of 0x8000, as ToaBatWriteWord
  // would have set it.
  for (int32_t& b : nGP9001BankBase) b = static_cast<int32_t>((static_cast<uint32_t>(b) >> 15) & 0x0F) * 0x8000;
}
