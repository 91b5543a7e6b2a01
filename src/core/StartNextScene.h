#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The splash scene: after a few seconds of game time the main menu replaces it.
class StartNextScene : public Behaviour {
 public:
  static void describe(TypeBuilder<StartNextScene>& t);

  float mPlaySceneInSeconds = 6;

  void Start() override;

 private:
  Task LoadMainMenu();
};

}  // namespace kestrel
