#include "platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !fs::path(value).is_absolute()) return std::nullopt;
  return fs::path(value);
}

fs::path HomeDirectory() {
  if (auto home = AbsolutePathFromEnvironment("HOME")) return *home;
  const passwd* account = getpwuid(getuid());
  return account && account->pw_dir ? fs::path(account->pw_dir) : fs::path();
}

}  // namespace

fs::path ResolveDataDirectory(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (auto dataHome = AbsolutePathFromEnvironment("XDG_DATA_HOME")) return *dataHome / "kestrel";
  fs::path home = HomeDirectory();
  return home.empty() ? home : home / ".local" / "share" / "kestrel";
}

}  // namespace kestrel
