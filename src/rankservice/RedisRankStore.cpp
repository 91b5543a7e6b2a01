/*
 * Keeps players and their two leaderboards in Redis through hiredis. A call takes a Lease on a
 * pooled connection, sends its commands and passes the replies through Checked, which turns
 * failures into exceptions; the lease then returns the connection or drops a broken one.
 * Sorted-set members encode player ids, so a board is read as members first and player hashes
 * second. Threads share the pool under mutex_, while hash and boards are kept in step by MULTI in
 * Register and by the script in Update.
 */
#include "rankservice/RedisRankStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kestrel::ranks {

namespace {

constexpr const char* kNextId = "kestrel:ranks:next_id";
constexpr const char* kKills = "kestrel:ranks:kills";
constexpr const char* kHeadshots = "kestrel:ranks:headshots";
// The base has 13 digits, the width MemberOf pads to, so members compare as text just as they do
// as numbers. Id 1 becomes 9999999999998 and id 2 becomes 9999999999997; read in descending order,
// id 1 comes first. IdOf undoes this with the same subtraction.
constexpr std::int64_t kMemberBase = 9999999999999;

// Equal scores are listed from the highest member down, so the member of a lower id is higher.
std::string MemberOf(std::int64_t id) {
  char text[32];
  std::snprintf(text, sizeof text, "%013lld", static_cast<long long>(kMemberBase - id));
  return text;
}
std::int64_t IdOf(const std::string& member) { return kMemberBase - std::stoll(member); }
std::string PlayerKey(std::int64_t id) { return "kestrel:ranks:player:" + std::to_string(id); }

// Checks the token and that no total goes down, then writes the player and both boards.
constexpr const char* kUpdateScript = R"(
local stored = redis.call('HMGET', KEYS[1], 'token', 'kills', 'headshots')
if not stored[1] then return 1 end
if stored[1] ~= ARGV[1] then return 2 end
if tonumber(ARGV[4]) < tonumber(stored[2]) or tonumber(ARGV[5]) < tonumber(stored[3]) then return 3 end
redis.call('HSET', KEYS[1], 'name', ARGV[2], 'flag', ARGV[3], 'kills', ARGV[4], 'headshots', ARGV[5])
redis.call('ZADD', KEYS[2], ARGV[4], ARGV[6])
redis.call('ZADD', KEYS[3], ARGV[5], ARGV[6])
return 0
)";

struct ReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// Takes ownership of the raw reply. A null reply means the connection failed, and hiredis has then
// set the context's err, which makes the lease drop it. An error reply comes over a working
// connection and leaves err clear.
Reply Checked(void* raw, redisContext* context) {
  Reply reply(static_cast<redisReply*>(raw));
  if (!reply) throw std::runtime_error(std::string("redis: ") + (context->errstr[0] ? context->errstr : "no reply"));
  if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error(std::string("redis: ") + reply->str);
  return reply;
}

std::string Str(const redisReply* reply) {
  return reply && reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len) : std::string();
}

std::int64_t Number(const redisReply* reply) {
  if (!reply) return 0;
  if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
  // HMGET returns numbers as strings, so they are parsed here; a nil field becomes 0.
  const std::string text = Str(reply);
  return text.empty() ? 0 : std::stoll(text);
}

// An HMGET of name, flag, kills, headshots.
StoredPlayer PlayerFrom(std::int64_t id, const redisReply* fields) {
  return StoredPlayer{id, Submission{Str(fields->element[0]), int(Number(fields->element[1])),
                                     Number(fields->element[2]), Number(fields->element[3])}};
}

}  // namespace

std::unique_ptr<RedisRankStore> RedisRankStore::Open(const std::string& host, int port, int db, std::string& error) {
  std::unique_ptr<RedisRankStore> store(new RedisRankStore(host, port, db));
  // Connecting at once reports an unreachable server or a refused database when the store is
  // opened, not at the first call. No lock is needed, as no other thread has the store yet.
  redisContext* first = store->Connect(error);
  if (!first) return nullptr;
  store->idle_.push_back(first);
  return store;
}

RedisRankStore::~RedisRankStore() {
  // Leased connections are not in this list and their leases refer back to the store, so calls
  // must have ended before this runs.
  for (redisContext* c : idle_) redisFree(c);
}

redisContext* RedisRankStore::Connect(std::string& error) const {
  const timeval timeout{2, 0};
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, timeout);
  const std::string where = "redis://" + host_ + ":" + std::to_string(port_);
  if (!c || c->err) {
    error = "cannot reach " + where + ": " + (c ? c->errstr : "out of memory");
    if (c) redisFree(c);
    return nullptr;
  }
  // The timeout given above covers connecting; this one bounds later reads and writes.
  redisSetTimeout(c, timeout);
  try {
    // The selected database belongs to the connection, so a new one must choose it before use.
    Checked(redisCommand(c, "SELECT %d", db_), c);
  } catch (const std::exception& e) {
    error = where + ": " + e.what();
    redisFree(c);
    return nullptr;
  }
  return c;
}

