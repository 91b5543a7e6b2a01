// libFuzzer target: a recording as `kestrel replay` reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Recording.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)Recording::FromJsonText(std::string(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
