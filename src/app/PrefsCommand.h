#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/PrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace kestrel {

// `kestrel prefs`: reads and edits the preference store of a data directory. Each action
// returns the program's exit status: 0 done, 1 not found or refused, 2 bad value.
class PrefsCommand {
 public:
  PrefsCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  // The data directory of the --data-dir option (empty: the user's data home).
  static std::filesystem::path DataDirectory(const std::string& option);
  // Opens (creating when absent) the store of a data directory; a damaged file is reported
  // in the result and left as it is.
  static SqlitePrefsStore::OpenResult OpenStore(const std::filesystem::path& dataDir);

  // The kind a value's form suggests: an integer, a number with a point, else text.
  static PrefKind KindFromForm(const std::string& text);
  // The value read as that kind; nullopt when it does not fit.
  static std::optional<PrefValue> Convert(const std::string& text, PrefKind kind);

  int Dump(const std::filesystem::path& dataDir);
  int Get(const std::filesystem::path& dataDir, const std::string& key);
  int Set(const std::filesystem::path& dataDir, const std::string& key, const std::string& text,
          std::optional<PrefKind> kind);
  int Reset(const std::filesystem::path& dataDir);

 private:
  // The store of the directory; null after reporting why. Reading a directory that has no
  // store yet gives an empty memory store, so that looking creates nothing.
  std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir, bool forWriting);

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kestrel
