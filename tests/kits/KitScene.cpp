/*
 * Creates the objects the kit tests stand on or shoot at, returning a reference so that a test can
 * go on adding components.
 */
#include "KitScene.h"

#include "support/TestTypes.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/TypeRegistry.h"

namespace kestrel::testing {

KESTREL_TEST_TYPE(DamageTaker);

void DamageTaker::describe(TypeBuilder<DamageTaker>& t) {
  t.Base<Behaviour>();
  t.Method("Damage", &DamageTaker::Damage);
}

GameObject& StaticBox(Engine& e, const glm::vec3& position, const glm::vec3& size, const std::string& tag) {
  GameObject& box = e.CreateObject("box");
  box.SetTag(tag);
  box.isStatic = true;
  box.transform().SetPosition(position);
  box.AddComponent<BoxCollider>()->size = size;
  return box;
}

// With its centre at y = -0.5 and a height of 1, the slab reaches up to -0.5 + 0.5 = 0.
GameObject& Floor(Engine& e) { return StaticBox(e, {0, -0.5f, 0}, {80, 1, 80}); }

GameObject& Player(Engine& e, const glm::vec3& position) {
  GameObject& player = e.CreateObject("player");
  player.SetTag("Player");
  player.transform().SetPosition(position);
  auto* capsule = player.AddComponent<CapsuleCollider>();
  // Lifts the capsule's middle one unit above the object's origin, so `position` stays the point
  // stood on.
  capsule->center = {0, 1, 0};
  player.AddComponent<DamageTaker>();
  return player;
}

}  // namespace kestrel::testing
