#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// Brings the gameplay content of a scene into being when enabled: shows `Env` and creates
// `gameHolder`.
class GameSpwanerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<GameSpwanerScript>& t);

  Ref<GameObject> gameHolder;  // template
  Ref<GameObject> Env;

  void OnEnable() override;
};

}  // namespace kestrel
