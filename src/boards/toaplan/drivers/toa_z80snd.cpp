/*
 * Connects a sound Z80 to one YM2151 and one OKIM6295: the read and write functions decode the
 * chips' addresses, and the mapping step leaves their page unmapped so that accesses go to
 * handlers instead of memory.
 */
#include "boards/toaplan/drivers/toa_z80snd.h"

#include "boards/toaplan/drivers/toa_driver.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/z80/z80.h"

uint8_t ToaSoundBoardRead(uint16_t a) {
  switch (a) {
    case 0xE001:
      return static_cast<uint8_t>(YM2151ReadStatus(0));
    case 0xE004:
      return static_cast<uint8_t>(nOKIM6295Status[0]);
    default:
      return 0;
  }
}

void ToaSoundBoardWrite(uint16_t a, uint8_t v) {
  switch (a) {
    case 0xE000:
      ToaYmSelect(v);
      break;
    case 0xE001:
      ToaYmData(v);
      break;
    case 0xE004:
      OKIM6295Write(0, v);
      break;
    default:
      break;
  }
}

void ToaSoundBoardMapDone(uint8_t* pRam) {
  for (int t : Z80MapEveryType) Z80Map(0xC000, 0xDFFF, t, pRam);
  // Only data reads and writes are unmapped here, no other access type.
  Z80Unmap(0xE000, 0xE0FF, Z80MapRead);
  Z80Unmap(0xE000, 0xE0FF, Z80MapWrite);
  Z80MapDone();
}
