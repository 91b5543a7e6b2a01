#include "platform/ContentError.h"

#include <nlohmann/json.hpp>

namespace kestrel {

std::vector<std::string> UnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed) {
  std::vector<std::string> unknown;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) unknown.push_back(it.key());
  }
  return unknown;
}

}  // namespace kestrel
