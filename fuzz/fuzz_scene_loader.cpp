// libFuzzer target: one content file, read as the scene loader reads it (the linear parse with its
// checks, then a scene or a template built against the shipped assets and templates).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameStartup.h"
#include "platform/ContentJson.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

using namespace kestrel;

// The game's types are registered before the first input, as the program does at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!StartUpGame().empty()) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Engine engine;
  static ContentLibrary library(std::string(KESTREL_SOURCE_DIR) + "/content", engine.assets());
  static const bool opened = library.Open().empty();
  if (!opened) __builtin_trap();

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ContentError> errors;
  std::optional<Json> document = ContentJson::Parse(text, "fuzz.json", errors);
  for (const ContentError& e : errors) (void)e.Line();
  if (!document) return 0;
  auto templates = [](const std::string& name) { return library.LoadTemplate(name); };
  if (document->is_object() && document->contains("object")) {
    SceneLoader loader("fuzz.json", engine.assets(), templates);
    loader.LoadTemplate(*document);
  } else {
    SceneLoader loader("fuzz.json", engine.assets(), templates);
    Scene scene("Fuzz", 0);
    loader.LoadScene(*document, scene);
  }
  return 0;
}
