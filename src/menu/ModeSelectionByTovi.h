#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The environment picker of the menu: one button per environment, with a selected look, a
// selection mark and a lock icon each. Opening it makes sure every story environment has at
// least its first level playable; the environment picked last is `envId`.
class ModeSelectionByTovi : public Behaviour {
 public:
  static void describe(TypeBuilder<ModeSelectionByTovi>& t);

  std::vector<Ref<GameObject>> Environment;  // objects with the environment buttons
  std::vector<Ref<GameObject>> SelectedEnvironment;
  std::vector<Ref<GameObject>> isSelectbtn;
  std::vector<Ref<GameObject>> Lockbtn;
  Ref<GameObject> nextbtn;  // continues to the level selection
  int envId = 0;

  void Start() override;
  void OnEnable() override;

  void SelectEnv(int env);

 private:
  static void OpenEnvironmentCounters();
  void HideSelection();
};

}  // namespace kestrel
