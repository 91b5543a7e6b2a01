#include "app/CheckCommand.h"

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"

namespace kestrel {

int CheckCommand::Run(const std::string& contentDir, std::ostream& out, std::ostream& err) {
  // Templates are built as live objects, so an engine must be current while checking.
  Engine engine;
  ContentLibrary library(contentDir, engine.assets());
  const std::vector<ContentError> errors = library.CheckAll();
  for (const ContentError& e : errors) err << e.Line() << '\n';
  if (!errors.empty()) {
    err << errors.size() << " fault" << (errors.size() == 1 ? "" : "s") << " in " << contentDir << '\n';
    return 1;
  }
  out << "content is sound: " << contentDir << '\n';
  return 0;
}

}  // namespace kestrel
