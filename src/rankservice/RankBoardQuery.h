#pragma once
#include <optional>
#include <string>
#include <vector>

#include "rankservice/RankStore.h"

namespace kestrel::ranks {

struct BoardLine {
  std::int64_t place = 0;
  std::string name;
  int flag = 0;
  std::int64_t total = 0;
};

// One board of the service at `url` ("kills" or "headshots"), its first `limit` places; nothing
// with the reason when the service cannot be asked or answers otherwise.
std::optional<std::vector<BoardLine>> QueryBoard(const std::string& url, const std::string& board, int limit,
                                                 std::string& error);

}  // namespace kestrel::ranks
