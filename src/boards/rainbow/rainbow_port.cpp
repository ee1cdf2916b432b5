#include "boards/rainbow/rainbow_port.h"

#include "core/emu.h"
#include "cpu/z80/z80.h"

RainbowPortState RainbowPort{{}, {}, 0, 0, 0, 1, 0};
void (*pRainbowPortResetSound)() = nullptr;

namespace {

void NmiCheck() {
  if (RainbowPort.nNmiEnabled && RainbowPort.nNmiReq) {
    Z80RaiseNmi();
    RainbowPort.nNmiReq = 0;
  }
}

}  // namespace

void RainbowMainPortIndex(uint8_t nByte) { RainbowPort.nMainMode = nByte; }

void RainbowMainPortWrite(uint8_t nByte) {
  RainbowPortState& p = RainbowPort;
  switch (p.nMainMode) {
    case 0:
    case 2:
      p.SlaveData[p.nMainMode++] = nByte;
      break;
    case 1:
      p.nStatus |= 1;
      p.SlaveData[1] = nByte;
      p.nMainMode = 2;
      p.nNmiReq = 1;
      break;
    case 3:
      p.nStatus |= 2;
      p.SlaveData[3] = nByte;
      p.nMainMode = 4;
      p.nNmiReq = 1;
      break;
    case 4:
      if (nByte == 0 && pRainbowPortResetSound) pRainbowPortResetSound();
      break;
    default:
      break;
  }
}

uint8_t RainbowMainPortRead() {
  RainbowPortState& p = RainbowPort;
  switch (p.nMainMode) {
    case 0:
    case 2:
      return p.MasterData[p.nMainMode++];
    case 1:
      p.nStatus &= ~4;
      p.nMainMode = 2;
      return p.MasterData[1];
    case 3:
      p.nStatus &= ~8;
      p.nMainMode = 4;
      return p.MasterData[3];
    case 4:
      return p.nStatus;
    default:
      return 0;
  }
}

void RainbowSoundPortIndex(uint8_t nByte) { RainbowPort.nSlaveMode = nByte; }

void RainbowSoundPortWrite(uint8_t nByte) {
  RainbowPortState& p = RainbowPort;
  switch (p.nSlaveMode) {
    case 0:
    case 2:
      p.MasterData[p.nSlaveMode++] = nByte;
      break;
    case 1:
      p.nStatus |= 4;
      p.MasterData[1] = nByte;
      p.nSlaveMode = 2;
      break;
    case 3:
      p.nStatus |= 8;
      p.MasterData[3] = nByte;
      p.nSlaveMode = 4;
      break;
    case 5:
      p.nNmiEnabled = 0;
      return;
    case 6:
      p.nNmiEnabled = 1;
      break;
    default:
      break;
  }
  NmiCheck();
}

uint8_t RainbowSoundPortRead() {
  RainbowPortState& p = RainbowPort;
  // Reading byte 1 or 3 takes its status bit away before the NMI check.
  if (p.nSlaveMode == 1) p.nStatus &= ~1;
  if (p.nSlaveMode == 3) p.nStatus &= ~2;
  NmiCheck();
  switch (p.nSlaveMode) {
    case 0:
    case 2:
      return p.SlaveData[p.nSlaveMode++];
    case 1:
      p.nSlaveMode = 2;
      return p.SlaveData[1];
    case 3:
      p.nSlaveMode = 4;
      return p.SlaveData[3];
    case 4:
      return p.nStatus;
    default:
      return 0;
  }
}

void RainbowPortReset() { RainbowPort = RainbowPortState{{}, {}, 0, 0, 0, 1, 0}; }

void RainbowPortScan(int nAction) {
  RainbowPortState& p = RainbowPort;
  EmuScanArea(p.SlaveData, sizeof p.SlaveData, "slave_data");
  EmuScanArea(p.MasterData, sizeof p.MasterData, "master_data");
  EmuScanVar(p.nMainMode, "main_mode");
  EmuScanVar(p.nSlaveMode, "slave_mode");
  EmuScanVar(p.nStatus, "status");
  EmuScanVar(p.nNmiEnabled, "nmi_enabled");
  EmuScanVar(p.nNmiReq, "nmi_req");
  // Any loaded index is safe: only 0 and 2 index the data arrays.
  (void)nAction;
}
