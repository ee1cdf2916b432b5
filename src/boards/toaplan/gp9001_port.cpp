// The port through which the drivers' handlers reach a chip's video RAM and
// registers. The address is a word offset of 13 bits; runs of data accesses
// wrap from the last word to the first, so nothing outside the chip's video
// RAM is ever read or written.
#include <cstdint>

#include "boards/toaplan/gp9001.h"

uint16_t* pGP9001VramPort[2] = {nullptr, nullptr};
uint32_t nGP9001RegIndex[2] = {0, 0};

uint32_t GP9001PortOffset(int nChip) {
  const auto nPort = reinterpret_cast<uintptr_t>(pGP9001VramPort[nChip]);
  const auto nBase = reinterpret_cast<uintptr_t>(pGP9001Vram[nChip]);
  return static_cast<uint32_t>((nPort - nBase) / 2) & (GP9001VramWords - 1);
}

void GP9001PortSetAddress(int nChip, uint32_t nValue) {
  pGP9001VramPort[nChip] = pGP9001Vram[nChip] + (nValue & (GP9001VramWords - 1));
}

void GP9001PortWrite(int nChip, uint32_t nValue) {
  const uint32_t n = GP9001PortOffset(nChip);
  pGP9001Vram[nChip][n] = static_cast<uint16_t>(nValue);
  pGP9001VramPort[nChip] = pGP9001Vram[nChip] + ((n + 1) & (GP9001VramWords - 1));
}

uint32_t GP9001PortRead(int nChip) { return pGP9001Vram[nChip][GP9001PortOffset(nChip)]; }

uint32_t GP9001PortReadNext(int nChip) {
  return pGP9001Vram[nChip][(GP9001PortOffset(nChip) + 1) & (GP9001VramWords - 1)];
}

void GP9001PortSetRegIndex(int nChip, uint32_t nValue) { nGP9001RegIndex[nChip] = nValue & 0xFF; }

void GP9001PortWriteReg(int nChip, uint32_t nValue) {
  pGP9001RegFile[nChip][nGP9001RegIndex[nChip] & 0xFF] = static_cast<uint16_t>(nValue);
}
