#pragma once
#include <filesystem>
#include <string>

namespace kestrel {

// The preference store's file inside the data directory.
inline constexpr const char* kPrefsFileName = "prefs.db";

// Where the game keeps its files: the override when given (--data-dir), else
// $XDG_DATA_HOME/kestrel, else $HOME/.local/share/kestrel (the account's home when HOME is
// unset). Empty or relative XDG_DATA_HOME and HOME values are ignored, as the XDG rules say.
// Empty only when no home directory can be found at all.
std::filesystem::path ResolveDataDirectory(const std::string& overrideDir);

}  // namespace kestrel
