#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

// A navigation mesh baked into a file: the key of what it was built from (NavMeshBuilder::Key),
// the tile data as Detour packs it (empty when the geometry gave no walkable mesh), and a
// checksum of that data.
struct BakedNavMesh {
  std::uint64_t key = 0;
  std::vector<unsigned char> tile;
};

// Reads and writes baked mesh files. A file that is short, long, damaged or not a mesh of this
// format reads as nothing, with the reason; its data never reaches Detour.
class NavMeshFile {
 public:
  static constexpr const char* kExtension = ".navmesh";

  static std::optional<BakedNavMesh> Read(const std::string& path, std::string& error);
  // The key alone, from the header.
  static std::optional<std::uint64_t> ReadKey(const std::string& path);
  static bool Write(const std::string& path, const BakedNavMesh& mesh, std::string& error);
  // Whether tile data is laid out as its own header says (Detour trusts it blindly).
  static bool TileIsWhole(const std::vector<unsigned char>& tile);
};

}  // namespace kestrel
