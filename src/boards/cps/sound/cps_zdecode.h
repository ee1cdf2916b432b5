// The sound-program decoder of the CPS1 boards with the QSound-style sound
// board. Their first 32 KB of sound program are stored encrypted, and every
// byte decodes two ways: as the opcode the Z80 fetches and as the data it
// reads. The decoder runs once in the driver's init, right after the sound
// ROM is loaded into the lower half of the sound-program region, and leaves:
//
//   lower half 0x0000-0x7FFF   the data image (decoded in place)
//   lower half from 0x8000     the rest of the ROM as loaded (banked data)
//   upper half 0x0000-0x7FFF   the opcode image; the rest stays zero
//   pCpsSoundProgram           the upper half; the data image lies at
//                              pCpsSoundProgram - nCpsSoundProgramSize / 2
#pragma once

#include <cstdint>

// One family's key constants.
struct CpsZKeySet {
  uint32_t nSwapA;    // rounds 1 and 2: low half, then high half
  uint32_t nSwapB;    // rounds 3 and 4
  uint16_t nAddrKey;  // added to the address to form the select value
  uint8_t nXorKey;    // XORed in between rounds 2 and 3
};

// XORed into the address when a data byte's select value is formed; common
// to every family.
inline constexpr uint16_t CpsZDataMask = 0x1FC0;

// Rotates an 8-bit value left by one.
constexpr uint8_t CpsZRot(uint8_t v) { return static_cast<uint8_t>((v << 1) | (v >> 7)); }

// For bit pair j of v (bits 2j, 2j+1): exchanges the two bits when the bit of
// nSelect named by the 3-bit selector in nibble j of nKey is set. The reverse
// form takes pair j's selector from nibble 3 - j.
uint8_t CpsZSwapPairs(uint8_t v, uint16_t nKey, uint32_t nSelect);
uint8_t CpsZSwapPairsRev(uint8_t v, uint16_t nKey, uint32_t nSelect);

// Decodes nLength bytes; byte i has the address nBase + i. The data output
// may be the source itself; the opcode output must not overlap source bytes
// not yet read.
void CpsZDecode(const uint8_t* pSource, uint8_t* pOpcodes, uint8_t* pData, int nBase, int nLength, uint32_t nSwapA,
                uint32_t nSwapB, uint16_t nAddrKey, uint8_t nXorKey);

// The family entry points: each moves pCpsSoundProgram to the upper half of
// the region and decodes the first 0x8000 bytes with its family's keys into
// the two images; 0 when done. ROM bytes from 0x8000 on are not encrypted
// and stay as loaded.
int CpsZDecodeWof();
int CpsZDecodeDino();
int CpsZDecodePunisher();
int CpsZDecodeSlammast();

// The common body of the entry points, for a key set. 1 (nothing done) when
// the region's halves are too small for an image.
int CpsZDecodeRegion(const CpsZKeySet& keys);
