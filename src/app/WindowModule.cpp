#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/DataDirectory.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// Where the module may be: beside the program, then in lib/kestrel beside its bin folder.
std::vector<fs::path> Places() {
  const fs::path folder = ProgramFolder();
  if (folder.empty()) return {};
  return {folder / WindowModule::kFileName, folder.parent_path() / "lib" / "kestrel" / WindowModule::kFileName};
}

std::string LoadError() {
  const char* reason = dlerror();
  return reason ? reason : "unknown reason";
}

}  // namespace

std::string WindowModule::Check(const WindowFrontEnd* table) {
  if (!table) return std::string("its entry point ") + kEntryPoint + " gives no table";
  if (std::strcmp(table->build, KESTREL_WINDOW_BUILD) != 0)
    return std::string("it was built for kestrel ") + table->build + ", not " + KESTREL_WINDOW_BUILD;
  if (table->tableSize != sizeof(WindowFrontEnd) || table->optionsSize != sizeof(WindowCommandOptions))
    return "it was built from other sources than the program";
  if (!table->run || !table->screenshots) return "its table lacks a command";
  return "";
}

const WindowFrontEnd* WindowModule::LoadFile(const std::string& path, std::string& error) {
  // Every symbol is bound now, so that a module of another build fails here, not in a frame.
  // The module stays loaded to the end of the process: the functions it gives live in it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error = LoadError();
    return nullptr;
  }
  dlerror();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kEntryPoint));
  if (!entry) {
    error = path + ": it has no entry point " + kEntryPoint;
    return nullptr;
  }
  const WindowFrontEnd* table = entry();
  if (const std::string problem = Check(table); !problem.empty()) {
    error = path + ": " + problem;
    return nullptr;
  }
  return table;
}

const WindowFrontEnd* WindowModule::Load(std::ostream& err) {
  const std::vector<fs::path> places = Places();
  std::error_code ec;
  for (const fs::path& place : places) {
    if (!fs::exists(place, ec)) continue;
    std::string error;
    const WindowFrontEnd* loaded = LoadFile(place.string(), error);
    if (!loaded) err << "kestrel: cannot load the window module: " << error << '\n';
    return loaded;
  }
  err << "kestrel: found no window module (" << kFileName << ") in:";
  for (const fs::path& place : places) err << "\n  " << place.string();
  err << "\n(the window is built with the program: make window, or make install)\n";
  return nullptr;
}

}  // namespace kestrel
