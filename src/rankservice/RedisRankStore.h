#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "rankservice/RankStore.h"

struct redisContext;

namespace kestrel::ranks {

// The boards in two Redis sorted sets (score: the total) and each player in a hash. A board's
// top is a range of its set and a place a count of the scores above, both logarithmic in the
// number of players. Members are ids written so that Redis's order of equal scores is the order
// of registration. Calls run on connections of a pool, one per call. A change of totals is one script, so that the check of the token and of the
// totals and the write happen at once. Durability is the Redis server's (its append-only file,
// its replicas).
class RedisRankStore : public RankStore {
 public:
  static std::unique_ptr<RedisRankStore> Open(const std::string& host, int port, int db, std::string& error);
  ~RedisRankStore() override;

  std::int64_t Register(const Submission& totals, const std::string& tokenHash) override;
  void Import(const std::vector<Submission>& players) override;
  UpdateOutcome Update(std::int64_t id, const std::string& tokenHash, const Submission& totals) override;
  Boards Top(int limit) override;
  std::optional<StoredPlayer> Find(std::int64_t id) override;
  Places PlacesOf(const StoredPlayer& player) override;
  std::string Check() override;

  // Removes every key of the boards (tests and benchmarks).
  void Clear();

 private:
  // A connection of the pool for the length of one call.
  class Lease {
   public:
    explicit Lease(RedisRankStore& store);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    redisContext* context() const { return context_; }

   private:
    RedisRankStore& store_;
    redisContext* context_ = nullptr;
  };

  RedisRankStore(std::string host, int port, int db) : host_(std::move(host)), port_(port), db_(db) {}
  // A new connection on the store's database; null with the reason.
  redisContext* Connect(std::string& error) const;
  std::vector<StoredPlayer> TopOf(redisContext* c, const char* board, int limit);

  std::string host_;
  int port_ = 0;
  int db_ = 0;
  std::mutex mutex_;                  // guards idle_
  std::vector<redisContext*> idle_;
};

}  // namespace kestrel::ranks
