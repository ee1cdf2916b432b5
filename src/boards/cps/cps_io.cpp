/*
 * Serves the 68000's accesses to the CPS boards' inputs, EEPROM, sound latches, multiplier and
 * shared sound RAM. CpsInputStart resets the state and CpsIoConnect installs the four bus
 * handlers. CpsInputMake then packs the input bits into port bytes, which the game reads through
 * the bus. The byte handlers reduce an address to a port offset for CpsIoRead and CpsIoWrite, or
 * go straight to shared RAM. The word handlers deal with the multiplier and split everything else
 * into two byte accesses.
 */
#include "boards/cps/cps_io.h"

#include <cstring>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_sound.h"
#include "core/eeprom.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

uint8_t CpsInputBits[CpsInputBlocks][8] = {};
uint8_t nCpsInputPort[CpsInputBlocks] = {};
// Four bytes per dial: an analog position, the step size, and two buttons that turn it forward and
// back. CpsInputClear skips the step size, so that setting outlives a reset.
uint8_t nCpsDialInput[8] = {0, 0x20, 0, 0, 0, 0x20, 0, 0};
int32_t nCpsDialPos[2] = {};
uint8_t nCpsLastDir[2] = {};
int32_t nCpsMulFactorA = 0;
int32_t nCpsMulFactorB = 0;
uint8_t nCpsPort664001 = 0;
int32_t nCpsRasterRead = 0;

namespace {

// Sets whose board decodes more than the others, by short name (taken at start).
bool bIoMirror880 = false;  // "cawingb", "wofh": the I/O space also at 0x880000
bool bCawingb = false;      // "cawingb": the sound command also at offset 0x006

bool IsQsndCps1() { return nCpsBoardGen == 1 && bCpsQsndBoard != 0; }

// Blocks hold 1 for pressed while the board's lines read 0 for pressed, so an idle port reads
// 0xFF.
uint8_t Port(int k) { return static_cast<uint8_t>(nCpsInputPort[k] ^ 0xFF); }

// The shared RAM has one byte per 68000 word. Address bit 0 is dropped, so 0x618002 and 0x618003
// both reach cell 1, and an 8 KB window covers 4096 cells.
uint8_t SharedRam(const uint8_t* ram, uint32_t a) { return ram ? ram[(a >> 1) & 0xFFF] : 0; }
void SetSharedRam(uint8_t* ram, uint32_t a, uint8_t v) {
  if (ram) ram[(a >> 1) & 0xFFF] = v;
}

// Lines left until raster counter `line` fires, from the 68000's position.
int32_t RasterCount(int32_t line) {
  const int32_t perLine = nCpsCyclesPerFrame / 262;
  if (perLine <= 0) return line;
  return line - (nCpsCyclePos - nM68000CyclesLeft) / perLine;
}

// Opposite directions held together cancel each other: 0x07 becomes 0x04.
void ClearDirections(uint8_t& port) {
  if ((port & 0x03) == 0x03) port &= static_cast<uint8_t>(~0x03);
  if ((port & 0x0C) == 0x0C) port &= static_cast<uint8_t>(~0x0C);
}

}  // namespace

