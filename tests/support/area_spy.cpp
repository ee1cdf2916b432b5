/*
 * Lists the state areas offered through pEmuAreaHook between a spy's construction and its
 * destruction, which restores the saved hook.
 */
#include "support/area_spy.h"

namespace zvtest {
namespace {
// The hook is a plain function pointer, so it finds its spy here.
AreaSpy* gActive = nullptr;
}  // namespace

AreaSpy::AreaSpy() : saved_(pEmuAreaHook) {
  gActive = this;
  pEmuAreaHook = Hook;
}

AreaSpy::~AreaSpy() {
  pEmuAreaHook = saved_;
  gActive = nullptr;
}

std::vector<std::string> AreaSpy::Names() const {
  std::vector<std::string> names;
  for (const SpiedArea& a : areas_) names.push_back(a.name);
  return names;
}

int AreaSpy::Hook(EmuArea* pa) {
  if (gActive && pa) gActive->areas_.push_back({pa->szName ? pa->szName : "", pa->pData, pa->nLen});
  return 0;
}

}  // namespace zvtest
