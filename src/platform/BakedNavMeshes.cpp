/*
 * Finds baked mesh data by key. The first search maps the keys in the file headers to paths; a
 * mesh is read in full only when its key is asked for.
 */
#include "platform/BakedNavMeshes.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/NavMeshFile.h"

namespace kestrel {

void BakedNavMeshes::Index() {
  // Set before the walk, so a folder that cannot be read leaves an empty index and is not walked
  // again.
  paths_.emplace();
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != NavMeshFile::kExtension) continue;
    // When two files have the same key, the first one met stays.
    if (std::optional<std::uint64_t> key = NavMeshFile::ReadKey(it->path().string()))
      paths_->try_emplace(*key, it->path().string());
  }
}

std::optional<std::vector<unsigned char>> BakedNavMeshes::Find(std::uint64_t key) {
  if (!paths_) Index();
  auto it = paths_->find(key);
  if (it == paths_->end()) return std::nullopt;
  std::string error;
  std::optional<BakedNavMesh> mesh = NavMeshFile::Read(it->second, error);
  if (!mesh || mesh->key != key) {
    Log::Error("Navigation: the baked mesh " + it->second + " " + error + "; the mesh is built instead");
    // Later searches for this key find nothing at once, without reading the file or logging again.
    paths_->erase(it);
    return std::nullopt;
  }
  return std::move(mesh->tile);
}

}  // namespace kestrel
