#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/RankSource.h"

namespace httplib {
class Client;
}

namespace kestrel::ranks {

// The game's way to a rank service over HTTP. The first submission registers the player; the
// id and the secret token it returns are kept in a file of the data directory that only its
// user may read, with the totals not yet acknowledged: a submission that cannot be sent is kept
// there and goes, once, before the next request. Every call ends within a few seconds.
class HttpRankTransport : public RankTransport {
 public:
  static constexpr int kFetchDepth = 200;  // entries fetched from each board
  static constexpr const char* kStateFile = "ranks.json";

  // Null with the reason when `url` is not an http address of a host and port.
  static std::unique_ptr<HttpRankTransport> Create(const std::string& url, const std::filesystem::path& dataDir,
                                                   std::string& error);
  ~HttpRankTransport() override;

  RankReply Submit(const RankTotals& totals) override;
  RankReply Fetch() override;

 private:
  struct State {
    std::string service;
    std::int64_t id = 0;
    std::string token;
    std::optional<RankTotals> pending;
  };

  HttpRankTransport(std::string url, std::filesystem::path stateFile);
  // Sends the kept totals; the reason when they stay kept.
  std::string SendPending();
  std::string Register(const std::string& body);
  void Load();
  void Save();

  std::string url_;
  std::filesystem::path stateFile_;
  std::unique_ptr<httplib::Client> client_;
  State state_;
};

}  // namespace kestrel::ranks
