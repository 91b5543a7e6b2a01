// libFuzzer target: a playtest script as `kestrel play --script` parses it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/PlaytestScript.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PlaytestScript script = PlaytestScript::Parse(in);
  for (const ScriptCommand& command : script.commands()) (void)command.Text();
  return 0;
}
