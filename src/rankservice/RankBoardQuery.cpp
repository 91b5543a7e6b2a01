/*
 * Reads one board of a rank service into plain lines by a single HTTP request, turning a missing
 * or unexpected answer into an error text.
 */
#include "rankservice/RankBoardQuery.h"

#include <nlohmann/json.hpp>

#include "rankservice/RankHttp.h"

namespace kestrel::ranks {

std::optional<std::vector<BoardLine>> QueryBoard(const std::string& url, const std::string& board, int limit,
                                                 std::string& error) {
  const HttpAnswer answer = HttpRequest(url, "GET", "/v1/boards?limit=" + std::to_string(limit));
  if (answer.status == 0) {
    error = answer.error;
    return std::nullopt;
  }
  const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
  // The order matters: the body must be known to be an object holding the board before it is
  // indexed, since indexing a const JSON object by a missing key is undefined.
  if (answer.status != 200 || !body.is_object() || !body.contains(board) || !body[board].is_array()) {
    error = url + " answered " + std::to_string(answer.status) + ": " + answer.body.substr(0, 200);
    return std::nullopt;
  }
  std::vector<BoardLine> lines;
  // Entries hold both totals; this picks the one the board is about.
  const char* total = board == "kills" ? "kills" : "headshots";
  for (const auto& e : body[board]) {
    if (!e.is_object()) continue;
    lines.push_back({e.value("place", std::int64_t(0)), e.value("name", std::string()), e.value("flag", 0),
                     e.value(total, std::int64_t(0))});
  }
  return lines;
}

}  // namespace kestrel::ranks
