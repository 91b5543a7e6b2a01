// The rank service on both stores: registration and tokens, the boards and places, every kind
// of bad request, the rate limit and the request log.
#include "rankservice/RankService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

#include "rankservice/RankHttp.h"
#include "rankservice/RedisRankStore.h"
#include "support/KestrelProcess.h"
#include "support/LoopbackRedis.h"

namespace kestrel::testing {
namespace {

using nlohmann::json;
using ranks::HttpRequest;

// The counts are long long so that values outside the int range, such as 2147483648, reach the
// service unchanged. dump() throws on text that is not valid UTF-8, so the case with such a name
// writes its JSON by hand.
std::string Body(const std::string& name, int flag, long long kills, long long headshots) {
  return json{{"name", name}, {"flag", flag}, {"kills", kills}, {"headshots", headshots}}.dump();
}

// Both stores behind one service; the Redis one on a server of the suite's own.
class RankServiceTest : public ::testing::TestWithParam<const char*> {
 protected:
  // One server serves the whole suite, whichever store a test uses, so what one test leaves in it
  // would be there for the next; SetUp clears it.
  static void SetUpTestSuite() { redis_ = new LoopbackRedis(); }
  static void TearDownTestSuite() {
    delete redis_;
    redis_ = nullptr;
  }

  // A skip or a failed ASSERT here keeps the test body from running, but TearDown still runs,
  // possibly with no store and no service.
  void SetUp() override {
    // The same string selects the store: a database file in the test's own directory, or, for
    // "redis", the server's URL in its place.
    std::string where = (dir_.path() / "ranks.db").string();
    if (std::string(GetParam()) == "redis") {
      if (!LoopbackRedis::Installed()) GTEST_SKIP() << LoopbackRedis::kAbsent;
      ASSERT_TRUE(redis_->ready()) << "redis-server did not start";
      where = redis_->url();
    }
    std::string error;
    store_ = ranks::OpenRankStore(where, error);
    ASSERT_TRUE(store_) << error;
    // The cast gives null for the SQLite store, which needs no clearing because its file is new
    // for each test. Without the clearing, players of earlier tests would show up on the Redis
    // boards.
    if (auto* redis = dynamic_cast<ranks::RedisRankStore*>(store_.get())) redis->Clear();
    // The tests rely on a rate of 0 refusing nobody: the table of bad requests alone sends more
    // than twenty in a row and expects no 429.
    Serve(0);
  }
  // The service goes first and explicitly. Its log callback uses logMutex_ and log_, which are
  // declared after service_ and so would be destroyed before it if this were left to the
  // destructor.
  void TearDown() override {
    if (service_) service_->Stop();
    service_.reset();
  }
  // Starts a service over the current store, replacing a running one. The store stays open, so
  // registered players outlive the change; the port may differ, so url_ is built anew.
  void Serve(double rate) {
    if (service_) service_->Stop();
    ranks::ServiceOptions options;
    options.ratePerSecond = rate;
    // The burst equals the rate, so Serve(5) allows five requests at once and refills five a
    // second.
    options.burst = rate;
    // Lines can arrive while the test's own thread is at work, so log_ is touched only under the
    // mutex.
    options.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(logMutex_);
      log_.push_back(line);
    };
    service_ = std::make_unique<ranks::RankService>(*store_, options);
    std::string error;
    // Bind reports the port the service got, which the URL needs, so it comes before Start; 0 or
    // less means failure, with the reason in error.
    const int port = service_->Bind(error);
    ASSERT_GT(port, 0) << error;
    url_ = "http://127.0.0.1:" + std::to_string(port);
    service_->Start();
  }
  ranks::HttpAnswer Call(const std::string& method, const std::string& path, const std::string& body = "",
                         const std::string& token = "") {
    return HttpRequest(url_, method, path, body, token);
  }
  // A registered player: its id and token.
  std::pair<long long, std::string> Register(const std::string& name, long long kills, long long headshots) {
    // EXPECT is used because ASSERT needs a function that returns void. A failed registration is
    // recorded and the test goes on.
    const ranks::HttpAnswer answer = Call("POST", "/v1/players", Body(name, 1, kills, headshots));
    EXPECT_EQ(answer.status, 201) << answer.body << answer.error;
    const json body = json::parse(answer.body, nullptr, false);
    // With exceptions off, a body that is not JSON parses to a discarded value, which is no
    // object. value() would throw on it, so the caller gets id 0 and an empty token.
    if (!body.is_object()) return {0, ""};
    // The default 0LL also sets the type read: a plain 0 would read the id as an int.
    return {body.value("id", 0LL), body.value("token", std::string())};
  }
  json Get(const std::string& path) {
    const ranks::HttpAnswer answer = Call("GET", path);
    EXPECT_EQ(answer.status, 200) << path << ": " << answer.body << answer.error;
    return json::parse(answer.body, nullptr, false);
  }
  // Keeps the board's order, which is what the callers compare.
  std::vector<std::string> Names(const json& board) {
    std::vector<std::string> names;
    for (const json& e : board) names.push_back(e["name"]);
    return names;
  }