uint8_t CpsIoRead(int o) {
  switch (o) {
    case 0x000: return Port(0);
    case 0x001: return Port(1);
    case 0x010: return Port(5);
    case 0x011: return Port(6);
    case 0x018: return Port(7);
    case 0x019: return Port(8);
    case 0x01A: return static_cast<uint8_t>(nCpsDipA ^ 0xFF);
    case 0x01C: return static_cast<uint8_t>(nCpsDipB ^ 0xFF);
    case 0x01E: return static_cast<uint8_t>(nCpsDipC ^ 0xFF);
    default: break;
  }
  // CPS2 ends in this switch, so none of the CPS1 offsets below can answer on it.
  if (CpsIsCps2()) {
    switch (o) {
      case 0x020: return Port(9);
      case 0x021: return static_cast<uint8_t>((Port(10) & 0xFE) | (EEPROMRead() & 1));
      case 0x030: return 0xA0;
      case 0x031: return 0x21;
      case 0x150:
      case 0x152:
        // Reading the high byte takes the count and keeps it, so the low byte read afterwards
        // belongs to the same moment. Both counters share this one latch, so a game has to finish
        // one pair before starting the other.
        nCpsRasterRead = RasterCount(o == 0x150 ? nCpsRaster1Line : nCpsRaster2Line);
        return static_cast<uint8_t>(nCpsRasterRead >> 8);
      case 0x151:
      case 0x153: return static_cast<uint8_t>(nCpsRasterRead);
      default: return 0xFF;
    }
  }
  if (o == 0x100 + nCpsIdReg) return static_cast<uint8_t>(nCpsIdHigh);
  if (o == 0x101 + nCpsIdReg) return static_cast<uint8_t>(nCpsIdLow);
  if (o == 0x177) return Port(12);
  if (IsQsndCps1()) {
    if (o == 0xC007) return static_cast<uint8_t>(EEPROMRead());
    // Offsets from 0xC000 up are made by CpsBusReadByte for 0xF1C000-0xF1C007. They cannot clash
    // with the I/O space, whose offsets stop at 0x1FF.
    if (o >= 0xC000 && o <= 0xC003) return Port(15 + (o - 0xC000));
    if (o == 0x006) return Port(2);
    if (o == 0x007) return Port(3);
  }
  if (!bCpsQsndBoard) {
    if (nCpsBoardGen == 1 && bCpsQuirkForgottn) {
      switch (o) {
        case 0x053: return static_cast<uint8_t>(nCpsDialPos[0]);
        case 0x055: return static_cast<uint8_t>(nCpsDialPos[0] >> 8);
        case 0x05B: return static_cast<uint8_t>(nCpsDialPos[1]);
        case 0x05D: return static_cast<uint8_t>(nCpsDialPos[1] >> 8);
        default: break;
      }
    }
    switch (o) {
      case 0x008: return Port(4);
      case 0x176: return Port(11);
      case 0x179: return Port(13);
      case 0x1FD: return Port(14);
      default: break;
    }
  }
  if (bCpsEepromPort && o == 0x17B) return static_cast<uint8_t>(EEPROMRead());
  return 0xFF;
}

void CpsIoWrite(int o, uint8_t v) {
  if ((nCpsBoardGen & 1) && !bCpsQsndBoard) {
    if ((bCawingb && o == 0x006) || o == 0x181) {
      PsndCode = v;
      return;
    }
    if (o == 0x189) {
      PsndFade = v;
      return;
    }
    // The dial resets do not return, unlike the sound latches above, which never reach the
    // register file.
    if (o == 0x041) nCpsDialPos[0] = 0;
    if (o == 0x049) nCpsDialPos[1] = 0;
  }
  // The command also goes on to the register file below.
  if (nCpsBoardGen == 1 && bCpsQuirkDinoh && o == 0x181 && pCpsZRamC0) pCpsZRamC0[1] = v;
  if (o >= 0x100 && o <= 0x1FF) {
    if (bCpsEepromPort && o == 0x17B) {
      EEPROMWrite(v & 0x40, v & 0x80, v & 0x01);
    } else if (pCpsReg) {
      // The registers are kept in host 16-bit order, hence the flipped bit 0: the byte for offset
      // 0x166 is stored at index 0x67.
      pCpsReg[(o ^ 1) & 0xFF] = v;
    }
    return;
  }
  if (CpsIsCps2()) {
    if (o == 0x040) {
      EEPROMWrite(v & 0x20, v & 0x40, v & 0x10);
      return;
    }
    if ((o & 0x1FF) == 0x0E1) {
      CpsObjBankSelect(v & 1);
      return;
    }
  }
  if (IsQsndCps1() && o == 0xC007) EEPROMWrite(v & 0x40, v & 0x80, v & 0x01);
}

uint32_t CpsBusReadByte(uint32_t a) {
  a &= 0xFFFFFF;
  // Only the low nine address bits count, so the ports repeat every 0x200 bytes: 0x804001 reads
  // the same port as 0x800001.
  if (a >= 0x800000 && a <= 0x807FFF) return CpsIoRead(static_cast<int>(a & 0x1FF));
  if (bIoMirror880 && a >= 0x880000 && a <= 0x887FFF) return CpsIoRead(static_cast<int>(a & 0x1FF));
  if (CpsIsCps2()) {
    if (a >= 0x618000 && a <= 0x619FFF) return SharedRam(pCpsZRamC0, a);
    // This must come before the wider range below, which would answer 0 for it.
    if (a == 0x664001) return nCpsPort664001;
    if (a >= 0x660000 && a <= 0x667FFF) return 0;
  }
  if (IsQsndCps1()) {
    if (a >= 0xF1C000 && a <= 0xF1C007) return CpsIoRead(0xC000 + static_cast<int>(a & 7));
    if (a >= 0xF18000 && a <= 0xF19FFF) return SharedRam(pCpsZRamC0, a);
    if (a >= 0xF1E000 && a <= 0xF1FFFF) return SharedRam(pCpsZRamF0, a);
  }
  return 0;
}

