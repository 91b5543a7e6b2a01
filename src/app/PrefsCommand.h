#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/PrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace kestrel {

// `kestrel prefs`: reads and edits the preference store of a data directory. Reading needs no
// lock, so it works while a game runs there; writing waits for the data directory's lock. Each
// action returns the program's exit status: 0 done, 1 not found or refused, 2 bad value,
// 3 the store cannot be used (damaged, the directory is a file or stays in use).
class PrefsCommand {
 public:
  static constexpr const char* kNoDataDirectory = "no data directory: set --data-dir, XDG_DATA_HOME or HOME";
  // How long a write waits for a game in the same data directory to end.
  static constexpr std::chrono::seconds kLockWait{10};

  PrefsCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  // The data directory of the --data-dir option (empty: the user's data home).
  static std::filesystem::path DataDirectory(const std::string& option);
  // Opens (creating when absent) the store of a data directory; a damaged file is reported
  // in the result, with how to recover, and left as it is.
  // ReadOnly writes nothing, not even to an empty store.
  static SqlitePrefsStore::OpenResult OpenStore(const std::filesystem::path& dataDir,
                                                SqlitePrefsStore::Access access = SqlitePrefsStore::Access::ReadWrite);

  // The value read as that kind; nullopt when it does not fit.
  static std::optional<PrefValue> Convert(const std::string& text, PrefKind kind);

  int Dump(const std::filesystem::path& dataDir);
  int Get(const std::filesystem::path& dataDir, const std::string& key);
  // A key of the game's catalogue takes the kind it has there (a given kind must agree); any
  // other key needs its kind given.
  int Set(const std::filesystem::path& dataDir, const std::string& key, const std::string& text,
          std::optional<PrefKind> kind);
  // Deletes every key. Forced, a store that cannot be opened is moved aside to a timestamped
  // name (never deleted) and a new one started.
  int Reset(const std::filesystem::path& dataDir, bool force);
  // The data directory and the store's file, one a line.
  int Path(const std::filesystem::path& dataDir);

 private:
  // The store of the directory for reading; null after reporting why. A directory that has
  // no store yet gives an empty memory store, so that looking creates nothing.
  std::unique_ptr<PrefsStore> OpenForReading(const std::filesystem::path& dataDir);
  // Takes the directory's lock, waiting for a running game to end; false after reporting why.
  bool Lock(const std::filesystem::path& dataDir);
  std::unique_ptr<PrefsStore> OpenForWriting(const std::filesystem::path& dataDir);
  // Moves a store that cannot be opened aside; false after reporting why.
  bool MoveAside(const std::filesystem::path& dataDir);

  std::unique_ptr<DataDirectoryLock> lock_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kestrel
