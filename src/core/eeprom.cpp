#include "core/eeprom.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/emu.h"

int nEEPROMAddressBits = 0;
int nEEPROMDataBits = 0;
uint32_t nEEPROMAddressMask = 0;
uint32_t nEEPROMDataMask = 0;
int nEEPROMSize = 0;
uint8_t* pEEPROMContents = nullptr;
EEPROMState EEPROMStatus{};

namespace {

std::unique_ptr<uint8_t[]> contents;

// Commands as the bits after the start bit read: start bit and opcode.
constexpr int32_t CmdMisc = 4;   // 1 00
constexpr int32_t CmdWrite = 5;  // 1 01
constexpr int32_t CmdRead = 6;   // 1 10
constexpr int32_t CmdErase = 7;  // 1 11

bool Wide() { return nEEPROMDataBits > 8; }

uint32_t ReadWord(uint32_t address) {
  if (!pEEPROMContents) return nEEPROMDataMask;
  address &= nEEPROMAddressMask;
  if (Wide()) return pEEPROMContents[2 * address] | (pEEPROMContents[2 * address + 1] << 8);
  return pEEPROMContents[address];
}

void WriteWord(uint32_t address, uint32_t value) {
  if (!pEEPROMContents) return;
  address &= nEEPROMAddressMask;
  value &= nEEPROMDataMask;
  if (Wide()) {
    pEEPROMContents[2 * address] = static_cast<uint8_t>(value);
    pEEPROMContents[2 * address + 1] = static_cast<uint8_t>(value >> 8);
  } else {
    pEEPROMContents[address] = static_cast<uint8_t>(value);
  }
}

bool High(int v) { return (v & 0xFF) != 0; }

}  // namespace

int EEPROMInit(int nAddressBits, int nDataBits) {
  EEPROMExit();
  if (nAddressBits < 1 || nAddressBits > 16 || nDataBits < 1 || nDataBits > 16) return 1;
  // The longest command (start bit, opcode, address, data) must fit the 31
  // value bits of the shift register.
  if (nAddressBits + nDataBits + 3 > 31) return 1;
  nEEPROMAddressBits = nAddressBits;
  nEEPROMDataBits = nDataBits;
  nEEPROMAddressMask = (1u << nAddressBits) - 1;
  nEEPROMDataMask = (1u << nDataBits) - 1;
  nEEPROMSize = ((nDataBits + 7) / 8) << nAddressBits;
  EEPROMStatus = EEPROMState{};
  contents.reset(new (std::nothrow) uint8_t[static_cast<std::size_t>(nEEPROMSize)]());
  if (!contents) {
    nEEPROMSize = 0;
    return 1;
  }
  pEEPROMContents = contents.get();
  EEPROMReset();
  return 0;
}

void EEPROMExit() {
  contents.reset();
  pEEPROMContents = nullptr;
  nEEPROMSize = 0;
}

void EEPROMReset() {
  EEPROMStatus.bWriteEnable = 0;
  EEPROMStatus.nReadBits = 0;
  EEPROMStatus.nBitCount = 0;
  EEPROMStatus.nShift = 0;
  EEPROMStatus.bDataOut = 1;
}

int EEPROMWrite(int bClock, int bChipSelect, int bDataIn) {
  EEPROMState& s = EEPROMStatus;
  const uint8_t clock = static_cast<uint8_t>(bClock & 0xFF);
  if (!High(bChipSelect)) {
    s.nReadBits = 0;
    s.nBitCount = 0;
    s.nShift = 0;
    s.bDataOut = 1;
    s.nClockLevel = clock;
    return 0;
  }
  if (!clock || s.nClockLevel) {
    s.nClockLevel = clock;
    return 0;
  }

  const int a = nEEPROMAddressBits;
  const int d = nEEPROMDataBits;
  if (s.nReadBits == 0) {
    const int32_t bit = High(bDataIn) ? 1 : 0;
    if (bit && s.nShift == 0) s.nBitCount = 0;
    // Bits past the longest command are counted but no longer shifted: the
    // shifter cannot overflow (and wrap back to a false start bit), so a new
    // command always needs chip select low first.
    if (s.nBitCount < a + d + 3) s.nShift = s.nShift * 2 + bit;
    if (s.nBitCount < 0x7FFFFFFF) ++s.nBitCount;

    if (s.nBitCount == a + d + 3) {
      if ((s.nShift >> (a + d)) == CmdWrite && s.bWriteEnable) {
        WriteWord(static_cast<uint32_t>(s.nShift >> d), static_cast<uint32_t>(s.nShift));
      }
    } else if (s.nBitCount == a + 3) {
      const int32_t c = s.nShift >> a;
      const uint32_t address = static_cast<uint32_t>(s.nShift) & nEEPROMAddressMask;
      switch (c) {
        case CmdMisc: {
          const int32_t sub = a >= 2 ? (s.nShift >> (a - 2)) & 3 : 0;
          if (sub == 0) s.bWriteEnable = 0;
          if (sub == 3) s.bWriteEnable = 1;
          break;
        }
        case CmdRead:
          s.nReadShift = static_cast<int32_t>(ReadWord(address));
          s.nReadBits = d + 1;
          break;
        case CmdErase:
          if (s.bWriteEnable) WriteWord(address, nEEPROMDataMask);
          break;
        default:  // CmdWrite: the data bits follow
          break;
      }
    }
  }

  if (s.nReadBits) {
    --s.nReadBits;
    s.bDataOut = static_cast<uint8_t>((s.nReadShift >> d) & 1);
    s.nReadShift = static_cast<int32_t>((static_cast<uint32_t>(s.nReadShift) << 1) & ((2u << d) - 1));
  } else {
    s.bDataOut = 1;
  }
  s.nClockLevel = clock;
  return 0;
}

int EEPROMRead() { return EEPROMStatus.bDataOut ? 1 : 0; }

int EEPROMFill(const void* pSrc, int nOffset, int nLen) {
  if (!pEEPROMContents || !pSrc || nOffset < 0 || nLen < 0 || nOffset > nEEPROMSize ||
      nLen > nEEPROMSize - nOffset) {
    return 1;
  }
  std::memcpy(pEEPROMContents + nOffset, pSrc, static_cast<std::size_t>(nLen));
  return 0;
}

int EEPROMScan(int nAction) {
  if (nAction & EmuScanVolatile) EmuScanVar(EEPROMStatus, "EEPROM");
  if ((nAction & EmuScanNonVolatile) && pEEPROMContents) EmuScanArea(pEEPROMContents, nEEPROMSize, "EEPROM");
  if ((nAction & EmuScanWrite) && (nAction & EmuScanVolatile)) {
    // A loaded state is not trusted: keep the counters within what the
    // protocol can reach.
    EEPROMState& s = EEPROMStatus;
    s.bDataOut = s.bDataOut ? 1 : 0;
    s.bWriteEnable = s.bWriteEnable ? 1 : 0;
    if (s.nReadBits < 0 || s.nReadBits > nEEPROMDataBits + 1) s.nReadBits = 0;
    if (s.nBitCount < 0) s.nBitCount = 0;
    // The shift register holds no more bits than were counted, and at most
    // the longest command's: a wider value would be shifted past 32 bits.
    const int held = std::min(s.nBitCount, nEEPROMAddressBits + nEEPROMDataBits + 3);
    if (s.nShift < 0 || s.nShift >= (int64_t{1} << held)) {
      s.nShift = 0;
      s.nBitCount = 0;
    }
  }
  return 0;
}