void CpsBusWriteByte(uint32_t a, uint32_t value) {
  a &= 0xFFFFFF;
  const auto v = static_cast<uint8_t>(value);
  if ((a >= 0x800000 && a <= 0x807FFF) || (bIoMirror880 && a >= 0x880000 && a <= 0x887FFF)) {
    CpsIoWrite(static_cast<int>(a & 0x1FF), v);
    return;
  }
  if (CpsIsCps2()) {
    if (a >= 0x618000 && a <= 0x619FFF) {
      SetSharedRam(pCpsZRamC0, a, v);
    } else if (a >= 0x400000 && a <= 0x40000F) {
      if (pCpsFrg) pCpsFrg[a & 0xF] = v;
    } else if (a == 0x664001) {
      nCpsPort664001 = v;
    }
    return;
  }
  if (IsQsndCps1()) {
    if (a == 0xF1C007) {
      CpsIoWrite(0xC007, v);
    } else if (a >= 0xF18000 && a <= 0xF19FFF) {
      SetSharedRam(pCpsZRamC0, a, v);
    } else if (a >= 0xF1E000 && a <= 0xF1FFFF) {
      SetSharedRam(pCpsZRamF0, a, v);
    }
  }
}

uint32_t CpsBusReadWord(uint32_t a) {
  a &= 0xFFFFFF;
  // Dropping address bits 12-14 lets the multiplier answer in its mirrors too: 0x804144 matches as
  // 0x800144.
  const uint32_t m = a & 0xFF8FFF;
  // The factors are multiplied unsigned because 0xFFFF x 0xFFFF = 0xFFFE0001 would overflow a
  // signed 32-bit product.
  const uint32_t product = static_cast<uint32_t>(nCpsMulFactorA) * static_cast<uint32_t>(nCpsMulFactorB);
  if (m == 0x800100u + static_cast<uint32_t>(nCpsMulReg[3])) return product >> 16;
  if (m == 0x800100u + static_cast<uint32_t>(nCpsMulReg[2])) return product & 0xFFFF;
  // Going through the map's pointers rather than calling CpsBusReadByte means that a byte handler
  // replaced later also sees word accesses.
  return (pM68kMap->pReadByte(a) << 8) | (pM68kMap->pReadByte(a + 1) & 0xFF);
}

void CpsBusWriteWord(uint32_t a, uint32_t w) {
  a &= 0xFFFFFF;
  w &= 0xFFFF;
  const uint32_t m = a & 0xFF8FFF;
  // A factor write is not consumed here; its two bytes still go out below and land in the register
  // file as well.
  if (m == 0x800100u + static_cast<uint32_t>(nCpsMulReg[0])) nCpsMulFactorA = static_cast<int32_t>(w);
  if (m == 0x800100u + static_cast<uint32_t>(nCpsMulReg[1])) nCpsMulFactorB = static_cast<int32_t>(w);
  // A word with bit 3 clear resets the Z80. The address is compared unmasked, so mirrors do not
  // trigger it, and the bytes are still written afterwards.
  if (a == 0x804040 && (w & 0x08) == 0) Z80Reset();
  pM68kMap->pWriteByte(a, w >> 8);
  pM68kMap->pWriteByte(a + 1, w & 0xFF);
}

int CpsIoScan(int nAction) {
  EmuScanVar(nCpsMulFactorA, "nCpsMulFactorA");
  EmuScanVar(nCpsMulFactorB, "nCpsMulFactorB");
  EmuScanVar(nCpsDialPos, "nCpsDialPos");
  EmuScanVar(nCpsLastDir, "nCpsLastDir");
  if (CpsIsCps2()) EmuScanVar(nCpsPort664001, "nCpsPort664001");
  if (nAction & EmuScanWrite) {
    // A loaded state may hold wider values; trimming them restores the 16-bit range that
    // CpsBusWriteWord guarantees.
    nCpsMulFactorA &= 0xFFFF;
    nCpsMulFactorB &= 0xFFFF;
  }
  return 0;
}

