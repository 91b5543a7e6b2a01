// The rank service as a process of its own under load, on both stores: 200 clients submitting
// and fetching for a bounded time (2 seconds here, 30 with KESTREL_RANKS_LOAD_SECONDS=30 as
// `make load-ranks` runs it) with no request lost or answered 5xx, and a kill -9 in the middle
// of submissions that loses none it acknowledged.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "rankservice/RankHttp.h"
#include "rankservice/RankStore.h"
#include "rankservice/RedisRankStore.h"
#include "support/KestrelProcess.h"
#include "support/LoopbackRedis.h"

namespace kestrel::testing {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Starts the service as a separate process on a SQLite or Redis store and drives it with one
// thread per client. Drive fills each Client with what the service acknowledged, what failed and
// how long requests took, and returns once the threads have joined, so the tests read the clients
// without locks. Both tests end the process with a kill and wait for it before Integrity opens the
// same store; the second then starts the service again and compares its players with the
// acknowledged totals.
double LoadSeconds() {
  const char* text = std::getenv("KESTREL_RANKS_LOAD_SECONDS");
  // Text that is no number reads as 0 and is raised to 0.5; 90 would be cut to 60.
  const double seconds = text ? std::atof(text) : 2.0;
  return std::clamp(seconds, 0.5, 60.0);
}

std::string Body(const std::string& name, long long kills) {
  return json{{"name", name}, {"flag", 1}, {"kills", kills}, {"headshots", kills / 3}}.dump();
}

// One client: registered once, then submitting a higher total and fetching in turn.
struct Client {
  std::string name;
  long long id = 0;
  std::string token;
  long long acknowledged = -1;  // the highest total the service answered 200 for
  long requests = 0;
  long failed = 0;  // no answer, or 5xx
  std::string failure;  // the first
  std::vector<double> millis;
};

// Runs `clients` until `until`; every request's latency is kept.
void Drive(const std::string& url, std::vector<Client>& clients, Clock::time_point until) {
  std::vector<std::thread> threads;
  for (Client& c : clients) {
    // The clients come in over a fifth of a second, as a crowd does.
    const auto delay = std::chrono::microseconds(1000 * long(threads.size()));
    // The delay grows by 1 ms per thread already started, so client 0 begins at once and client
    // 199 after 199 ms. The thread holds a reference into the vector, which must not be resized
    // before the join; no two threads share a client.
    threads.emplace_back([&url, &c, until, delay] {
      std::this_thread::sleep_for(delay);
      ranks::RankHttpClient http(url);
      auto call = [&](const std::string& method, const std::string& path, const std::string& body) {
        const auto start = Clock::now();
        ranks::HttpAnswer answer = http.Request(method, path, body, c.token);
        c.millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++c.requests;
        if (answer.status == 0 || answer.status >= 500) {
          if (c.failed++ == 0) c.failure = method + " " + path + ": " + std::to_string(answer.status) + " " + answer.error;
        }
        return answer;
      };
      // The total rises each round even if a request failed, so no total is sent in two rounds and
      // the last acknowledged one is the highest.
      for (long long kills = 1; Clock::now() < until; ++kills) {
        if (c.id == 0) {
          const ranks::HttpAnswer answer = call("POST", "/v1/players", Body(c.name, kills));
          // With exceptions off, an empty or broken body becomes a discarded value that is no
          // object, and the client tries to register again.
          const json body = json::parse(answer.body, nullptr, false);
          if (answer.status == 201 && body.is_object()) {
            c.id = body["id"];
            c.token = body["token"];
            c.acknowledged = kills;
          }
          continue;
        }
        // Only a 200 counts: a total the service stored but could not answer for stays unrecorded.
        if (call("PUT", "/v1/players/" + std::to_string(c.id), Body(c.name, kills)).status == 200) c.acknowledged = kills;
        call("GET", kills % 2 ? "/v1/boards?limit=100" : "/v1/players/" + std::to_string(c.id), "");
      }
    });
  }
  for (std::thread& t : threads) t.join();
}

class RankLoad : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    store_ = (dir_.path() / "ranks.db").string();
    if (std::string(GetParam()) == "redis") {
      if (!LoopbackRedis::Installed()) GTEST_SKIP() << LoopbackRedis::kAbsent;
      redis_ = std::make_unique<LoopbackRedis>();
      ASSERT_TRUE(redis_->ready());
      store_ = redis_->url();
    }
  }
  // The service as a process; its address once it listens.
  std::string Start() {
    // Port 0 lets the system choose a free one, so the address has to be read from the first line
    // of output, and a restart may give another.
    service_ = std::make_unique<KestrelRun>(
        std::vector<std::string>{"ranks", "serve", "--listen", "127.0.0.1:0", "--store", store_, "--rate", "0",
                                 "--threads", "256"});
    const std::optional<std::string> line = service_->ReadLine(std::chrono::seconds(20));
    const std::string prefix = "listening on ";
    EXPECT_TRUE(line && line->rfind(prefix, 0) == 0) << (line ? *line : "(nothing)") << service_->err();
    return line ? line->substr(prefix.size()) : "";
  }
  // An empty string means the check passed; a store that cannot be opened gives its error, so it
  // fails the same comparison.
  std::string Integrity() {
    std::string error;
    std::unique_ptr<ranks::RankStore> store = ranks::OpenRankStore(store_, error);
    return store ? store->Check() : error;
  }

  // Members are destroyed from the last up, so the service goes before the Redis it uses, and the
  // directory goes last.
  TempDir dir_;
  std::unique_ptr<LoopbackRedis> redis_;
  std::string store_;
  std::unique_ptr<KestrelRun> service_;
};

