#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/Behaviour.h"
#include "platform/LayerMask.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// An enemy's projectile. It flies straight each physics step and stops at the first thing it
// strikes: the player gets "Damage" by name and the player-hit hook; in a team match a bot of
// the other team is damaged (with its shooter's id recorded); anything else just stops it.
class AiBullet : public Behaviour {
 public:
  static void describe(TypeBuilder<AiBullet>& t);

  float speed = 60;
  float damage = 10;
  float lifetime = 3;  // seconds before an unspent bullet is removed
  int hitMask = LayerMask::Everything;  // what stops it: its shooter's sight mask
  int shooterID = 0;  // the shooter's id in team-match kill attribution

  // Sets the bullet off along `direction`; the shooter's own colliders are not struck.
  // `team` is the shooter's team in a team match, empty outside one.
  void Launch(GameObject& shooter, const glm::vec3& direction, std::optional<int> team);
  void FixedUpdate() override;

 private:
  void Strike(GameObject& struck);

  Ref<GameObject> shooter_;
  glm::vec3 direction_{0, 0, 1};
  std::optional<int> team_;
  bool spent_ = false;
};

}  // namespace kestrel
