#include "rankservice/RankStore.h"

#include <charconv>

#include "rankservice/RedisRankStore.h"
#include "rankservice/SqliteRankStore.h"

namespace kestrel::ranks {

namespace {

bool ParseNumber(const std::string& text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to reach the end rejects "6380x", and empty text fails too.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::unique_ptr<RankStore> OpenRankStore(const std::string& where, std::string& error) {
  const std::string scheme = "redis://";
  if (where.compare(0, scheme.size(), scheme) != 0) return SqliteRankStore::Open(where, error);
  std::string address = where.substr(scheme.size());
  int db = 0;
  if (const auto slash = address.find('/'); slash != std::string::npos) {
    if (!ParseNumber(address.substr(slash + 1), db)) {
      error = "not a database number in " + where;
      return nullptr;
    }
    // Cutting the database off first leaves only host and port: "HOST:6380/2" gives db 2, then
    // port 6380.
    address.resize(slash);
  }
  const auto colon = address.rfind(':');
  int port = 6379;
  if (colon != std::string::npos && !ParseNumber(address.substr(colon + 1), port)) {
    error = "not a port in " + where;
    return nullptr;
  }
  return RedisRankStore::Open(address.substr(0, colon), port, db, error);
}

}  // namespace kestrel::ranks
