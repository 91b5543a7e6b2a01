#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"

namespace kestrel {

class Engine;
class GameObject;
struct ColliderGeometry;

// Draws the world from the active camera: every solid collider of an active, living object as
// a lit, shaded box, sphere or capsule, the sky behind them, and the visual effects (shot
// flashes, blasts) over them. Instances are gathered into lists kept from frame to frame, so a
// frame allocates nothing per object.
class WorldRenderer {
 public:
  static constexpr float kFieldOfView = 60.f;  // degrees, vertical
  static constexpr float kNear = 0.05f;
  static constexpr float kFar = 400.f;

  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  void Draw(Engine& engine, glm::vec2 screen);
  // The objects drawn in the last frame.
  int drawnObjects() const { return drawnObjects_; }
  // The view and projection of the camera, for placing a world point on the screen.
  static glm::mat4 ViewProjection(const GameObject& camera, glm::vec2 screen);

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  struct Mesh {
    unsigned vertexArray = 0;
    unsigned vertices = 0;
    unsigned indices = 0;
    unsigned instances = 0;
    int indexCount = 0;
    std::vector<Instance> batch;
  };

  void Gather(Engine& engine, const GameObject* camera);
  void GatherObject(GameObject& object, const GameObject* camera);
  void GatherEffects(Engine& engine);
  void AddShape(const ColliderGeometry& shape, const Color& color);
  void DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye);
  void DrawBatches(const glm::mat4& viewProjection, const glm::vec3& eye, bool unlit, Mesh* const* meshes, int count);
  static void Build(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices);

  unsigned litProgram_ = 0;
  unsigned skyProgram_ = 0;
  unsigned skyArray_ = 0;
  Mesh box_, sphere_, cylinder_;
  Mesh flashes_;
  int drawnObjects_ = 0;
};

}  // namespace kestrel
