#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::ranks {

// A player's submitted name, flag and lifetime totals, already checked.
struct Submission {
  std::string name;
  int flag = 0;
  std::int64_t kills = 0;
  std::int64_t headshots = 0;
};

struct StoredPlayer {
  std::int64_t id = 0;
  Submission totals;
};

// A place on each board: one more than the number of players with a greater total, so that
// equal totals share a place.
struct Places {
  std::int64_t kills = 0;
  std::int64_t headshots = 0;
};

// The top of both boards, highest first; equal totals in the order the players registered.
struct Boards {
  std::vector<StoredPlayer> kills;
  std::vector<StoredPlayer> headshots;
};

enum class UpdateOutcome { Updated, UnknownPlayer, WrongToken, Decreasing };

// Where the players and their boards are kept. Every call is safe from any thread; a write has
// reached the store's durable form when it returns.
class RankStore {
 public:
  virtual ~RankStore() = default;
  // A new player with their first totals; the id. Only a hash of the token is kept.
  virtual std::int64_t Register(const Submission& totals, const std::string& tokenHash) = 0;
  // Players brought in at once, with no token (they register anew to submit): moving a store,
  // filling one for a benchmark.
  virtual void Import(const std::vector<Submission>& players) = 0;
  // Refuses a wrong token and a total lower than the stored one, storing nothing then.
  virtual UpdateOutcome Update(std::int64_t id, const std::string& tokenHash, const Submission& totals) = 0;
  virtual Boards Top(int limit) = 0;
  virtual std::optional<StoredPlayer> Find(std::int64_t id) = 0;
  virtual Places PlacesOf(const StoredPlayer& player) = 0;
  // Empty when the store is sound; what is wrong otherwise.
  virtual std::string Check() = 0;
};

// "redis://HOST:PORT" (optionally "/DB") keeps the boards in Redis; anything else is an SQLite
// file. Null with the reason when the store cannot be opened.
std::unique_ptr<RankStore> OpenRankStore(const std::string& where, std::string& error);

}  // namespace kestrel::ranks
