/*
 * Turns converted graphics, two 32-bit words of eight 4-bit pens per 8-byte row, back into ROM
 * images. The pen and tile functions read or edit a region in place; the encoders walk its rows
 * and, through PlaneByte, split each half-row word into four one-bit planes. They differ in which
 * ROM and offset a plane goes to. Size checks throw std::invalid_argument through Require.
 */
#include "support/cps_gfx_encode.h"

#include <cstring>
#include <stdexcept>

namespace zvtest {
namespace {

constexpr std::size_t kRow = 8;
constexpr std::size_t kMb = 0x100000;

void Require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(what);
}

// memcpy reads the word in host byte order and needs no alignment; the caller keeps off + 4 within
// the region.
uint32_t Word(std::span<const uint8_t> region, std::size_t off) {
  uint32_t w;
  std::memcpy(&w, region.data() + off, 4);
  return w;
}

// The ROM byte that gives plane p of the half-row word at off.
uint8_t PlaneByte(std::span<const uint8_t> region, std::size_t off, int p) {
  const uint32_t w = Word(region, off);
  uint8_t b = 0;
  for (int x = 0; x < 8; ++x) {
    const uint32_t pen = (w >> (4 * (7 - x))) & 0xF;
    // Pixel 0 is the top nibble and becomes bit 7. With pen 1 at x 0 and pen 0 elsewhere, plane 0
    // builds 0x80 and returns 0x7F, while planes 1 to 3 return 0xFF.
    b |= static_cast<uint8_t>(((pen >> p) & 1u) << (7 - x));
  }
  return static_cast<uint8_t>(~b);  // plane bits are stored inverted
}

// Plane pair p, p+1 of the half-row word at off as two ROM bytes.
void PutPair(CpsRom& rom, std::size_t at, std::span<const uint8_t> region, std::size_t off, int p) {
  rom[at] = PlaneByte(region, off, p);
  rom[at + 1] = PlaneByte(region, off, p + 1);
}

// Gives the word that holds the pixel: in a 32-pixel tile, x 20, y 3 is at address + 48 + 8. An
// 8-pixel tile still steps 8 bytes a row, leaving the other half-row alone.
std::size_t PixelOffset(std::size_t address, int size, int x, int y) {
  const std::size_t stride = size == 32 ? 16 : kRow;
  return address + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8) * 4;
}

int Nibble(std::span<const uint8_t> region, std::size_t wordOff, int x) {
  return static_cast<int>((Word(region, wordOff) >> (4 * (7 - x))) & 0xF);
}

void SetNibble(std::span<uint8_t> region, std::size_t wordOff, int x, int pen) {
  uint32_t w = Word(region, wordOff);
  const int shift = 4 * (7 - x);
  w = (w & ~(0xFu << shift)) | (static_cast<uint32_t>(pen & 0xF) << shift);
  std::memcpy(region.data() + wordOff, &w, 4);
}

}  // namespace

// Row 3, x 10 reads the word at 3 * 8 + 4 = 28, nibble 2, which is shifted down by 20.
int CpsGfxPen(std::span<const uint8_t> region, std::size_t row, int x) {
  return Nibble(region, row * kRow + static_cast<std::size_t>(x / 8) * 4, x % 8);
}

void CpsGfxSetPen(std::span<uint8_t> region, std::size_t row, int x, int pen) {
  SetNibble(region, row * kRow + static_cast<std::size_t>(x / 8) * 4, x % 8, pen);
}

void CpsGfxPutTile(std::span<uint8_t> region, std::size_t address, int size, std::span<const uint8_t> pens) {
  Require(size == 8 || size == 16 || size == 32, "tile size is 8, 16 or 32");
  Require(pens.size() == static_cast<std::size_t>(size * size), "one pen per pixel");
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      SetNibble(region, PixelOffset(address, size, x, y), x % 8, pens[static_cast<std::size_t>(y * size + x)]);
    }
  }
}

std::vector<uint8_t> CpsGfxGetTile(std::span<const uint8_t> region, std::size_t address, int size) {
  Require(size == 8 || size == 16 || size == 32, "tile size is 8, 16 or 32");
  std::vector<uint8_t> pens;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      pens.push_back(static_cast<uint8_t>(Nibble(region, PixelOffset(address, size, x, y), x % 8)));
    }
  }
  return pens;
}

