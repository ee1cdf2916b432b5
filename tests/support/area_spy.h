// The board test kit's state-area spy: while an instance lives it is
// pEmuAreaHook and records every area a scan offers, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/emu.h"

namespace zvtest {

struct SpiedArea {
  std::string name;
  void* pData;
  int32_t nLen;
};

class AreaSpy {
 public:
  AreaSpy();
  ~AreaSpy();
  AreaSpy(const AreaSpy&) = delete;
  AreaSpy& operator=(const AreaSpy&) = delete;

  const std::vector<SpiedArea>& Areas() const { return areas_; }
  std::vector<std::string> Names() const;
  void Clear() { areas_.clear(); }

 private:
  static int Hook(EmuArea* pa);
  std::vector<SpiedArea> areas_;
  int (*saved_)(EmuArea*);
};

}  // namespace zvtest
