/*
 * Sends the player's totals to a rank service as JSON over HTTP and reads its boards back, keeping
 * the player's identity and unsent totals in a small state file. Submit puts the totals in state_
 * and on disk before SendPending tries the network, and Fetch tries again with what is still kept
 * before it asks for the boards. SendPending either updates the known player or goes through
 * Register, which obtains the id and token that later updates need. Refusals and missing answers
 * come back as text in the reply.
 */
#include "rankservice/HttpRankTransport.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kestrel::ranks {

namespace {

using nlohmann::json;

json TotalsJson(const RankTotals& t) {
  return json{{"name", t.name}, {"flag", t.flag}, {"kills", t.kills}, {"headshots", t.headshots}};
}

// Turns a failed exchange into one line of text. The result is tested first because without an
// answer there is no status or body to read. A JSON body with a string "error" supplies the
// reason; otherwise the first 200 characters of the raw body do.
std::string Failure(const httplib::Result& result) {
  if (!result) return "no answer from the rank service (" + httplib::to_string(result.error()) + ")";
  const json body = json::parse(result->body, nullptr, false);
  const std::string reason = body.is_object() && body.contains("error") && body["error"].is_string()
                                 ? body["error"].get<std::string>()
                                 : result->body.substr(0, 200);
  return "the rank service answered " + std::to_string(result->status) + ": " + reason;
}

bool IsHttpHostAndPort(const std::string& url) {
  const std::string scheme = "http://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  const std::string rest = url.substr(scheme.size());
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return false;
  for (char c : rest.substr(colon + 1))
    if (c < '0' || c > '9') return false;
  for (char c : rest.substr(0, colon))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
  return true;
}

// Merges one board into the list by id. Fetch calls it for both boards, so a player with id 7 on
// each is taken from the kills board and skipped on the headshots board; an entry carries both
// totals, so nothing is lost.
void AddEntries(const json& board, std::vector<RankEntry>& entries) {
  if (!board.is_array()) return;
  for (const json& e : board) {
    if (!e.is_object()) continue;
    RankEntry entry{e.value("id", 0), e.value("name", std::string()), e.value("flag", 0), e.value("kills", 0),
                    e.value("headshots", 0)};
    bool known = false;
    for (const RankEntry& seen : entries) known = known || seen.id == entry.id;
    if (!known) entries.push_back(std::move(entry));
  }
}

}  // namespace

std::unique_ptr<HttpRankTransport> HttpRankTransport::Create(const std::string& url,
                                                             const std::filesystem::path& dataDir,
                                                             std::string& error) {
  std::string base = url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!IsHttpHostAndPort(base)) {
    error = "the rank service must be given as http://HOST:PORT, not '" + url + "'";
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<HttpRankTransport>(new HttpRankTransport(base, dataDir / kStateFile));
}

// The client is built from url_, not from the parameter, which has been moved from by then; this
// relies on url_ being declared before client_.
HttpRankTransport::HttpRankTransport(std::string url, std::filesystem::path stateFile)
    : url_(std::move(url)), stateFile_(std::move(stateFile)), client_(std::make_unique<httplib::Client>(url_)) {
  client_->set_tcp_nodelay(true);
  client_->set_connection_timeout(2, 0);
  client_->set_read_timeout(3, 0);
  client_->set_write_timeout(3, 0);
  Load();
}

// Defined here because the header only declares httplib::Client, and deleting it needs the full
// type.
HttpRankTransport::~HttpRankTransport() = default;

RankReply HttpRankTransport::Submit(const RankTotals& totals) {
  // There is one slot: newer totals replace any that were still waiting. Saving before sending
  // keeps them across an exit in the middle of the request.
  state_.pending = totals;
  Save();
  const std::string error = SendPending();
  return RankReply{RankRequestKind::Submit, error.empty(), error, {}};
}

