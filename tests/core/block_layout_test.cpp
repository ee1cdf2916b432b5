/*
 * Checks that one layout function can both size a block and hand out its regions. Over no base,
 * EmuBlockLayout only counts and gives null pointers; over a base, each region starts where the
 * previous one ended. EmuBlockMake runs the function once each way and returns the zeroed block
 * that owns the memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/block_layout.h"

namespace {

// Region lengths of a made-up board, with an empty region (a RAM stretch's
// end marker) and odd lengths that no later region may round away.
constexpr std::array<std::size_t, 6> kLengths = {0x100, 3, 0, 0x2000, 1, 0x41};
constexpr std::size_t kTotal = 0x100 + 3 + 0x2000 + 1 + 0x41;

constexpr std::array<std::size_t, 7> Offsets() {
  EmuBlockLayout l;
  std::array<std::size_t, 7> at{};
  for (std::size_t i = 0; i < kLengths.size(); ++i) at[i] = l.TakeOffset(kLengths[i]);
  at[6] = l.Size();
  return at;
}
// Offsets are known when the program is built, for boards that check their
// layout there.
static_assert(Offsets()[0] == 0 && Offsets()[1] == 0x100 && Offsets()[2] == 0x103 && Offsets()[3] == 0x103 &&
              Offsets()[4] == 0x2103 && Offsets()[5] == 0x2104 && Offsets()[6] == kTotal);

struct Board {
  std::array<uint8_t*, kLengths.size()> regions{};
  uint16_t* words = nullptr;
  // Counts the runs, because EmuBlockMake calls Layout twice; a layout function must therefore
  // bear being repeated.
  int passes = 0;
  void Layout(EmuBlockLayout& l) {
    ++passes;
    for (std::size_t i = 0; i < kLengths.size(); ++i) regions[i] = l.Take(kLengths[i]);
    // The argument is a length in bytes, not in words: the total grows by 0x10.
    words = l.TakeAs<uint16_t>(0x10);
  }
};

TEST(BlockLayout, ACountingPassSizesTheBlockAndPointsNowhere) {
  Board b;
  // Starts with non-null pointers, so the nulls below prove that the counting pass wrote them.
  b.regions.fill(reinterpret_cast<uint8_t*>(&b));
  EmuBlockLayout count;
  b.Layout(count);
  EXPECT_EQ(count.Size(), kTotal + 0x10);
  for (uint8_t* p : b.regions) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(b.words, nullptr);
}

TEST(BlockLayout, RegionsFollowOneAnotherOverABase) {
  std::vector<uint8_t> store(kTotal + 0x10);
  Board b;
  EmuBlockLayout l(store.data());
  b.Layout(l);
  const auto at = Offsets();
  for (std::size_t i = 0; i < kLengths.size(); ++i) EXPECT_EQ(b.regions[i], store.data() + at[i]) << "region " << i;
  // No padding is added before the words; they start right at kTotal.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(b.words), store.data() + kTotal);
  EXPECT_EQ(l.Size(), store.size());
}

TEST(BlockLayout, MakeSizesAllocatesZeroedAndLaysOut) {
  Board b;
  std::unique_ptr<uint8_t[]> block = EmuBlockMake([&b](EmuBlockLayout& l) { b.Layout(l); });
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(b.passes, 2);
  const auto at = Offsets();
  for (std::size_t i = 0; i < kLengths.size(); ++i) EXPECT_EQ(b.regions[i], block.get() + at[i]) << "region " << i;
  EXPECT_EQ(b.regions[2], b.regions[3]) << "an empty region has the address of the next";
  EXPECT_EQ(reinterpret_cast<uint8_t*>(b.words), block.get() + kTotal);
  EXPECT_TRUE(std::all_of(block.get(), block.get() + kTotal + 0x10, [](uint8_t v) { return v == 0; }));
}

}  // namespace
