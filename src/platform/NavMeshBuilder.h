#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kestrel {

class Collider;
struct ColliderGeometry;

// The walking agent the mesh is made for, and the grid it is sampled on.
struct NavMeshSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  // A level wider than this many cells gets larger cells, which keeps big levels buildable.
  int maxCellsAcross = 1000;
};

// Collects level geometry as triangles and builds a navigation mesh from it.
class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(NavMeshSettings settings = {}) : settings_(settings) {}

  // Adds the collider's shape as it is placed now; a shape that is not a number is skipped (logged).
  void Add(const Collider& collider);
  int triangleCount() const { return int(triangles_.size() / 3); }
  // What the mesh is made from, as one number: the triangles, the agent and the grid. Builders
  // with the same key make the same mesh, so a baked mesh is known by it.
  std::uint64_t Key() const;
  // The mesh as a block of tile data, or empty (logged) when nothing walkable came of it.
  std::vector<unsigned char> Build() const;

 private:
  void AddBox(const ColliderGeometry& g);
  // Spheres are capsules with no straight part.
  void AddCapsule(const ColliderGeometry& g);
  int AddVertex(const glm::vec3& v);
  void AddTriangle(int a, int b, int c);

  NavMeshSettings settings_;
  std::vector<float> vertices_;
  std::vector<int> triangles_;
};

}  // namespace kestrel
