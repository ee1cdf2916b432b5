// A driver's memory block, laid out region after region with a running
// offset. A pass over a NULL base only counts, so one layout function first
// sizes the block and then, over the allocated block, points each region
// into it:
//
//   void Layout(EmuBlockLayout& l) {
//     pRom = l.Take(0x80000);
//     pRam = l.Take(0x10000);
//   }
//   std::unique_ptr<uint8_t[]> block = EmuBlockMake(Layout);
//
// The regions follow one another without padding, in the order taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

class EmuBlockLayout {
 public:
  constexpr EmuBlockLayout() = default;
  constexpr explicit EmuBlockLayout(uint8_t* pBase) : pBase_(pBase) {}

  // The next nLen bytes: their address, NULL in a counting pass.
  uint8_t* Take(std::size_t nLen) {
    const std::size_t at = TakeOffset(nLen);
    return pBase_ ? pBase_ + at : nullptr;
  }
  template <typename T>
  T* TakeAs(std::size_t nLen) {
    return reinterpret_cast<T*>(Take(nLen));
  }
  // The next nLen bytes: their offset from the block's start.
  constexpr std::size_t TakeOffset(std::size_t nLen) {
    const std::size_t at = nAt_;
    nAt_ += nLen;
    return at;
  }
  // The bytes taken so far, which is the offset of the next region.
  constexpr std::size_t Size() const { return nAt_; }

 private:
  uint8_t* pBase_ = nullptr;
  std::size_t nAt_ = 0;
};

// Sizes the block with a counting pass of layout, allocates it zeroed and
// lays it out over it. NULL when it cannot be had: then only the counting
// pass ran, leaving NULL in the pointers layout sets.
template <typename F>
std::unique_ptr<uint8_t[]> EmuBlockMake(F&& layout) {
  EmuBlockLayout count;
  layout(count);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[count.Size()]());
  if (block) {
    EmuBlockLayout real(block.get());
    layout(real);
  }
  return block;
}
