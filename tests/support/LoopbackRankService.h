#pragma once
// The rank service on a free loopback port of the test's own process, over an SQLite file, with
// its request log kept. Header-only, beside the other loopback servers of the tests.
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rankservice/RankService.h"

namespace kestrel::testing {

class LoopbackRankService {
 public:
  explicit LoopbackRankService(const std::filesystem::path& file, int port = 0) {
    std::string error;
    store_ = ranks::OpenRankStore(file.string(), error);
    ranks::ServiceOptions options;
    options.port = port;
    options.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      log_.push_back(line);
    };
    service_ = std::make_unique<ranks::RankService>(*store_, options);
    port_ = service_->Bind(error);
    service_->Start();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Request lines logged so far that start with `start` ("POST", "PUT /v1/players/1 200").
  // A request's line is written just after its answer has gone, so the count waits a moment.
  int Count(const std::string& start) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const std::string& line : log_) n += line.rfind(start, 0) == 0;
    return n;
  }

 private:
  // The service goes first, so that none of its threads logs into a log already gone.
  std::mutex mutex_;
  std::vector<std::string> log_;
  std::unique_ptr<ranks::RankStore> store_;
  std::unique_ptr<ranks::RankService> service_;
  int port_ = -1;
};

}  // namespace kestrel::testing