int CpsInputClear() {
  std::memset(CpsInputBits, 0, sizeof CpsInputBits);
  std::memset(nCpsInputPort, 0, sizeof nCpsInputPort);
  for (int d = 0; d < 2; ++d) nCpsDialInput[4 * d] = nCpsDialInput[4 * d + 2] = nCpsDialInput[4 * d + 3] = 0;
  return 0;
}

int CpsInputStart() {
  CpsInputClear();
  nCpsMulFactorA = nCpsMulFactorB = 0;
  nCpsDialPos[0] = nCpsDialPos[1] = 0;
  nCpsLastDir[0] = nCpsLastDir[1] = 0;
  nCpsPort664001 = 0;
  nCpsRasterRead = 0;
  // The names are compared once here, since the bus handlers test these flags on every access.
  bIoMirror880 = EmuDrvIsShortName("cawingb") || EmuDrvIsShortName("wofh");
  bCawingb = EmuDrvIsShortName("cawingb");
  return 0;
}

int CpsInputStop() {
  CpsInputClear();
  bIoMirror880 = bCawingb = false;
  return 0;
}

// The order matters: the ports are rebuilt from scratch, then opposite directions are cancelled,
// and only then does the diagonal filter run, which relies on at most one direction being left per
// axis.
int CpsInputMake() {
  for (int k = 0; k < CpsInputBlocks; ++k) {
    uint8_t port = 0;
    for (int n = 0; n < 8; ++n) port |= static_cast<uint8_t>((CpsInputBits[k][n] & 1) << n);
    nCpsInputPort[k] = port;
  }
  if (bCpsQuirkForgottn) {
    // The counters wrap as the board's do (only their low 16 bits are read).
    auto turn = [](int32_t& pos, int by) {
      pos = static_cast<int32_t>(static_cast<uint32_t>(pos) + static_cast<uint32_t>(by));
    };
    for (int d = 0; d < 2; ++d) {
      const int a = nCpsDialInput[4 * d];
      const int s = nCpsDialInput[4 * d + 1];
      // The position is centred on 0x80 and scaled down as the step size grows: position 0xC0 with
      // step 0x20 turns the dial by 64 * 224 / 256 = 56.
      turn(nCpsDialPos[d], ((a - 0x80) * (0x100 - s)) / 256);
    }
    for (int d = 0; d < 2; ++d) {
      const int s = nCpsDialInput[4 * d + 1];
      if (nCpsDialInput[4 * d + 2]) turn(nCpsDialPos[d], s);
      if (nCpsDialInput[4 * d + 3]) turn(nCpsDialPos[d], -s);
    }
  }
  ClearDirections(nCpsInputPort[0]);
  ClearDirections(nCpsInputPort[1]);
  if (bCpsQuirkGhouls) {
    for (int p = 0; p < 2; ++p) {
      uint8_t& port = nCpsInputPort[p];
      if ((port & 0x03) && (port & 0x0C)) {
        // A diagonal drops the direction held before it; one that is not
        // pressed any more is not added.
        port &= static_cast<uint8_t>(~(nCpsLastDir[p] & 0x0F));
      } else {
        // The last direction is stored only while no diagonal is held, so the filter gives the
        // same answer for as long as the diagonal lasts: 0x01 followed by 0x09 yields 0x08 on each
        // call. A diagonal pressed from rest passes whole.
        nCpsLastDir[p] = port;
      }
    }
  }
  // The further players' directions sit in different blocks on each board type, so each type
  // cleans its own.
  if (nEmuMaxPlayers > 2) {
    const bool four = nEmuMaxPlayers == 4;
    if (CpsIsCps2()) {
      ClearDirections(nCpsInputPort[6]);
      if (four) ClearDirections(nCpsInputPort[5]);
    } else {
      ClearDirections(nCpsInputPort[12]);
      if (four) ClearDirections(nCpsInputPort[13]);
      if (IsQsndCps1()) {
        ClearDirections(nCpsInputPort[16]);
        if (four) ClearDirections(nCpsInputPort[18]);
      }
    }
  }
  return 0;
}

int CpsIoConnect() {
  // CPU 0 has to be open while its map is changed. If that fails, no handler is installed.
  if (M68kOpen(0) != 0) return 1;
  pM68kMap->pReadByte = CpsBusReadByte;
  pM68kMap->pWriteByte = CpsBusWriteByte;
  pM68kMap->pReadWord = CpsBusReadWord;
  pM68kMap->pWriteWord = CpsBusWriteWord;
  M68kClose();
  return 0;
}
