#pragma once
// Small scenes for the kit tests: static boxes, a player that takes "Damage", a soldier.
#include <string>

#include <glm/glm.hpp>

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace kestrel::testing {

// Stands in for the game's first-person controller: takes "Damage" by name.
class DamageTaker : public Behaviour {
 public:
  static void describe(TypeBuilder<DamageTaker>& t);

  float hitpoints = 500;
  int hits = 0;

  void Damage(float amount) {
    hitpoints -= amount;
    ++hits;
  }
};

// A static box collider (level geometry) of `size` centred on `position`.
GameObject& StaticBox(Engine& e, const glm::vec3& position, const glm::vec3& size,
                      const std::string& tag = "Untagged");
// A floor for navigation and bullets: a large static slab whose top is at y = 0.
GameObject& Floor(Engine& e);
// The object tagged "Player": a capsule standing at `position` with a DamageTaker.
GameObject& Player(Engine& e, const glm::vec3& position);
// Runs frames until `done` holds or `seconds` of game time pass; true if it held.
template <class F>
bool StepUntil(Engine& e, double seconds, F done) {
  const double end = e.clock().time + seconds;
  while (e.clock().time < end) {
    e.Step();
    if (done()) return true;
  }
  return false;
}

}  // namespace kestrel::testing
