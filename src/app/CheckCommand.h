#pragma once
#include <ostream>
#include <string>

namespace kestrel {

// `kestrel check`: validates every content file and lists every fault found, one a line.
// Exit status 0 when the content is sound, 1 when it has faults.
class CheckCommand {
 public:
  static int Run(const std::string& contentDir, std::ostream& out, std::ostream& err);
};

}  // namespace kestrel
