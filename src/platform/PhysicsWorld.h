#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/EngineModule.h"
#include "platform/LayerMask.h"
#include "platform/RaycastHit.h"

namespace kestrel {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
struct ColliderGeometry;

// What a query looks at: the layers of the mask, triggers only when asked, and nothing of
// one object's tree (a character's own colliders) when given.
struct QueryFilter {
  int layerMask = LayerMask::Everything;
  bool queryTriggers = false;
  const GameObject* ignoreTree = nullptr;
};

// The physics of one engine: every enabled collider on an active object, the rigid bodies,
// and the queries over them. One step per fixed step: poses are read from the transforms,
// the simulation advances, dynamic bodies write their poses back, then the trigger and
// collision events found in the step are sent (after it, so a handler may destroy or
// deactivate objects). Queries see the poses of the last step unless SyncTransforms is called.
class PhysicsWorld : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(double dt) override;

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity);
  // Reads every collider's transform now, for queries right after moving things.
  void SyncTransforms();

  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    const QueryFilter& filter = {});
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     const QueryFilter& filter = {});
  // The nearest hit of a shape moved along a direction; hits it already touches or leaves
  // are not reported.
  std::optional<RaycastHit> Sweep(const ColliderGeometry& shape, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter = {});
  // Every collider (triggers included) overlapping the sphere.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = LayerMask::Everything);

  // An object's layer changed: the queries that leave layers out look for its colliders (and its
  // body) under the new one from now on.
  static void LayerChanged(const GameObject& object);

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  struct Impl;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Reconfigure(Rigidbody& body);
  glm::vec3 CenterOfMass(const Rigidbody& body) const;
  // Takes a collider's pose now (a character controller after its move).
  void Refresh(Collider& collider);

  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0.f, -9.81f, 0.f};
};

}  // namespace kestrel
