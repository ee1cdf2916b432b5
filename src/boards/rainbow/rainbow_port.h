// The mailbox between the main 68000 and the sound Z80: each side selects an
// index with one byte write, then reads or writes data bytes at it, the index
// moving on by itself. Bytes 1 and 3 of each direction raise a status bit;
// a main-side post of byte 1 or 3 asks for an NMI on the sound side, which is
// delivered the next time the sound CPU touches its data port.
#pragma once

#include <cstdint>

void RainbowMainPortIndex(uint8_t nByte);
void RainbowMainPortWrite(uint8_t nByte);
uint8_t RainbowMainPortRead();
void RainbowSoundPortIndex(uint8_t nByte);
void RainbowSoundPortWrite(uint8_t nByte);
uint8_t RainbowSoundPortRead();
// Empties the mailbox: no data, indexes 0, NMI enabled and none pending.
void RainbowPortReset();
void RainbowPortScan(int nAction);

// The mailbox's bytes, open to tests.
struct RainbowPortState {
  uint8_t SlaveData[4];   // main side to sound side
  uint8_t MasterData[4];  // sound side to main side
  uint8_t nMainMode;
  uint8_t nSlaveMode;
  uint8_t nStatus;  // bit 0/1: main-to-sound byte 1/3 waiting; bit 2/3: sound-to-main
  uint8_t nNmiEnabled;
  uint8_t nNmiReq;
};
extern RainbowPortState RainbowPort;

// Called when the main side holds the sound CPU in reset: the board resets
// the Z80, runs it a little and counts the cycles in its frame.
extern void (*pRainbowPortResetSound)();
