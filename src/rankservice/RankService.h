#pragma once
#include <functional>
#include <memory>
#include <string>

#include "rankservice/RankStore.h"

namespace kestrel::ranks {

struct ServiceOptions {
  std::string host = "127.0.0.1";
  int port = 0;                  // 0: a free port, chosen when bound
  int flagCount = 16;            // flag ids are below it
  double ratePerSecond = 20;     // per client address; 0 turns the limit off
  double burst = 40;
  int threads = 64;              // connections served at once
  std::function<void(const std::string&)> log;  // one line per request
};

// The rank service: HTTP/1.1 with JSON bodies, version 1 of its interface under /v1.
//   POST /v1/players            {"name","flag","kills","headshots"} -> 201 {"id","token"}
//   PUT  /v1/players/ID         the same body, "Authorization: Bearer TOKEN" -> 200 {"id"}
//   GET  /v1/players/ID         -> {"id","name","flag","kills","headshots","places":{"kills","headshots"}}
//   GET  /v1/boards?limit=N     -> {"kills":[entry...],"headshots":[entry...]}, N from 1 to 1000
// Errors are {"error": reason}: 400 malformed, 401 wrong token, 404 unknown, 409 a total that
// goes down, 413 a body over 4 KiB, 429 too many requests, 503 the store failed.
class RankService {
 public:
  static constexpr std::size_t kMaxBody = 4096;
  static constexpr int kMaxLimit = 1000;
  static constexpr int kBacklog = 1024;  // connections waiting to be accepted

  RankService(RankStore& store, ServiceOptions options);
  ~RankService();
  RankService(const RankService&) = delete;
  RankService& operator=(const RankService&) = delete;

  // Binds the address; the port, or -1 with the reason.
  int Bind(std::string& error);
  // Serves until Stop; Start does it on a thread of its own.
  void Run();
  void Start();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kestrel::ranks