RankReply HttpRankTransport::Fetch() {
  // Sending first lets the boards reflect the kept totals. A failed send does not stop the fetch.
  if (state_.pending) SendPending();
  const auto result = client_->Get("/v1/boards?limit=" + std::to_string(kFetchDepth));
  if (!result || result->status != 200) return RankReply{RankRequestKind::Fetch, false, Failure(result), {}};
  const json body = json::parse(result->body, nullptr, false);
  if (!body.is_object()) return RankReply{RankRequestKind::Fetch, false, "the rank service sent no boards", {}};
  RankReply reply{RankRequestKind::Fetch, true, "", {}};
  AddEntries(body.value("kills", json::array()), reply.entries);
  AddEntries(body.value("headshots", json::array()), reply.entries);
  return reply;
}

// A refusal that sending again cannot change (a total below the service's) drops the totals;
// an unknown id or a refused token registers anew.
std::string HttpRankTransport::SendPending() {
  if (!state_.pending) return {};
  const std::string body = TotalsJson(*state_.pending).dump();
  std::string error;
  // An identity counts only for the service that issued it; with another address, or with no id
  // yet, the player is registered.
  if (state_.id > 0 && state_.service == url_) {
    const httplib::Headers headers{{"Authorization", "Bearer " + state_.token}};
    const auto result = client_->Put("/v1/players/" + std::to_string(state_.id), headers, body, "application/json");
    if (result && (result->status == 401 || result->status == 404)) {
      error = Register(body);
    } else if (result && (result->status == 200 || result->status == 409)) {
      state_.pending.reset();
      if (result->status == 409) error = Failure(result);
    } else {
      error = Failure(result);
    }
  } else {
    error = Register(body);
  }
  // Writes the new identity or the cleared totals to disk; without this a restart would send
  // settled totals again.
  Save();
  return error;
}

std::string HttpRankTransport::Register(const std::string& body) {
  const auto result = client_->Post("/v1/players", body, "application/json");
  if (!result || result->status != 201) return Failure(result);
  const json answer = json::parse(result->body, nullptr, false);
  // Both fields are checked before state_ changes, so a bad answer leaves the old identity and the
  // pending totals as they were.
  if (!answer.is_object() || !answer.contains("id") || !answer["id"].is_number_integer() ||
      !answer.contains("token") || !answer["token"].is_string())
    return "the rank service sent no identity";
  state_.service = url_;
  state_.id = answer["id"].get<std::int64_t>();
  state_.token = answer["token"].get<std::string>();
  // The registration body already carried the totals, so no update has to follow.
  state_.pending.reset();
  return {};
}

void HttpRankTransport::Load() {
  std::ifstream in(stateFile_);
  // A missing file, or one that is not a JSON object, leaves the default state with id 0, which
  // makes the next send register.
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  const json state = json::parse(text.str(), nullptr, false);
  if (!state.is_object()) return;
  state_.service = state.value("service", std::string());
  state_.id = state.value("id", std::int64_t(0));
  state_.token = state.value("token", std::string());
  if (state.contains("pending") && state["pending"].is_object()) {
    const json& p = state["pending"];
    state_.pending = RankTotals{p.value("name", std::string()), p.value("flag", 0), p.value("kills", 0),
                                p.value("headshots", 0)};
  }
}

// Written beside and moved into place, readable and writable by its user alone from its creation.
void HttpRankTransport::Save() {
  json state{{"service", state_.service}, {"id", state_.id}, {"token", state_.token}};
  if (state_.pending) state["pending"] = TotalsJson(*state_.pending);
  const std::string text = state.dump(2) + "\n";
  const std::filesystem::path temporary = stateFile_.string() + ".new";
  // The mode given here applies only when the file is created; the fchmod after it covers a
  // leftover temporary file with wider permissions.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::fchmod(fd, 0600);
  // A short write counts as failure, and the data is flushed before the rename, so an incomplete
  // file does not replace the last good one.
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code failed;
  if (written) std::filesystem::rename(temporary, stateFile_, failed);
}

}  // namespace kestrel::ranks
