/*
 * Reads and changes the stored preferences from the command line: results go to out_, problems to
 * err_, and the return value is the exit code. Reading commands open the store without a lock and
 * take a missing store file as an empty one. Writing commands first take the data directory's
 * lock, then open the store, change it and flush, and report success once the flush has kept
 * everything.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "app/HeadlessRun.h"
#include "app/Wording.h"
#include "core/PrefKeys.h"
#include "platform/DataDirectory.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// The whole text has to be the number. For int, 12.5 stops at the point and is refused, and
// 3000000000 is out of range; for float, 1e3 is taken as 1000, while inf and nan parse but fail
// the finite check.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// "an int", "a float", "a text".
std::string Article(PrefKind kind) { return std::string(kind == PrefKind::Int ? "an " : "a ") + PrefKindName(kind); }

std::string DumpLine(const PrefEntry& e) {
  return e.key + "\t" + PrefKindName(KindOf(e.value)) + "\t" + FormatPrefValue(e.value);
}

}  // namespace

fs::path PrefsCommand::DataDirectory(const std::string& option) { return ResolveDataDirectory(option); }

SqlitePrefsStore::OpenResult PrefsCommand::OpenStore(const fs::path& dataDir, SqlitePrefsStore::Access access) {
  // Without this check the path below would be relative to the current folder.
  if (dataDir.empty()) return {nullptr, kNoDataDirectory};
  const fs::path file = dataDir / kPrefsFileName;
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file, access);
  std::error_code ec;
  // The hint is added for a file that is there but does not open, since otherwise there is nothing
  // to move. It starts on a new line, where Reset cuts it off.
  if (!opened.store && fs::is_regular_file(file, ec))
    opened.error += "\nto start afresh, `kestrel prefs reset --force` moves " + file.string() +
                    " aside (it is kept, under a timestamped name) and starts an empty store";
  return opened;
}

std::optional<PrefValue> PrefsCommand::Convert(const std::string& text, PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      if (auto v = ParseWhole<int>(text)) return PrefValue(*v);
      return std::nullopt;
    case PrefKind::Float:
      if (auto v = ParseWhole<float>(text)) return PrefValue(*v);
      return std::nullopt;
    case PrefKind::Text: return PrefValue(text);
  }
  return std::nullopt;
}

std::unique_ptr<PrefsStore> PrefsCommand::OpenForReading(const fs::path& dataDir) {
  std::error_code ec;
  // A plain file here would make the next check find no store and pass for an empty one.
  if (!dataDir.empty() && fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec)) {
    err_ << "kestrel: data directory " << dataDir.string() << " is not a folder\n";
    return nullptr;
  }
  // A missing store is answered from memory: Dump prints nothing and returns 0, Get finds no key.
  if (!dataDir.empty() && !fs::exists(dataDir / kPrefsFileName, ec)) return std::make_unique<MemoryPrefsStore>();
  SqlitePrefsStore::OpenResult opened = OpenStore(dataDir, SqlitePrefsStore::Access::ReadOnly);
  if (!opened.store) err_ << "kestrel: " << opened.error << '\n';
  return std::move(opened.store);
}

bool PrefsCommand::Lock(const fs::path& dataDir) {
  if (dataDir.empty()) {
    err_ << "kestrel: " << kNoDataDirectory << '\n';
    return false;
  }
  // The first try does not wait, so that the message about the wait appears before it starts.
  DataDirectoryLock::Result locked = DataDirectoryLock::Acquire(dataDir, std::chrono::milliseconds(0));
  if (locked.inUse) {
    err_ << "kestrel: " << locked.error << "; waiting up to " << kLockWait.count() << " s for it to end\n";
    locked = DataDirectoryLock::Acquire(dataDir, kLockWait);
  }
  if (!locked.lock) {
    err_ << "kestrel: " << locked.error << '\n';
    return false;
  }
  // Kept in the member so that the lock outlasts this call and covers the open, change and flush
  // that follow.
  lock_ = std::move(locked.lock);
  return true;
}

std::unique_ptr<PrefsStore> PrefsCommand::OpenForWriting(const fs::path& dataDir) {
  SqlitePrefsStore::OpenResult opened = OpenStore(dataDir);
  if (!opened.store) err_ << "kestrel: " << opened.error << '\n';
  return std::move(opened.store);
}

int PrefsCommand::Dump(const fs::path& dataDir) {
  std::unique_ptr<PrefsStore> store = OpenForReading(dataDir);
  if (!store) return HeadlessRun::kCannotStart;
  for (const PrefEntry& e : store->Entries()) out_ << DumpLine(e) << '\n';
  return 0;
}

int PrefsCommand::Get(const fs::path& dataDir, const std::string& key) {
  std::unique_ptr<PrefsStore> store = OpenForReading(dataDir);
  if (!store) return HeadlessRun::kCannotStart;
  const PrefValue* value = store->Find(key);
  if (!value) {
    err_ << "kestrel: no key '" << key << "'\n";
    return 1;
  }
  out_ << FormatPrefValue(*value) << '\n';
  return 0;
}

// The key, kind and text are settled before the lock is taken, so a malformed command neither
// waits nor touches the store.
int PrefsCommand::Set(const fs::path& dataDir, const std::string& key, const std::string& text,
                      std::optional<PrefKind> kind) {
  if (key.empty()) {
    err_ << "kestrel: the key is empty\n";
    return HeadlessRun::kMalformed;
  }
  const PrefKeyInfo* known = FindPrefKey(key);
  if (!known && !kind) {
    err_ << "kestrel: '" << key << "' is not a key of the game's catalogue; give --int, --float or --text to store "
         << "it anyway\n";
    return HeadlessRun::kMalformed;
  }
  if (known && kind && *kind != known->kind) {
    err_ << "kestrel: " << key << " holds " << Article(known->kind) << " value in the game's catalogue, not "
         << Article(*kind) << " one\n";
    return HeadlessRun::kMalformed;
  }
  // For an unknown key, kind has a value here, as the case with neither returned above.
  const PrefKind chosen = known ? known->kind : *kind;
  std::optional<PrefValue> value = Convert(text, chosen);
  if (!value) {
    err_ << "kestrel: '" << text << "' is not " << Article(chosen) << " value"
         << (chosen == PrefKind::Int ? " (whole numbers from -2147483648 to 2147483647)" : "")
         << (known ? ", which " + key + " holds" : std::string()) << '\n';
    return HeadlessRun::kMalformed;
  }
  if (!Lock(dataDir)) return HeadlessRun::kCannotStart;
  std::unique_ptr<PrefsStore> store = OpenForWriting(dataDir);
  if (!store) return HeadlessRun::kCannotStart;
  store->Set(key, *value);
  if (store->Flush() > 0) {
    err_ << "kestrel: the store did not keep " << key << '\n';
    return 1;
  }
  out_ << "set " << DumpLine({key, *value}) << " (" << (known ? "kind from the catalogue" : "kind given") << ")\n";
  return 0;
}

// force matters when the store does not open: then the file is moved aside and a new store opened.
// A store that opens is emptied in place, with or without it.
int PrefsCommand::Reset(const fs::path& dataDir, bool force) {
  if (!Lock(dataDir)) return HeadlessRun::kCannotStart;
  SqlitePrefsStore::OpenResult opened = OpenStore(dataDir);
  if (!opened.store && force && fs::is_regular_file(dataDir / kPrefsFileName)) {
    // The first line alone, since the rest advises the --force already given.
    err_ << "kestrel: " << opened.error.substr(0, opened.error.find('\n')) << '\n';
    if (!MoveAside(dataDir)) return HeadlessRun::kCannotStart;
    opened = OpenStore(dataDir);
  }
  if (!opened.store) {
    err_ << "kestrel: " << opened.error << '\n';
    return HeadlessRun::kCannotStart;
  }
  PrefsStore& store = *opened.store;
  // Counted first, because after DeleteAll the number would be gone.
  const std::size_t count = store.Entries().size();
  store.DeleteAll();
  if (store.Flush() > 0) {
    err_ << "kestrel: the store could not be emptied\n";
    return 1;
  }
  out_ << "reset: " << Counted(static_cast<long long>(count), "key") << " deleted\n";
  return 0;
}

// The -wal and -shm files beside the store belong to it and go with it.
bool PrefsCommand::MoveAside(const fs::path& dataDir) {
  const fs::path file = dataDir / kPrefsFileName;
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string aside = file.string() + ".damaged-" + stamp;
  std::error_code ec;
  // A name already taken, as by a second reset in the same second, gets -2, then -3 and so on.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  // The files share one new name before their suffixes, as SQLite finds a -wal file by its
  // database's name. A failed rename ends the move, and Reset then starts no new store beside
  // leftovers.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      err_ << "kestrel: cannot move " << from.string() << " aside: " << ec.message() << '\n';
      return false;
    }
  }
  out_ << "moved the store aside to " << aside << "; a new store is started\n";
  return true;
}

// Opens and creates nothing; neither path needs to exist.
int PrefsCommand::Path(const fs::path& dataDir) {
  if (dataDir.empty()) {
    err_ << "kestrel: " << kNoDataDirectory << '\n';
    return HeadlessRun::kCannotStart;
  }
  out_ << "data directory\t" << dataDir.string() << "\nstore\t" << (dataDir / kPrefsFileName).string() << '\n';
  return 0;
}

}  // namespace kestrel
