#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;

// The blast of an explosion object, on its first frame: a random explosion sound, a push on
// every body within `radius`, and `damage` to everything on the enemies' layer there. The
// object goes after `waitTime` seconds.
class explosionForce : public Behaviour {
 public:
  static void describe(TypeBuilder<explosionForce>& t);

  static constexpr int kEnemyLayer = 14;
  static constexpr float kUpwardsModifier = 3;

  float radius = 5;
  float power = 200;
  float waitTime = 5;
  float damage = 150;
  std::vector<ClipRef> explodeSounds;  // slot 0 holds the clip played last
  glm::vec3 myrotation{0.f};

  void Start() override;

 private:
  void PlaySound();
  void Blast();

  Ref<AudioSource> myaudio;
};

}  // namespace kestrel