std::vector<CpsRom> CpsGfxEncodeWide4(std::span<const uint8_t> region) {
  Require(region.size() % kRow == 0, "whole rows");
  const std::size_t rows = region.size() / kRow;
  std::vector<CpsRom> roms(4, CpsRom(rows * 2));
  for (std::size_t i = 0; i < rows; ++i) {
    // ROMs 0 and 1 carry planes 0-1 and 2-3 of the left word, ROMs 2 and 3 the same for the right
    // word.
    for (int r = 0; r < 4; ++r) PutPair(roms[r], 2 * i, region, i * kRow + (r / 2) * 4, (r % 2) * 2);
  }
  return roms;
}

std::vector<CpsRom> CpsGfxEncodeNarrow8(std::span<const uint8_t> region) {
  Require(region.size() % kRow == 0, "whole rows");
  const std::size_t rows = region.size() / kRow;
  std::vector<CpsRom> roms(8, CpsRom(rows));
  for (std::size_t i = 0; i < rows; ++i) {
    for (int r = 0; r < 8; ++r) roms[r][i] = PlaneByte(region, i * kRow + (r / 4) * 4, r % 4);
  }
  return roms;
}

std::vector<CpsRom> CpsGfxEncodeSplit2(std::span<const uint8_t> region) {
  Require(region.size() == 4 * kMb, "a 4 MB region");
  const std::size_t rows = region.size() / kRow;  // 512 K rows: left halves in the first MB
  std::vector<CpsRom> roms(2, CpsRom(2 * kMb));
  for (std::size_t i = 0; i < rows; ++i) {
    for (int r = 0; r < 2; ++r) {
      // The last row, 0x7FFFF, puts its left pair at 0xFFFFE and its right pair at 0x1FFFFE, so
      // the halves do not overlap.
      PutPair(roms[r], 2 * i, region, i * kRow, 2 * r);
      PutPair(roms[r], kMb + 2 * i, region, i * kRow + 4, 2 * r);
    }
  }
  return roms;
}

std::vector<CpsRom> CpsGfxEncodeQuarters(std::span<const uint8_t> region) {
  Require(region.size() == 4 * kMb, "a 4 MB region");
  constexpr std::size_t kQuarterRows = 0x40000;  // a 512 KB quarter of pairs
  std::vector<CpsRom> roms(2, CpsRom(2 * kMb));
  for (std::size_t q = 0; q < 4; ++q) {
    // Quarters 0 and 1 take the left and right words of the first 2 MB, 2 and 3 those of the
    // second; quarter 3 starts at row 0x40000 and ROM offset 0x180000.
    const std::size_t firstRow = (q / 2) * kQuarterRows;
    const std::size_t half = (q % 2) * 4;
    for (std::size_t i = 0; i < kQuarterRows; ++i) {
      for (int r = 0; r < 2; ++r) PutPair(roms[r], q * 0x80000 + 2 * i, region, (firstRow + i) * kRow + half, 2 * r);
    }
  }
  return roms;
}

std::vector<CpsRom> CpsGfxEncodeCps2(std::span<const uint8_t> region) {
  constexpr std::size_t kBlock = 0x80000;
  Require(region.size() % (4 * kBlock) == 0, "whole 512 KB blocks in each ROM");
  const std::size_t len = region.size() / 4;
  std::vector<CpsRom> roms(4, CpsRom(len));
  for (std::size_t k = 0; k < len / kBlock; ++k) {
    for (std::size_t j = 0; j < kBlock / 4; ++j) {
      for (std::size_t unitHalf = 0; unitHalf < 2; ++unitHalf) {
        // Neighbouring pairs in a ROM come from rows 0x20000 apart: with k 0 and j 1, row 1 goes
        // to offset 4 and row 0x20001 to offset 6.
        const std::size_t row = k * 0x40000 + unitHalf * 0x20000 + j;
        for (int r = 0; r < 4; ++r) {
          PutPair(roms[r], k * kBlock + 4 * j + 2 * unitHalf, region, row * kRow + (r / 2) * 4, (r % 2) * 2);
        }
      }
    }
  }
  return roms;
}

void CpsStarEncode(CpsRom& first, CpsRom& third, std::span<const uint8_t> stars) {
  Require(stars.size() == 8192, "two layers of 4096 bytes");
  Require(first.size() >= 8192 && third.size() >= 8192, "star ROMs of at least 8 KB");
  for (std::size_t k = 0; k < 4096; ++k) {
    // The odd bytes keep what the ROMs held.
    first[2 * k] = stars[k];
    third[2 * k] = stars[4096 + k];
  }
}

}  // namespace zvtest
