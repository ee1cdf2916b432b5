#include "boards/rainbow/rainbow_mcu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/emu.h"

uint32_t nRainbowMcuCurrentBank = 0;
uint32_t nRainbowMcuRandom = 0;

namespace {

constexpr uint32_t kRandomSeed = 0x2F6B3A91;
constexpr std::array<uint8_t, 6> kRandomOffsets{0, 16, 32, 56, 80, 96};

std::unique_ptr<uint8_t[]> pBanks[RainbowMcuBankCount];
const RainbowMcuTables kEmptyTables{};
const RainbowMcuTables* pTables = &kEmptyTables;

// xorshift32: a generator of the simulation's own, so a state and a replay
// carry it along.
uint32_t NextRandom() {
  uint32_t x = nRainbowMcuRandom ? nRainbowMcuRandom : kRandomSeed;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  nRainbowMcuRandom = x;
  return x;
}

uint8_t* Bank(int n) { return pBanks[n].get(); }

// Copies a table row into bank n from byte first, never past the bank.
void CopyRow(int n, int first, std::span<const uint8_t> row) {
  const std::size_t room = static_cast<std::size_t>(RainbowMcuBankLen - first);
  std::memcpy(Bank(n) + first, row.data(), std::min(row.size(), room));
}

void ServeRound(const RainbowMcuTables& t) {
  uint8_t* b1 = Bank(1);
  const unsigned r = b1[0x141];
  if (t.RoundHeader.empty() || t.RoundMap.empty() || r >= t.RoundWords.size() || r >= t.RoundValues.size()) return;
  CopyRow(1, 0, t.RoundHeader.first(std::min<std::size_t>(t.RoundHeader.size(), RainbowRoundHeaderLen)));
  CopyRow(2, 0, t.RoundMap.first(std::min<std::size_t>(t.RoundMap.size(), RainbowRoundMapLen)));
  b1[1] = t.RoundWords[r][0];
  b1[2] = t.RoundWords[r][1];
  const uint32_t v = t.RoundValues[r];
  for (int i = 0; i < 4; ++i) b1[0x142 + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  b1[0x148] = (r > 39 || r % 4 == 3) ? 1 : 0;
  b1[0x100] = 0xFF;
}

void ServeWorld(const RainbowMcuTables& t) {
  const unsigned w = Bank(0)[13] >> 2;
  if (t.WorldData.empty() || w >= t.World4.size() || w >= t.World5.size() || w >= t.World7.size()) return;
  CopyRow(4, 2, t.World4[w]);
  CopyRow(5, 2, t.World5[w]);
  CopyRow(7, 2, t.World7[w]);
  CopyRow(6, 2, t.WorldData.first(std::min<std::size_t>(t.WorldData.size(), RainbowWorldDataLen)));
  Bank(5)[0] = 0xFF;
}

void ServeRandom(const RainbowMcuTables& t) {
  uint8_t* b1 = Bank(1);
  const uint32_t j = NextRandom() % RainbowRandomRows;
  for (int i = 0; i < 6; ++i) {
    b1[0x14B + 2 * i] = kRandomOffsets[i];
    if (j < t.RandomRows.size()) b1[0x14A + 2 * i] = t.RandomRows[j][i];
  }
  b1[0x149] = 0xFF;
}

}  // namespace

void RainbowMcuSetTables(const RainbowMcuTables* p) { pTables = p ? p : &kEmptyTables; }

int RainbowMcuStart() {
  for (auto& bank : pBanks) {
    bank.reset(new (std::nothrow) uint8_t[RainbowMcuBankLen]);
    if (!bank) {
      RainbowMcuStop();
      return 1;
    }
    std::memset(bank.get(), 0xFF, RainbowMcuBankLen);
  }
  nRainbowMcuCurrentBank = 0;
  nRainbowMcuRandom = kRandomSeed;
  return 0;
}

void RainbowMcuStop() {
  for (auto& bank : pBanks) bank.reset();
}

void RainbowMcuBank(uint8_t nByte) { nRainbowMcuCurrentBank = nByte & 7u; }

void RainbowMcuWrite(uint32_t nOffset, uint8_t nByte) {
  uint8_t* b = Bank(static_cast<int>(nRainbowMcuCurrentBank & 7));
  if (b && nOffset < RainbowMcuBankLen) b[nOffset] = nByte;
}

uint8_t RainbowMcuRead(uint32_t nOffset) {
  const uint8_t* b = Bank(static_cast<int>(nRainbowMcuCurrentBank & 7));
  return (b && nOffset < RainbowMcuBankLen) ? b[nOffset] : 0;
}

uint8_t RainbowMcuStatus() { return 1; }

void RainbowMcuFrame(const uint8_t* pInputs) {
  if (!Bank(0)) return;
  const RainbowMcuTables& t = *pTables;
  if (Bank(1)[0x100] == 1) ServeRound(t);
  if (Bank(5)[0] == 1) ServeWorld(t);
  if (Bank(1)[0x149] == 1) ServeRandom(t);
  std::memcpy(Bank(0) + 3, pInputs, 4);
}

void RainbowMcuScan(int nAction) {
  static constexpr const char* kNames[RainbowMcuBankCount] = {"CRAM[0]", "CRAM[1]", "CRAM[2]", "CRAM[3]",
                                                              "CRAM[4]", "CRAM[5]", "CRAM[6]", "CRAM[7]"};
  for (int i = 0; i < RainbowMcuBankCount; ++i) {
    if (pBanks[i]) EmuScanArea(pBanks[i].get(), RainbowMcuBankLen, kNames[i]);
  }
  EmuScanVar(nRainbowMcuCurrentBank, "current_bank");
  EmuScanVar(nRainbowMcuRandom, "mcu_random");
  if (nAction & EmuScanWrite) nRainbowMcuCurrentBank &= 7;
}

uint8_t* RainbowMcuBankData(int n) { return (n >= 0 && n < RainbowMcuBankCount) ? Bank(n) : nullptr; }
