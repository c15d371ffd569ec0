// The bytes of a file as a test reads them back.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace orv_test {

// All bytes of the file at `path`; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orv_test
