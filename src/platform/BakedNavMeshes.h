#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

// The baked navigation meshes of a content folder, found by the key of what they were built
// from. The folder's file headers are read once, on the first search.
class BakedNavMeshes {
 public:
  explicit BakedNavMeshes(std::string folder) : folder_(std::move(folder)) {}

  // The tile data baked for the key (empty data: the geometry gives no walkable mesh), or
  // nothing when no file holds it or the one that does is damaged (logged).
  std::optional<std::vector<unsigned char>> Find(std::uint64_t key);

 private:
  void Index();

  std::string folder_;
  std::optional<std::map<std::uint64_t, std::string>> paths_;
};

}  // namespace kestrel