TEST_P(RankLoad, TwoHundredClientsSubmitAndFetchWithNoRequestLostOrAnswered5xx) {
  const std::string url = Start();
  ASSERT_FALSE(url.empty());
  std::vector<Client> clients(200);
  for (std::size_t i = 0; i < clients.size(); ++i) clients[i].name = "Load" + std::to_string(i);
  const double seconds = LoadSeconds();
  Drive(url, clients, Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  std::vector<double> millis;
  long requests = 0, failed = 0;
  for (const Client& c : clients) {
    requests += c.requests;
    failed += c.failed;
    millis.insert(millis.end(), c.millis.begin(), c.millis.end());
    // A refusal such as 400 is not counted in failed, so this is what catches a client that was
    // never registered.
    EXPECT_GT(c.acknowledged, 0) << c.name;
    EXPECT_EQ(c.failed, 0) << c.name << ": " << c.failure;
  }
  std::sort(millis.begin(), millis.end());
  ASSERT_FALSE(millis.empty());
  // Index into the sorted times, rounded down: of 1000 values the median is at 499 and p99 at 989.
  auto at = [&](double fraction) { return millis[std::size_t(fraction * double(millis.size() - 1))]; };
  std::cout << GetParam() << ": 200 clients for " << seconds << " s: " << requests << " requests, "
            << long(double(requests) / seconds) << " a second, p50 " << at(0.5) << " ms, p99 " << at(0.99)
            << " ms, " << failed << " lost or 5xx\n";
  EXPECT_EQ(failed, 0);
  service_->Kill();
  service_->Wait(std::chrono::seconds(10));
  EXPECT_EQ(Integrity(), "");
}

TEST_P(RankLoad, AKill9InTheMiddleOfSubmissionsLosesNoneThatWasAcknowledged) {
  std::string url = Start();
  ASSERT_FALSE(url.empty());
  std::vector<Client> clients(20);
  for (std::size_t i = 0; i < clients.size(); ++i) clients[i].name = "Kill" + std::to_string(i);
  // The kill comes at 700 ms of the 1200, while clients are still sending; requests after it fail,
  // so this test does not check failed.
  std::thread killer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    service_->Kill();
  });
  Drive(url, clients, Clock::now() + std::chrono::milliseconds(1200));
  killer.join();
  service_->Wait(std::chrono::seconds(10));
  EXPECT_EQ(Integrity(), "");
  url = Start();
  long checked = 0;
  for (const Client& c : clients) {
    if (c.acknowledged < 0) continue;  // never registered before the kill
    ++checked;
    const ranks::HttpAnswer answer = ranks::HttpRequest(url, "GET", "/v1/players/" + std::to_string(c.id));
    const json player = json::parse(answer.body, nullptr, false);
    ASSERT_EQ(answer.status, 200) << answer.body;
    // The stored total may be higher, as the kill can fall between the write and its answer.
    EXPECT_GE(player["kills"].get<long long>(), c.acknowledged) << c.name;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankLoad, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kestrel::testing
