// Allocation failures of the ROM block and of the ROM buffers. The test
// binary's global operator new fails on request for large blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "core/emu.h"
#include "support/cps_test_drivers.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace {
bool gFailLarge = false;
// The smallest request that is refused. A 64 KB ROM buffer just meets it, while the small strings
// and vectors a test needs still get their memory.
constexpr std::size_t kLarge = 64 * 1024;

void* Allocate(std::size_t n) {
  if (gFailLarge && n >= kLarge) return nullptr;
  // malloc(0) may return null, which the throwing operators would take for a failure, so a size of
  // 0 asks for one byte.
  return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Refuses large blocks only while it is in scope, so the checks after the inner braces run with
// the normal allocator again.
struct FailLarge {
  FailLarge() { gFailLarge = true; }
  ~FailLarge() { gFailLarge = false; }
};

TEST(CpsAllocation, NoBlockMeansNoDefaultsAndAnInitThatFailsCleanly) {
  zvtest::DriverListScope scope{zvtest::CpsTestDrivers()};
  ASSERT_TRUE(zvtest::SelectDriver("tcps2"));
  // Neither 0 nor the 0x66 that CpsEngineAlloc writes as its default, so both a clear and a
  // default would show.
  nCpsLayerCtrlReg = 0x11;
  {
    FailLarge fail;
    EXPECT_EQ(EmuDrvInit(), 1);
  }
  EXPECT_EQ(pCpsGfx, nullptr);
  EXPECT_EQ(pCpsProgram, nullptr);
  EXPECT_EQ(nCpsLayerCtrlReg, 0x11) << "no defaults without a block";
  EXPECT_EQ(nCpsCyclesPerFrame, 196666) << "already the new set's";
  EXPECT_EQ(EmuDrvExit(), 0);
  EXPECT_EQ(nCpsBoardGen, 0);
  // Put back by hand so that later tests do not start from this one's marks.
  nCpsLayerCtrlReg = 0;
  nCpsCyclesPerFrame = 0;
}

TEST(CpsAllocation, ARomBufferThatCannotBeHadLeavesNothing) {
  zvtest::DriverListScope scope{zvtest::CpsTestDrivers()};
  zvtest::RomImages roms;
  ASSERT_TRUE(zvtest::SelectDriver("tcps1"));
  // 0x10000 bytes equals kLarge exactly, and the comparison in Allocate includes it.
  roms.Set(2, std::vector<uint8_t>(0x10000, 0x00));  // a 64 KB graphics ROM
  std::unique_ptr<uint8_t[]> buf;
  int len = -1;
  {
    FailLarge fail;
    EXPECT_EQ(CpsRomLoadAlloc(&buf, &len, 2), 1);
  }
  EXPECT_EQ(buf, nullptr);
  EXPECT_EQ(len, -1);
  EXPECT_EQ(roms.Requests(2), 0) << "nothing is read without a buffer";
  // The same call succeeds once FailLarge is gone, so the failure came from the buffer and not
  // from the ROM's description.
  EXPECT_EQ(CpsRomLoadAlloc(&buf, &len, 2), 0);
  EXPECT_EQ(len, 0x10000);
}

}  // namespace
