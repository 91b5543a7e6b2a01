/*
 * Works out where the game's data, cache and content folders are, from environment variables, the
 * account record and the program's own location, and guards the data folder with a file lock. The
 * path functions only compute a path and create nothing; an empty data or cache path means that no
 * home was found. Content lookup goes through candidate folders in order and keeps a record of
 * each one it tried for the error text. Acquire is the step that changes the disk: it makes the
 * folder, opens the lock file, polls for the lock and passes the descriptor to the object whose
 * destructor closes it.
 */
#include "platform/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// An empty value makes an empty path, which is not absolute, so unset, empty and relative values
// all end as nullopt.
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

// The error_code overload does not throw: a missing or unreadable folder just counts as holding no
// content.
bool HoldsContent(const fs::path& dir) {
  std::error_code ignored;
  return fs::is_regular_file(dir / "build.json", ignored);
}

// The process id written in a lock file, or "" when it holds none yet.
std::string OwnerOf(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  std::string owner = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
  while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
  return owner;
}

// The id only names the owner in messages; the lock holds without it.
bool WriteOwner(int fd) {
  const std::string pid = std::to_string(getpid()) + "\n";
  // Truncating comes first because a shorter id would leave the tail of a longer one: "789\n"
  // written over "123456\n" would read "789\n56\n".
  return ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

}  // namespace

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program.parent_path();
}

fs::path ResolveDataDirectory(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (auto dataHome = AbsolutePathFromEnvironment("XDG_DATA_HOME")) return *dataHome / "kestrel";
  fs::path home = HomeDirectory();
  // Without this check an empty home would give the relative path .local/share/kestrel, which
  // lands in whatever the working directory is.
  return home.empty() ? home : home / ".local" / "share" / "kestrel";
}

fs::path ResolveCacheDirectory() {
  if (auto cacheHome = AbsolutePathFromEnvironment("XDG_CACHE_HOME")) return *cacheHome / "kestrel";
  fs::path home = HomeDirectory();
  return home.empty() ? home : home / ".cache" / "kestrel";
}

std::string ContentLookup::Error() const {
  std::string text = "found no content (build.json) in:";
  for (const std::string& place : tried) text += "\n  " + place;
  return text + "\n(give --content DIR or set KESTREL_CONTENT)";
}

namespace {

// The places to look, in order: a given option or variable alone, else the installed and the
// source tree's folders.
std::vector<std::pair<fs::path, const char*>> ContentPlaces(const std::string& option) {
  if (!option.empty()) return {{option, "--content"}};
  if (const char* env = std::getenv("KESTREL_CONTENT"); env && *env) return {{env, "KESTREL_CONTENT"}};
  std::vector<std::pair<fs::path, const char*>> places;
  // For a program in /opt/game/bin the parent is /opt/game, which gives
  // /opt/game/share/kestrel/content.
  if (fs::path folder = ProgramFolder(); !folder.empty())
    places.emplace_back((folder.parent_path() / "share" / "kestrel" / "content").lexically_normal(),
                        "installed beside the program");
#ifdef KESTREL_CONTENT_DIR
  places.emplace_back(KESTREL_CONTENT_DIR, "the source tree of this build");
#endif
  return places;
}

}  // namespace

ContentLookup FindContentDirectory(const std::string& option) {
  ContentLookup lookup;
  for (const auto& [dir, origin] : ContentPlaces(option)) {
    // Recorded before the test, so that failed places are listed too; after a success the last
    // entry is the folder taken.
    lookup.tried.push_back(dir.string() + " (" + origin + ")");
    if (!HoldsContent(dir)) continue;
    lookup.dir = dir.string();
    break;
  }
  return lookup;
}

DataDirectoryLock::Result DataDirectoryLock::Acquire(const fs::path& dir, std::chrono::milliseconds wait) {
  std::error_code ec;
  // The result of creating is not looked at: the is_directory test below decides, whether the
  // folder was there before or was just made.
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return {nullptr, "data directory " + dir.string() + " is not a folder", false};
  const fs::path file = dir / kLockFileName;
  // An flock belongs to the open file, which a child process shares; O_CLOEXEC stops a program
  // started from here from keeping the lock after this process ends.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return {nullptr, "cannot open " + file.string() + ": " + std::strerror(errno), false};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Tries without blocking and sleeps in between, so the wait has an end. A wait of zero still
  // makes one attempt.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      // The text is taken before close(), which may change errno.
      const std::string reason = std::strerror(errno);
      close(fd);
      return {nullptr, "cannot lock " + file.string() + ": " + reason, false};
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string owner = OwnerOf(fd);
      close(fd);
      return {nullptr,
              "data directory " + dir.string() + " is in use by " +
                  (owner.empty() ? std::string("another process") : "process " + owner),
              true};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Written only once the lock is held, so a process that is still waiting cannot overwrite the
  // owner's id.
  WriteOwner(fd);
  return {std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd)), "", false};
}

// The lock goes with the descriptor; the file stays, so that a waiting process keeps the same one.
DataDirectoryLock::~DataDirectoryLock() { close(fd_); }

}  // namespace kestrel
