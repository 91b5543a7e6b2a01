#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

// The preference store's file inside the data directory.
inline constexpr const char* kPrefsFileName = "prefs.db";
// The file whose lock says which process owns the data directory.
inline constexpr const char* kLockFileName = "kestrel.lock";

// Where the game keeps its files: the override when given (--data-dir), else
// $XDG_DATA_HOME/kestrel, else $HOME/.local/share/kestrel (the account's home when HOME is
// unset). Empty or relative XDG_DATA_HOME and HOME values are ignored, as the XDG rules say.
// Empty only when no home directory can be found at all.
std::filesystem::path ResolveDataDirectory(const std::string& overrideDir);
// Where the game keeps what it can make again: $XDG_CACHE_HOME/kestrel, else
// $HOME/.cache/kestrel, by the same rules. Empty when no home directory can be found.
std::filesystem::path ResolveCacheDirectory();

// The folder of the running program, through /proc; empty when it cannot be read.
std::filesystem::path ProgramFolder();

// The content folder, looked up in this order: the option (--content), $KESTREL_CONTENT, the
// installed share/kestrel/content beside the program's bin folder, the source tree of a
// development build. An option or variable that is given is used alone; of the other two the
// first that holds a build.json is taken.
struct ContentLookup {
  std::string dir;                 // empty when none was found
  std::vector<std::string> tried;  // "PATH (what named it)", in order
  // "found no content (build.json) in: ..." with every place tried.
  std::string Error() const;
};
ContentLookup FindContentDirectory(const std::string& option);

// An exclusive lock on a data directory for as long as the object lives (flock on its lock
// file, which holds the owner's process id). Only one process at a time uses a directory's
// store and analytics.
class DataDirectoryLock {
 public:
  struct Result {
    std::unique_ptr<DataDirectoryLock> lock;  // null on failure
    std::string error;                        // "data directory D is in use by process N", or why not
    bool inUse = false;                       // another process holds it
  };
  // Creates the directory when absent and takes its lock, trying again for up to `wait`.
  static Result Acquire(const std::filesystem::path& dir, std::chrono::milliseconds wait);

  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace kestrel
