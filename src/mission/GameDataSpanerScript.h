#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// Brings the gameplay content of a scene into being when enabled: shows `env` and creates the
// stored template "GamePlayData".
class GameDataSpanerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<GameDataSpanerScript>& t);

  Ref<GameObject> env;  // may be empty

  void OnEnable() override;
};

}  // namespace kestrel
