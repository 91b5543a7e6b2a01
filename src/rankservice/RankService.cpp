/*
 * Serves a rank store over HTTP with JSON answers: registering a player, updating totals, and
 * reading one player or both boards. The constructor wires the routes; a request passes the rate
 * limiter first, then Guarded runs the matching handler, which checks its input, calls the store
 * and ends in Answer or Refuse. Handlers run on pool threads and share the store, the limiter and
 * the log function. Bind must succeed before Run, which blocks, or Start, which runs the same loop
 * on a thread that Stop joins.
 */
#include "rankservice/RankService.h"

#include <httplib.h>

#include <charconv>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "rankservice/RankToken.h"
#include "rankservice/RateLimiter.h"
#include "rankservice/Submissions.h"

namespace kestrel::ranks {

namespace {

using nlohmann::json;

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// The "error" key is what HttpRankTransport looks for when it builds its failure text.
void Refuse(httplib::Response& res, int status, const std::string& reason) {
  Answer(res, status, json{{"error", reason}});
}

json EntryJson(const StoredPlayer& p, std::size_t place) {
  return json{{"place", place},   {"id", p.id},         {"name", p.totals.name},
              {"flag", p.totals.flag}, {"kills", p.totals.kills}, {"headshots", p.totals.headshots}};
}

// Places come from the order of the list, so the store must hand it over sorted. Index 0 becomes
// place 1, and players with equal totals still get different places.
json BoardJson(const std::vector<StoredPlayer>& players) {
  json board = json::array();
  for (std::size_t i = 0; i < players.size(); ++i) board.push_back(EntryJson(players[i], i + 1));
  return board;
}

// Reads the id captured by the route. The pattern allows at most 18 digits, which fit in 64 bits;
// the whole text must be used, and 0 is refused because ids are positive.
std::optional<std::int64_t> IdIn(const httplib::Request& req) {
  const std::string text = req.matches[1];
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
  return id;
}

// The token of "Authorization: Bearer TOKEN"; empty when there is none.
std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  return header.compare(0, prefix.size(), prefix) == 0 ? header.substr(prefix.size()) : std::string();
}

}  // namespace

struct RankService::Impl {
  // The limiter reads this->options because the parameter of the same name has been moved from by
  // then; options must therefore stay declared before limiter.
  Impl(RankStore& store, ServiceOptions options)
      : store(store), options(std::move(options)), limiter(this->options.ratePerSecond, this->options.burst) {}

  void Routes();
  void Register(const httplib::Request& req, httplib::Response& res);
  void Update(const httplib::Request& req, httplib::Response& res);
  void Player(const httplib::Request& req, httplib::Response& res);
  void Boards(const httplib::Request& req, httplib::Response& res);
  std::optional<Submission> Body(const httplib::Request& req, httplib::Response& res);
  void Log(const httplib::Request& req, const httplib::Response& res);
  // Runs a handler; a store that fails is a 503, never a crash.
  void Guarded(const httplib::Request& req, httplib::Response& res,
               void (Impl::*handler)(const httplib::Request&, httplib::Response&));

  // Held by reference: the store must outlive the service, and it is called from several pool
  // threads at once.
  RankStore& store;
  ServiceOptions options;
  RateLimiter limiter;
  httplib::Server server;
  // Set by the socket option callback while binding and used by Bind afterwards.
  socket_t listening = INVALID_SOCKET;
  std::mutex logMutex;
  // Runs only after Start; a caller of Run leaves it empty, which Stop allows for.
  std::thread thread;
};

RankService::RankService(RankStore& store, ServiceOptions options)
    : impl_(std::make_unique<Impl>(store, std::move(options))) {
  impl_->Routes();
}

// The thread uses the Impl, so it has to be joined before the members go; destroying a joinable
// std::thread would end the program.
RankService::~RankService() { Stop(); }

void RankService::Impl::Routes() {
  // At least one worker, so a setting of 0 or less still gives a server that answers.
  const int threads = std::max(1, options.threads);
  server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
  server.set_payload_max_length(kMaxBody);
  // Answers are small: each goes out at once rather than waiting for the client's acknowledgement.
  server.set_tcp_nodelay(true);
  // The library listens with a backlog of 5; the socket is kept so that Bind can give it room
  // for a crowd of clients connecting at once.
  server.set_socket_options([this](socket_t sock) {
    // Setting a callback replaces the library's own, so its defaults are applied here by hand.
    httplib::default_socket_options(sock);
    listening = sock;
  });
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_max_count(1000);
  // A connection kept open occupies a worker while it waits, so five idle seconds end it.
  server.set_keep_alive_timeout(5);
  // Runs before any route is matched, so unknown paths use up the allowance too. It is counted by
  // remote address, which means clients behind one address share it. Unhandled lets the request go
  // on to its route; Handled ends it with the 429.
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (limiter.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    Refuse(res, 429, "too many requests; try again in a moment");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for every error status, including those set by Refuse; a body already
    // there holds the more exact reason and is kept.
    if (!res.body.empty()) return;
    Refuse(res, res.status, res.status == 413   ? "the body is larger than 4096 bytes"
                            : res.status == 404 ? "no such resource"
                                                : "the request cannot be served");
  });
  // Guarded already turns a std::exception from a handler into a 503, so this is for what is
  // thrown elsewhere or is of another type.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Refuse(res, 500, "internal error");
  });
  server.set_logger([this](const httplib::Request& req, const httplib::Response& res) { Log(req, res); });
  server.Post("/v1/players", [this](const auto& req, auto& res) { Guarded(req, res, &Impl::Register); });
  server.Put(R"(/v1/players/(\d{1,18}))", [this](const auto& req, auto& res) { Guarded(req, res, &Impl::Update); });
  server.Get(R"(/v1/players/(\d{1,18}))", [this](const auto& req, auto& res) { Guarded(req, res, &Impl::Player); });
  server.Get("/v1/boards", [this](const auto& req, auto& res) { Guarded(req, res, &Impl::Boards); });
}

