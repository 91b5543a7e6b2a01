#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AiHealth;
class GameObject;
class Image;

// The floating health bar over an enemy: while its canvas is shown the bar's fill follows the
// enemy's health against what it had on its first frame, and the bar faces the player.
class HeathBarControler : public Behaviour {
 public:
  static void describe(TypeBuilder<HeathBarControler>& t);

  Ref<GameObject> healthCanvas;
  Ref<Image> healthBar;

  void Start() override;
  void Update() override;

 private:
  Ref<AiHealth> health_;
  float maxHealth = 0;
};

}  // namespace kestrel
