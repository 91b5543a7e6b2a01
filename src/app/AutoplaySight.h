#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplayScene.h"
#include "platform/Ref.h"

namespace kestrel {

class AiHealth;
class CreatureDamage;
class Engine;
class GameObject;

// An enemy the player can see, and where to shoot it.
struct SeenEnemy {
  Ref<GameObject> body;
  glm::vec3 aimPoint{0.f};
  float distance = 0;
};

// A barrel or car the player can see that would take enemies with it, and how many.
struct SeenExplosive {
  SeenEnemy target;
  int enemiesBeside = 0;
};

// What enemies a player sees from the view: soldiers (the enemy kit's health), dogs (its
// creature damage) and cartons still alive, with nothing solid between the view and them. A soldier is
// shot in the head when it shows over the cover, else in the body. It sees the barrels and cars
// that would burst among enemies too. The scene is searched for enemies a few times a second, as
// a player's eye sweeps the screen; in between, the ones found are followed.
class AutoplaySight {
 public:
  static constexpr long kSurveyFrames = 10;
  // The tag of a carton: an enemy to the bot while it can still burst.
  static constexpr const char* kCartonTag = "Carton";

  explicit AutoplaySight(Engine& engine) : engine_(engine), scene_(engine) {}

  // The nearest enemy in sight of the view; `self` (the player's body) does not block it.
  std::optional<SeenEnemy> Nearest(const glm::vec3& view, const GameObject* self);
  // The nearest barrel or car in sight with a living enemy within its blast.
  std::optional<SeenExplosive> NearestExplosive(const glm::vec3& view, const GameObject* self);
  // A soldier whose health is not used up, or a dog not yet killed.
  bool Living(const GameObject& object);
  // The blast radius of a barrel or car that can still burst; none for anything else.
  static std::optional<float> BlastRadius(const GameObject& object);
  // The active objects as the sight last swept them, for the other looks at the scene.
  AutoplayScene& scene() { return scene_; }

 private:
  // What may make an object an enemy: its tag, its components and, in a team match, its team.
  struct Parts {
    const GameObject* object = nullptr;
    bool carton = false;  // tagged kCartonTag; then an enemy while it has its CartonExplosion
    bool cartonWhole = false;
    const AiHealth* health = nullptr;
    bool ownTeam = false;
    const CreatureDamage* dog = nullptr;
  };
  static Parts PartsOf(const GameObject& object);
  static bool Alive(const Parts& parts);
  // The parts of an object as found while the hierarchy stands still: a tag or a component
  // changes only with it (`GameObject::hierarchyChanges`), a team match tells a bot's team by
  // its components, and the parts found go only with a change.
  const Parts& KnownParts(const GameObject& object);
  void SurveyWhenDue();
  void Survey();
  // The first point of the enemy that a ray from the view reaches.
  std::optional<glm::vec3> VisiblePoint(const glm::vec3& view, GameObject& enemy, const GameObject* self) const;
  bool Reaches(const glm::vec3& view, const glm::vec3& point, const GameObject& enemy, const GameObject* self) const;
  // The living enemies within `radius` of a barrel or car at `at`.
  int EnemiesWithin(const glm::vec3& at, float radius);

  Engine& engine_;
  AutoplayScene scene_;
  std::vector<Ref<GameObject>> enemies_;
  std::vector<Ref<GameObject>> explosives_;
  std::vector<std::pair<float, GameObject*>> byDistance_;  // Nearest's living enemies, its room kept
  std::optional<long> surveyedAt_;
  std::vector<Parts> parts_;
  std::uint64_t partsAt_ = 0;
};

}  // namespace kestrel
