#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ContentError.h"

namespace kestrel {

// One content file read into a JSON document in a single pass, with the checks the plain
// parser lets through: a key written twice (it would keep the last), a number too large for the
// runtime's floats, nesting too deep to walk safely, more objects than a scene may hold, a NUL
// byte (the parser would stop there and ignore the rest). Loading time grows in step with the
// file's size.
class ContentJson {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
  static constexpr int kMaxDepth = 256;
  // Scene objects in one file, children and template roots included.
  static constexpr std::size_t kMaxObjects = 100000;

  // The document of the file at `path`, or nothing with the faults added under `file`.
  static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path, const std::string& file,
                                                std::vector<ContentError>& errors);
  // The document held in `text`, or nothing with the faults added under `file`.
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                             std::vector<ContentError>& errors);
};

}  // namespace kestrel