// An idle connection of the pool, or a new one: each thread of the service talks to Redis on
// its own, so that a slow answer holds no other request.
RedisRankStore::Lease::Lease(RedisRankStore& store) : store_(store) {
  {
    std::lock_guard<std::mutex> lock(store.mutex_);
    if (!store.idle_.empty()) {
      context_ = store.idle_.back();
      store.idle_.pop_back();
      return;
    }
  }
  // The lock is released before connecting, which can take seconds and would hold up other leases.
  // If this throws, the destructor does not run, so it can rely on a non-null context_.
  std::string error;
  context_ = store.Connect(error);
  if (!context_) throw std::runtime_error(error);
}

// A connection that failed is dropped; the next lease makes a new one.
RedisRankStore::Lease::~Lease() {
  if (context_->err) {
    redisFree(context_);
    return;
  }
  std::lock_guard<std::mutex> lock(store_.mutex_);
  store_.idle_.push_back(context_);
}

std::int64_t RedisRankStore::Register(const Submission& totals, const std::string& tokenHash) {
  Lease lease(*this);
  redisContext* c = lease.context();
  // The id is drawn before the transaction because the key and the member depend on it. If a later
  // step fails, the number is skipped but not given out again.
  const std::int64_t id = Checked(redisCommand(c, "INCR %s", kNextId), c)->integer;
  const std::string key = PlayerKey(id), member = MemberOf(id), name = totals.name;
  const std::string flag = std::to_string(totals.flag), kills = std::to_string(totals.kills),
                    headshots = std::to_string(totals.headshots);
  // These calls only fill the output buffer; the first redisGetReply sends it. The 5 in the loop
  // below counts the commands appended here and must change with them, or replies would be matched
  // to the wrong commands.
  redisAppendCommand(c, "MULTI");
  redisAppendCommand(c, "HSET %s token %b name %b flag %s kills %s headshots %s", key.c_str(), tokenHash.data(),
                     tokenHash.size(), name.data(), name.size(), flag.c_str(), kills.c_str(), headshots.c_str());
  redisAppendCommand(c, "ZADD %s %s %s", kKills, kills.c_str(), member.c_str());
  redisAppendCommand(c, "ZADD %s %s %s", kHeadshots, headshots.c_str(), member.c_str());
  redisAppendCommand(c, "EXEC");
  for (int i = 0; i < 5; ++i) {
    void* raw = nullptr;
    if (redisGetReply(c, &raw) != REDIS_OK) throw std::runtime_error(std::string("redis: ") + c->errstr);
    Checked(raw, c);
  }
  return id;
}

// Pipelined in batches, so that a million players take seconds rather than round trips.
void RedisRankStore::Import(const std::vector<Submission>& players) {
  constexpr std::size_t kBatch = 2000;
  Lease lease(*this);
  redisContext* c = lease.context();
  for (std::size_t first = 0; first < players.size(); first += kBatch) {
    const std::size_t count = std::min(kBatch, players.size() - first);
    // Reserves a block of ids in one step, so concurrent registrations cannot take one of them.
    // With the counter at 5 and 3 players, INCRBY returns 8 and the players get 6, 7 and 8 in
    // their order in the vector.
    const std::int64_t last = Checked(redisCommand(c, "INCRBY %s %lld", kNextId, (long long)count), c)->integer;
    for (std::size_t i = 0; i < count; ++i) {
      const Submission& p = players[first + i];
      const std::int64_t id = last - std::int64_t(count) + 1 + std::int64_t(i);
      const std::string key = PlayerKey(id), member = MemberOf(id), flag = std::to_string(p.flag),
                        kills = std::to_string(p.kills), headshots = std::to_string(p.headshots);
      redisAppendCommand(c, "HSET %s token %s name %b flag %s kills %s headshots %s", key.c_str(), "", p.name.data(),
                         p.name.size(), flag.c_str(), kills.c_str(), headshots.c_str());
      redisAppendCommand(c, "ZADD %s %s %s", kKills, kills.c_str(), member.c_str());
      redisAppendCommand(c, "ZADD %s %s %s", kHeadshots, headshots.c_str(), member.c_str());
    }
    for (std::size_t i = 0; i < 3 * count; ++i) {
      void* raw = nullptr;
      if (redisGetReply(c, &raw) != REDIS_OK) throw std::runtime_error(std::string("redis: ") + c->errstr);
      Checked(raw, c);
    }
  }
}

