/*
 * Stores a baked mesh as a fixed header followed by the raw tile bytes, and accepts it back only
 * if everything agrees. Read goes from cheap tests to costly ones: the header, the size limit, the
 * exact length, the checksum, and finally the tile's inner layout. Write fills in the same header
 * from the mesh it is given, so the two must change together.
 */
#include "platform/NavMeshFile.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "platform/TextHash.h"

namespace kestrel {

namespace {

constexpr std::array<char, 8> kMagic = {'K', 'N', 'A', 'V', 'M', 'S', 'H', '1'};
// Far above any level's mesh; a size beyond it is a damaged header.
constexpr std::uint64_t kMaxTileBytes = 64ull << 20;

// Copied to and from disk as it lies in memory, 4 * 8 = 32 bytes in the machine's byte order.
// Field order and types are the file format, so changing them calls for a new magic.
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint64_t key = 0;
  std::uint64_t checksum = 0;
  std::uint64_t size = 0;
};

std::uint64_t Checksum(const std::vector<unsigned char>& tile) {
  TextHash hash;
  hash.AddBytes(tile.data(), tile.size());
  return hash.value();
}

std::optional<Header> ReadHeader(std::ifstream& in) {
  Header h;
  // Fails as well on a stream that did not open, which ReadKey relies on.
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic) return std::nullopt;
  return h;
}

// Detour pads each section to a multiple of 4 bytes: 10 bytes would take up 12.
std::size_t Part(std::size_t itemSize, int count) { return std::size_t(dtAlign4(int(itemSize) * count)); }

}  // namespace

bool NavMeshFile::TileIsWhole(const std::vector<unsigned char>& tile) {
  // The valid result for geometry with nothing walkable.
  if (tile.empty()) return true;
  if (tile.size() < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  // Checked before the sizes are multiplied, as Part works in int: the limit is 16,777,216 items,
  // which at 12 bytes each is 201,326,592 and still fits.
  for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > int(kMaxTileBytes / 4)) return false;
  const std::size_t size = Part(sizeof(dtMeshHeader), 1) + Part(sizeof(float) * 3, h.vertCount) +
                           Part(sizeof(dtPoly), h.polyCount) + Part(sizeof(dtLink), h.maxLinkCount) +
                           Part(sizeof(dtPolyDetail), h.detailMeshCount) + Part(sizeof(float) * 3, h.detailVertCount) +
                           Part(4, h.detailTriCount) + Part(sizeof(dtBVNode), h.bvNodeCount) +
                           Part(sizeof(dtOffMeshConnection), h.offMeshConCount);
  // Detour looks up a polygon's detail mesh by the polygon's own index, so the two counts have to
  // match.
  return size == tile.size() && h.detailMeshCount == h.polyCount;
}

std::optional<BakedNavMesh> NavMeshFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::optional<Header> h = ReadHeader(in);
  // The size is limited before it is used to allocate the buffer.
  if (!h || h->size > kMaxTileBytes) {
    error = "is not a baked navigation mesh";
    return std::nullopt;
  }
  BakedNavMesh mesh{h->key, std::vector<unsigned char>(std::size_t(h->size))};
  // Peeking for the end rejects a file with extra bytes after the tile.
  if (!in.read(reinterpret_cast<char*>(mesh.tile.data()), std::streamsize(mesh.tile.size())) ||
      in.peek() != std::ifstream::traits_type::eof() || Checksum(mesh.tile) != h->checksum ||
      !TileIsWhole(mesh.tile)) {
    error = "is damaged";
    return std::nullopt;
  }
  return mesh;
}

// Looks at neither the tile nor its checksum, so a key found here does not promise that Read will
// succeed.
std::optional<std::uint64_t> NavMeshFile::ReadKey(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::optional<Header> h = ReadHeader(in);
  if (!h) return std::nullopt;
  return h->key;
}

bool NavMeshFile::Write(const std::string& path, const BakedNavMesh& mesh, std::string& error) {
  // The result is not examined: if the folder could not be made, opening the file fails and is
  // reported below.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  Header h;
  h.key = mesh.key;
  h.checksum = Checksum(mesh.tile);
  h.size = mesh.tile.size();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  out.write(reinterpret_cast<const char*>(mesh.tile.data()), std::streamsize(mesh.tile.size()));
  // Closed before the test because buffered bytes may fail to reach the disk only now.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace kestrel