void RankService::Impl::Guarded(const httplib::Request& req, httplib::Response& res,
                                void (Impl::*handler)(const httplib::Request&, httplib::Response&)) {
  try {
    (this->*handler)(req, res);
  } catch (const std::exception& e) {
    Refuse(res, 503, std::string("the store is unavailable: ") + e.what());
  }
}

// Method, path, status and client: never a header or a body, so no token reaches the log.
void RankService::Impl::Log(const httplib::Request& req, const httplib::Response& res) {
  if (!options.log) return;
  // Workers finish requests at the same time; the lock lets the log function be called by one of
  // them at a time.
  std::lock_guard<std::mutex> lock(logMutex);
  options.log(req.method + " " + req.path + " " + std::to_string(res.status) + " " + req.remote_addr);
}

// Parses the totals or answers 400 itself. A caller that gets nothing must return without writing
// another answer.
std::optional<Submission> RankService::Impl::Body(const httplib::Request& req, httplib::Response& res) {
  std::string reason;
  std::optional<Submission> totals = ParseSubmission(req.body, options.flagCount, reason);
  if (!totals) Refuse(res, 400, reason);
  return totals;
}

void RankService::Impl::Register(const httplib::Request& req, httplib::Response& res) {
  const std::optional<Submission> totals = Body(req, res);
  if (!totals) return;
  // The store receives only the hash, so this answer is the one place where the client gets the
  // token.
  const std::string token = NewToken();
  const std::int64_t id = store.Register(*totals, HashToken(token));
  Answer(res, 201, json{{"id", id}, {"token", token}});
}

// Checks go from cheap to costly: id, token, body, then the store. The statuses steer
// HttpRankTransport: 401 and 404 make it register anew, 409 makes it drop the totals, and 200
// settles them.
void RankService::Impl::Update(const httplib::Request& req, httplib::Response& res) {
  const std::optional<std::int64_t> id = IdIn(req);
  if (!id) return Refuse(res, 404, "no such player");
  const std::string token = BearerToken(req);
  if (token.empty()) return Refuse(res, 401, "a token is needed: Authorization: Bearer TOKEN");
  const std::optional<Submission> totals = Body(req, res);
  if (!totals) return;
  switch (store.Update(*id, HashToken(token), *totals)) {
    case UpdateOutcome::Updated: return Answer(res, 200, json{{"id", *id}});
    case UpdateOutcome::UnknownPlayer: return Refuse(res, 404, "no such player");
    case UpdateOutcome::WrongToken: return Refuse(res, 401, "wrong token");
    case UpdateOutcome::Decreasing: return Refuse(res, 409, "a total may not go down");
  }
}

void RankService::Impl::Player(const httplib::Request& req, httplib::Response& res) {
  const std::optional<std::int64_t> id = IdIn(req);
  // A malformed id and an unknown one end in the same 404.
  const std::optional<StoredPlayer> player = id ? store.Find(*id) : std::nullopt;
  if (!player) return Refuse(res, 404, "no such player");
  const Places places = store.PlacesOf(*player);
  // One player has a place on each board, so the single "place" of a board entry is removed and
  // "places" takes over.
  json body = EntryJson(*player, 0);
  body.erase("place");
  body["places"] = json{{"kills", places.kills}, {"headshots", places.headshots}};
  Answer(res, 200, body);
}

void RankService::Impl::Boards(const httplib::Request& req, httplib::Response& res) {
  // The default holds when the parameter is absent. When it is given, the whole text must be a
  // number in range: "50" passes, while "50x", "0" and an empty value are refused.
  int limit = 100;
  if (req.has_param("limit")) {
    const std::string text = req.get_param_value("limit");
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (ec != std::errc() || end != text.data() + text.size() || limit < 1 || limit > kMaxLimit)
      return Refuse(res, 400, "\"limit\" must be from 1 to " + std::to_string(kMaxLimit));
  }
  // The namespace is needed because inside Impl the plain name Boards means this handler.
  const ranks::Boards boards = store.Top(limit);
  Answer(res, 200, json{{"kills", BoardJson(boards.kills)}, {"headshots", BoardJson(boards.headshots)}});
}

// Returns the port in use, which for a configured port of 0 is the one the system chose, or a
// negative number with the reason. The second listen call on the bound socket raises the library's
// backlog to kBacklog.
int RankService::Bind(std::string& error) {
  const int port = impl_->options.port == 0 ? impl_->server.bind_to_any_port(impl_->options.host)
                                            : (impl_->server.bind_to_port(impl_->options.host, impl_->options.port)
                                                   ? impl_->options.port
                                                   : -1);
  if (port < 0) {
    error = "cannot listen on " + impl_->options.host + ":" + std::to_string(impl_->options.port);
    return port;
  }
  ::listen(impl_->listening, kBacklog);
  return port;
}

// Blocks until Stop is called from another thread.
void RankService::Run() { impl_->server.listen_after_bind(); }

void RankService::Start() {
  impl_->thread = std::thread([this] { Run(); });
  // Waits for the loop to come up, so that a Stop following at once finds a running server. It
  // checks every millisecond and returns after five seconds at the latest.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void RankService::Stop() {
  impl_->server.stop();
  // Joining makes the thread no longer joinable, so a second Stop, such as the destructor's,
  // passes over it.
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace kestrel::ranks
