#include "rankservice/RankBoardQuery.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace kestrel::ranks {

std::optional<std::vector<BoardLine>> QueryBoard(const std::string& url, const std::string& board, int limit,
                                                 std::string& error) {
  httplib::Client client(url);
  if (!client.is_valid()) {
    error = "not an address of a rank service: " + url;
    return std::nullopt;
  }
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(5, 0);
  const auto result = client.Get("/v1/boards?limit=" + std::to_string(limit));
  if (!result) {
    error = "no answer from " + url + " (" + httplib::to_string(result.error()) + ")";
    return std::nullopt;
  }
  const nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
  if (result->status != 200 || !body.is_object() || !body.contains(board) || !body[board].is_array()) {
    error = url + " answered " + std::to_string(result->status) + ": " + result->body.substr(0, 200);
    return std::nullopt;
  }
  std::vector<BoardLine> lines;
  const char* total = board == "kills" ? "kills" : "headshots";
  for (const auto& e : body[board]) {
    if (!e.is_object()) continue;
    lines.push_back({e.value("place", std::int64_t(0)), e.value("name", std::string()), e.value("flag", 0),
                     e.value(total, std::int64_t(0))});
  }
  return lines;
}

}  // namespace kestrel::ranks