UpdateOutcome RedisRankStore::Update(std::int64_t id, const std::string& tokenHash, const Submission& totals) {
  Lease lease(*this);
  redisContext* c = lease.context();
  const std::string key = PlayerKey(id), member = MemberOf(id);
  const std::string flag = std::to_string(totals.flag), kills = std::to_string(totals.kills),
                    headshots = std::to_string(totals.headshots);
  // The 3 says how many of the following arguments are KEYS: the player's hash and the two boards.
  // The rest are ARGV[1] to ARGV[6] in the order the script reads them, so both lists must change
  // together.
  Reply reply = Checked(redisCommand(c, "EVAL %s 3 %s %s %s %b %b %s %s %s %s", kUpdateScript, key.c_str(), kKills,
                                     kHeadshots, tokenHash.data(), tokenHash.size(), totals.name.data(),
                                     totals.name.size(), flag.c_str(), kills.c_str(), headshots.c_str(),
                                     member.c_str()),
                        c);
  // The script tests the token before the totals, so a wrong token with lower totals gives 2. Its
  // remaining code, 3, falls to the default.
  switch (reply->integer) {
    case 0: return UpdateOutcome::Updated;
    case 1: return UpdateOutcome::UnknownPlayer;
    case 2: return UpdateOutcome::WrongToken;
    default: return UpdateOutcome::Decreasing;
  }
}

std::vector<StoredPlayer> RedisRankStore::TopOf(redisContext* c, const char* board, int limit) {
  // ZREVRANGE includes its end index, so a limit of 10 asks for 0 to 9.
  Reply members = Checked(redisCommand(c, "ZREVRANGE %s 0 %d", board, limit - 1), c);
  std::vector<std::int64_t> ids;
  for (std::size_t i = 0; i < members->elements; ++i) ids.push_back(IdOf(Str(members->element[i])));
  for (std::int64_t id : ids)
    redisAppendCommand(c, "HMGET %s name flag kills headshots", PlayerKey(id).c_str());
  std::vector<StoredPlayer> players;
  // Replies arrive in command order, so walking ids again pairs each with its own fields and keeps
  // the board's order.
  for (std::int64_t id : ids) {
    void* raw = nullptr;
    if (redisGetReply(c, &raw) != REDIS_OK) throw std::runtime_error(std::string("redis: ") + c->errstr);
    Reply fields = Checked(raw, c);
    if (fields->type == REDIS_REPLY_ARRAY && fields->elements == 4) players.push_back(PlayerFrom(id, fields.get()));
  }
  return players;
}

Boards RedisRankStore::Top(int limit) {
  // A limit of 0 would make the end index -1, which Redis reads as the last member, and return the
  // whole board.
  if (limit <= 0) return {};
  Lease lease(*this);
  return Boards{TopOf(lease.context(), kKills, limit), TopOf(lease.context(), kHeadshots, limit)};
}

std::optional<StoredPlayer> RedisRankStore::Find(std::int64_t id) {
  Lease lease(*this);
  redisContext* c = lease.context();
  Reply fields = Checked(redisCommand(c, "HMGET %s name flag kills headshots", PlayerKey(id).c_str()), c);
  // HMGET answers an unknown key with an array of nils, not an error, so a nil name marks a
  // missing player.
  if (fields->type != REDIS_REPLY_ARRAY || fields->elements != 4 || fields->element[0]->type == REDIS_REPLY_NIL)
    return std::nullopt;
  return PlayerFrom(id, fields.get());
}

Places RedisRankStore::PlacesOf(const StoredPlayer& player) {
  Lease lease(*this);
  redisContext* c = lease.context();
  // The "(" makes the bound exclusive. With totals 70, 60, 50 and 50, a player at 50 has two above
  // and gets place 3, as does the equal one.
  const std::string kills = "(" + std::to_string(player.totals.kills);
  const std::string headshots = "(" + std::to_string(player.totals.headshots);
  const std::int64_t above = Checked(redisCommand(c, "ZCOUNT %s %s +inf", kKills, kills.c_str()), c)->integer;
  const std::int64_t aboveHeadshots =
      Checked(redisCommand(c, "ZCOUNT %s %s +inf", kHeadshots, headshots.c_str()), c)->integer;
  return Places{above + 1, aboveHeadshots + 1};
}

std::string RedisRankStore::Check() {
  try {
    Lease lease(*this);
    redisContext* c = lease.context();
    const std::int64_t kills = Checked(redisCommand(c, "ZCARD %s", kKills), c)->integer;
    const std::int64_t headshots = Checked(redisCommand(c, "ZCARD %s", kHeadshots), c)->integer;
    // Register, Import and Update write a player's member to both boards, so their sizes should
    // agree.
    if (kills != headshots)
      return "the boards differ: " + std::to_string(kills) + " and " + std::to_string(headshots) + " players";
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

void RedisRankStore::Clear() {
  Lease lease(*this);
  redisContext* c = lease.context();
  // This empties the whole database selected in Connect, whatever wrote its keys.
  Checked(redisCommand(c, "FLUSHDB"), c);
}

}  // namespace kestrel::ranks
