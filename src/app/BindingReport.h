#pragma once
#include <ostream>
#include <string>

namespace kestrel {

// `kestrel check --bindings`: what every button, slider, field and timed event of the content
// calls, one line each, "scene-or-template: object/path -> Type.Method(arg)", scenes in build
// order, then templates by name. The content is checked first; faulty content prints its faults.
class BindingReport {
 public:
  static int Run(const std::string& contentDir, std::ostream& out, std::ostream& err);
};

}  // namespace kestrel
