#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The privacy-consent gate of the first scene: asks until the player accepts once, then goes
// on to the next scene of the build.
class ConsentScript : public Behaviour {
 public:
  static void describe(TypeBuilder<ConsentScript>& t);

  int nextSceneIndex = 0;
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;

  void Start() override;

  void Yes();
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

 private:
  void SetDialogShown(bool shown);

  Ref<GameObject> dialog;  // the first child of this object
};

}  // namespace kestrel