  static LoopbackRedis* redis_;
  // Declared before store_ and therefore destroyed after it, so the directory outlasts the open
  // database.
  TempDir dir_;
  std::unique_ptr<ranks::RankStore> store_;
  std::unique_ptr<ranks::RankService> service_;
  std::string url_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

LoopbackRedis* RankServiceTest::redis_ = nullptr;

TEST_P(RankServiceTest, PlayersRegisterSubmitWithTheirTokenAndAreListedOnBothBoards) {
  const auto [ava, avaToken] = Register("Ava", 10, 1);
  const auto [bob, bobToken] = Register("Bob", 12, 5);
  const auto [cid, cidToken] = Register("Cid", 10, 5);
  EXPECT_EQ(avaToken.size(), 64u);
  EXPECT_NE(avaToken, bobToken);
  // Ava moves from 10 and 1 to 20 and 6, and changes her flag. Kills are then 20, 12, 10 and
  // headshots 6, 5, 5, which gives the same order on both boards.
  EXPECT_EQ(Call("PUT", "/v1/players/" + std::to_string(ava), Body("Ava", 2, 20, 6), avaToken).status, 200);

  json boards = Get("/v1/boards");
  EXPECT_EQ(Names(boards["kills"]), (std::vector<std::string>{"Ava", "Bob", "Cid"}));
  // Equal totals in the order the players registered.
  EXPECT_EQ(Names(boards["headshots"]), (std::vector<std::string>{"Ava", "Bob", "Cid"}));
  EXPECT_EQ(boards["kills"][0]["flag"], 2);
  EXPECT_EQ(boards["kills"][0]["place"], 1);
  EXPECT_EQ(Names(Get("/v1/boards?limit=2")["kills"]), (std::vector<std::string>{"Ava", "Bob"}));

  const json player = Get("/v1/players/" + std::to_string(cid));
  EXPECT_EQ(player["name"], "Cid");
  EXPECT_EQ(player["kills"], 10);
  // Two players have more than Cid's 10 kills, so the place is 3. Only Ava has more than 5
  // headshots, so Bob and Cid are both second there.
  EXPECT_EQ(player["places"]["kills"], 3);
  EXPECT_EQ(player["places"]["headshots"], 2);  // equal totals share a place
  EXPECT_EQ(Get("/v1/players/" + std::to_string(bob))["places"]["kills"], 2);
  EXPECT_TRUE(store_->Check().empty());
}

TEST_P(RankServiceTest, AWrongTokenAndADecreasingTotalAreRefusedAndChangeNothing) {
  const auto [id, token] = Register("Ava", 10, 4);
  const std::string path = "/v1/players/" + std::to_string(id);
  // The first two cases raise a total, so only the token can be the cause of refusal. The last two
  // carry the right token and lower one total each: 9 after 10 kills, 3 after 4 headshots.
  const struct {
    std::string body, token;
    int status;
  } cases[] = {
      {Body("Ava", 1, 11, 4), "", 401},
      {Body("Ava", 1, 11, 4), std::string(64, '0'), 401},
      {Body("Ava", 1, 9, 4), token, 409},
      {Body("Ava", 1, 11, 3), token, 409},
  };
  for (const auto& c : cases) {
    const ranks::HttpAnswer answer = Call("PUT", path, c.body, c.token);
    EXPECT_EQ(answer.status, c.status) << c.body << " " << answer.body;
    EXPECT_TRUE(json::parse(answer.body, nullptr, false).contains("error")) << answer.body;
  }
  // The last refused body had 11 kills beside too few headshots, so a store that wrote kills
  // before checking both totals would show 11 here.
  EXPECT_EQ(Get(path)["kills"], 10);
  EXPECT_EQ(Call("PUT", "/v1/players/999", Body("Ava", 1, 11, 4), token).status, 404);
  EXPECT_EQ(Call("PUT", path, Body("Ava", 1, 10, 4), token).status, 200);  // equal is no decrease
}

TEST_P(RankServiceTest, BadRequestsAreAnsweredWithTheirStatusAndAReason) {
  // Each case expects a status and a piece of the error text that tells which check refused it.
  // Several sit just past a limit: a name of 21 characters, 2147483648 kills (one more than a
  // signed 32-bit integer holds), a limit of 0 or 1001. The PUT has no token and gets 401 although
  // no player exists, so a missing token is reported before an unknown id.
  const struct {
    std::string method, path, body;
    int status;
    std::string reason;
  } cases[] = {
      {"POST", "/v1/players", "{\"name\": \"Ava\"", 400, "not JSON"},
      {"POST", "/v1/players", "[1, 2]", 400, "JSON object"},
      {"POST", "/v1/players", "", 400, "not JSON"},
      {"POST", "/v1/players", json{{"flag", 1}, {"kills", 1}, {"headshots", 1}}.dump(), 400, "\"name\""},
      {"POST", "/v1/players", Body("", 1, 1, 1), 400, "\"name\""},
      {"POST", "/v1/players", Body(std::string(21, 'a'), 1, 1, 1), 400, "\"name\""},
      {"POST", "/v1/players", Body("Tab\there", 1, 1, 1), 400, "\"name\""},
      {"POST", "/v1/players", Body("Bell\x07", 1, 1, 1), 400, "\"name\""},
      {"POST", "/v1/players", "{\"name\": \"\xff\xfe\", \"flag\": 1, \"kills\": 1, \"headshots\": 1}", 400, "not JSON"},
      {"POST", "/v1/players", Body("Ava", 16, 1, 1), 400, "\"flag\""},
      {"POST", "/v1/players", Body("Ava", -1, 1, 1), 400, "\"flag\""},
      {"POST", "/v1/players", Body("Ava", 1, -1, 1), 400, "\"kills\""},
      {"POST", "/v1/players", Body("Ava", 1, 2147483648LL, 1), 400, "\"kills\""},
      {"POST", "/v1/players", "{\"name\": \"Ava\", \"flag\": 1, \"kills\": 1.5, \"headshots\": 1}", 400, "\"kills\""},
      {"POST", "/v1/players", "{\"name\": \"Ava\", \"flag\": 1, \"kills\": \"3\", \"headshots\": 1}", 400, "\"kills\""},
      {"POST", "/v1/players", "{\"name\": \"Ava\", \"flag\": 1, \"kills\": 1}", 400, "\"headshots\""},
      {"POST", "/v1/players", "{\"name\": \"Ava\", \"flag\": 1, \"kills\": 1, \"headshots\": 1, \"x\": 0}", 400,
       "unknown field"},
      {"POST", "/v1/players", std::string(5000, ' '), 413, "4096"},
      {"PUT", "/v1/players/1", Body("Ava", 1, 1, 1), 401, "token"},
      {"GET", "/v1/boards?limit=0", "", 400, "\"limit\""},
      {"GET", "/v1/boards?limit=1001", "", 400, "\"limit\""},
      {"GET", "/v1/boards?limit=ten", "", 400, "\"limit\""},
      {"GET", "/v1/players/42", "", 404, "no such player"},
      {"GET", "/v1/players/abc", "", 404, "no such"},
      {"GET", "/v2/boards", "", 404, "no such"},
  };
  for (const auto& c : cases) {
    const ranks::HttpAnswer answer = Call(c.method, c.path, c.body);
    // The body is cut to 60 characters to keep the 5000-space case from flooding the message.
    EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path << " " << c.body.substr(0, 60);
    const json body = json::parse(answer.body, nullptr, false);
    // This must be an ASSERT: the next check indexes "error" in a const object, which is undefined
    // when the key is missing.
    ASSERT_TRUE(body.is_object() && body.contains("error")) << answer.body;
    EXPECT_NE(body["error"].get<std::string>().find(c.reason), std::string::npos)
        << c.body.substr(0, 60) << ": " << body["error"];
  }
  // None of the refused registrations may have left a player behind.
  EXPECT_TRUE(Get("/v1/boards")["kills"].empty());
}

// Names are data: quotes and SQL go in and come out as they are.
TEST_P(RankServiceTest, NamesOfTwentyCharactersOfAnyScriptAreKeptAsTheyAre) {
  // The limit is in characters, not bytes: each é takes two bytes in UTF-8, so that name is well
  // over 20 bytes and still has to be accepted.
  const std::string names[] = {"Zoë Åström-Ñúñez", std::string(20, 'x'), "éééééééééééééééééééé", "'; DROP TABLE x;--",
                               "名前🙂"};
  // Equal totals keep the order of registration, so the board can be compared with the array
  // directly.
  for (const std::string& name : names) Register(name, 1, 1);
  std::vector<std::string> listed = Names(Get("/v1/boards")["kills"]);
  EXPECT_EQ(listed, std::vector<std::string>(std::begin(names), std::end(names)));
}

TEST_P(RankServiceTest, AClientOverItsRateIsRefusedUntilItsBucketRefills) {
  Serve(5);
  int refused = 0;
  // Five of the eight calls empty the bucket, leaving three to refuse. Asking for only two allows
  // for one request refilled while the loop runs.
  for (int i = 0; i < 8; ++i) refused += Call("GET", "/v1/boards").status == 429;
  EXPECT_GE(refused, 2);
  // At five a second, 450 ms refill about two requests, enough for the one that follows.
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  EXPECT_EQ(Call("GET", "/v1/boards").status, 200);
}

TEST_P(RankServiceTest, EveryRequestIsOneLogLineWithoutItsToken) {
  const auto [id, token] = Register("Ava", 1, 1);
  Call("PUT", "/v1/players/" + std::to_string(id), Body("Ava", 1, 2, 2), token);
  // The expected line has no "?limit=5": the query is left out of the log.
  Call("GET", "/v1/boards?limit=5");
  // A line is written once its answer has gone, so the last one may come a moment later, and
  // two requests' lines in either order.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Held to the end of the test, because the last loop reads log_ itself and not the copy.
  std::lock_guard<std::mutex> lock(logMutex_);
  std::vector<std::string> lines = log_;
  // Sorting makes the order of arrival irrelevant; the expected lines are written in sorted order,
  // GET, POST, PUT.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"GET /v1/boards 200 127.0.0.1", "POST /v1/players 201 127.0.0.1",
                                             "PUT /v1/players/" + std::to_string(id) + " 200 127.0.0.1"}));
  for (const std::string& line : log_) EXPECT_EQ(line.find(token), std::string::npos);
}

// The parameter doubles as the test's name suffix, so a failure shows which store it happened on.
INSTANTIATE_TEST_SUITE_P(Stores, RankServiceTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kestrel::testing
