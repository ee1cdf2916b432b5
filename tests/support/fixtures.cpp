/*
 * Reads a fixture file whole, as raw bytes, giving an empty vector when it cannot be opened.
 */
#include "support/fixtures.h"

#include <fstream>
#include <iterator>

namespace zvtest {

std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream f(std::string(ZV_FIXTURE_DIR) + "/" + name, std::ios::binary);
  if (!f) return {};
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace zvtest
