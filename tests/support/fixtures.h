// The assembled test programs of tests/fixtures (see its CMakeLists.txt for
// the files each program gives).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvtest {

// The bytes of fixture file name (such as "cps_main.even"); empty when it
// was not built.
std::vector<uint8_t> ReadFixture(const std::string& name);

}  // namespace zvtest
