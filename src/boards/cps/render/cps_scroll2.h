// Scroll2: the 16x16 tilemap layer (1024 x 1024 pixels) with row scroll.
// The screen is cut into bands of 16 lines, one row of tiles each. The
// preparation reduces each band's row-scroll values to one record; drawing
// then draws a band either as a plain row of tiles or as a row of
// row-scrolled tiles whose renderer shifts every line by its own amount.
// CPS1 draws the whole screen, CPS2 the bands of the split being drawn.
//
// Cell (cx, ry) is at byte cx x 64 + (ry AND 15) x 4 + (ry AND 0x30) x 256 of
// the map. Screen line L uses row-scroll word (nCpsRowScrollOffset + L) AND
// 1023, of which the low 10 bits count.
#pragma once

#include <cstdint>

// Set-up state, written before each preparation.
extern const uint16_t* pCpsScroll2Map;  // the 16 KB map, null when there is none
extern int32_t nCpsScroll2X;            // 0-1023
extern int32_t nCpsScroll2Y;
extern const uint16_t* pCpsRowScroll;   // 1024 words, null with row scroll off
extern int32_t nCpsRowScrollOffset;     // the table index of screen line 0

// With s = nCpsScroll2Y AND 15, band k (0-14) covers lines 16k - s to
// 16k - s + 15 and shows map row ((nCpsScroll2Y >> 4) + k) AND 63.
struct CpsBandRecord {
  int32_t nStart;     // x scroll of the band: x plus its lowest row-scroll value, mod 1024
  int32_t nSpread;    // highest minus lowest row-scroll value, 0-1024; 0 is a plain band
  int32_t nFirstCol;  // nStart >> 4
  int32_t nLastCol;   // the column after the last one a row-scrolled band draws
  int16_t nShift[16]; // shift of each line
  int32_t nShiftMin;
  int32_t nShiftMax;
};
extern CpsBandRecord CpsScroll2Bands[15];
extern int32_t nCpsScroll2BandTop;  // 16 - s: the first line of band 1
extern int32_t nCpsScroll2BandEnd;  // the last band prepared
extern int32_t nCpsScroll2Blank;    // graphics address of the last blank tile of one draw
extern int32_t bCpsScroll2BandClip; // the band being drawn crosses the screen's or split's edge

// 1 when pCpsScroll2Map is null (nothing done), else 0.
int CpsScroll2PrepareCps1();
int CpsScroll2PrepareCps2();
int CpsScroll2DrawCps1();
int CpsScroll2DrawCps2();

// The lowest row-scroll value (start) and the spread over table indices
// first to end - 1, walking circular differences; the spread is cut at 1024.
void CpsScroll2RowSpan(int* start, int* spread, int first, int end);
// Fills the line shifts of every prepared band.
void CpsScroll2RowShifts();

// One band; the band argument is k - 1.
void CpsScroll2BandCps1(int band, int start);
void CpsScroll2BandCps2(int band, int start);
void CpsScroll2BandRowCps1(int band, const CpsBandRecord& record);
void CpsScroll2BandRowCps2(int band, const CpsBandRecord& record);

constexpr int CpsScroll2Cell(int cx, int ry) { return cx * 64 + (ry & 15) * 4 + (ry & 0x30) * 256; }
