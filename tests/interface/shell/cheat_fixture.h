// A test board for the cheat engine and the DIP dialog: two 68000s on the
// real interface layer. CPU 0 has program ROM at 0x000000-0x00FFFF (read and
// fetch only) and work RAM at 0xFF0000-0xFFFFFF; CPU 1 has RAM at
// 0x100000-0x100FFF. Each frame the "game" stores 0x03 at 0xFF0010 (its lives
// counter), and the set has three DIP bytes (inputs 1-3) and a DIP list that
// tests fill in.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/cheat.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "interface/shell/bind.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/cheat_file.h"
#include "interface/shell/shell_fixture.h"
#include "support/test_drivers.h"

namespace cheattest {

inline std::vector<uint8_t> rom, ram, ram1;
inline uint8_t inputs[4];
inline std::vector<EmuDipInfo> dips;
inline int frames = 0;

// Host byte of a 68000 address in a buffer that starts at base.
inline uint8_t& At(std::vector<uint8_t>& buf, uint32_t base, uint32_t a) { return buf[(a - base) ^ 1]; }
inline uint8_t& Rom(uint32_t a) { return At(rom, 0, a); }
inline uint8_t& Ram(uint32_t a) { return At(ram, 0xFF0000, a); }
inline uint8_t& Ram1(uint32_t a) { return At(ram1, 0x100000, a); }

inline int Init() {
  rom.assign(0x10000, 0);
  ram.assign(0x10000, 0);
  ram1.assign(0x1000, 0);
  for (uint32_t a = 0; a < 0x100; ++a) Rom(a) = static_cast<uint8_t>(0x80 + a);
  frames = 0;
  if (M68kInit(2) != 0) return 1;
  M68kOpen(0);
  M68kMap(rom.data(), 0x000000, 0x00FFFF, M68kMapRom);
  M68kMap(ram.data(), 0xFF0000, 0xFFFFFF, M68kMapRam);
  M68kClose();
  M68kOpen(1);
  M68kMap(ram1.data(), 0x100000, 0x100FFF, M68kMapRam);
  M68kClose();
  return 0;
}

inline int Exit() {
  M68kExit();
  return 0;
}

inline int Frame() {
  ++frames;
  Ram(0xFF0010) = 0x03;
  return 0;
}

inline int InputInfo(EmuInputInfo* out, unsigned index) {
  static const EmuInputInfo list[] = {{"P1 Coin", EmuInputDigital, &inputs[0], "p1 coin"},
                                      {"Dip A", EmuInputDip, &inputs[1], "dip"},
                                      {"Dip B", EmuInputDip, &inputs[2], "dip"},
                                      {"Dip C", EmuInputDip, &inputs[3], "dip"}};
  if (index >= std::size(list)) return 1;
  if (out) *out = list[index];
  return 0;
}

inline int DipInfo(EmuDipInfo* out, unsigned index) {
  if (index >= dips.size()) return 1;
  if (out) *out = dips[index];
  return 0;
}

inline EmuDriver MakeDriver() {
  EmuDriver d{};
  d.szShortName = "cheatset";
  d.szFullName = "Cheat test set";
  d.szSystem = "Test";
  d.nFlags = EmuFlagWorking;
  d.nPlayers = 2;
  d.pGetInputInfo = InputInfo;
  d.pGetDipInfo = DipInfo;
  d.pInit = Init;
  d.pExit = Exit;
  d.pFrame = Frame;
  d.nWidth = 320;
  d.nHeight = 224;
  d.nAspectX = 4;
  d.nAspectY = 3;
  return d;
}

// The set started through the driver interface, with the cheat engine as
// the core's cheat services and a data folder for cheat files.
class CheatBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    CheatInstallServices();
    bCheatsPermitted = 1;
    driver_ = MakeDriver();
    scope_ = std::make_unique<zvtest::DriverListScope>(std::vector<const EmuDriver*>{&driver_});
    ASSERT_TRUE(zvtest::SelectDriver("cheatset"));
    ASSERT_EQ(EmuDrvInit(), 0);
    started_ = true;
  }
  void TearDown() override {
    if (started_) EmuDrvExit();
    EXPECT_EQ(pCheatList, nullptr);
    BindExit();
    scope_.reset();
    dips.clear();
    bCheatsPermitted = 1;
    pCheatServices = nullptr;
  }
  void CheatFile(const std::string& name, const std::string& text) {
    zvshell::WriteFile(home.Path("cheat/" + name + ".ini"), text);
  }
  // Runs n frames through the driver interface (cheats written before each).
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) EmuDrvFrame();
  }
  // Reads the byte as the game's CPU sees it.
  static int Peek(int cpu, uint32_t a) {
    M68kOpen(cpu);
    const int v = static_cast<int>(M68kReadByte(a));
    M68kClose();
    return v;
  }

  zvshell::HomeScope home;
  EmuDriver driver_{};
  std::unique_ptr<zvtest::DriverListScope> scope_;
  bool started_ = false;
};

}  // namespace cheattest
