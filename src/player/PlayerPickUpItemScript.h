#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Image;

// An objective item taken by holding an on-screen button while standing at it. Each frame of the
// hold starts one more progress task, so the bar fills faster the longer the button is held;
// letting go empties it. Taking it makes level index 6 base-clearing.
class PlayerPickUpItemScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerPickUpItemScript>& t);

  static constexpr int kObjectiveLevel = 6;

  Ref<GameObject> objToPick;
  bool isPress = false;
  bool isTap = false;
  Ref<Image> filler;
  Ref<GameObject> btnPressButton;
  Ref<GameObject> effect;
  Ref<GameObject> bombIcon;
  std::string messageOnPickup;

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void OnButtonDown();
  void OnButtonUp();
  Task Progress();

  bool complete() const { return isComplete; }

 private:
  void ShowHold(bool inRange);
  void SetFill(float amount);
  void Take();

  bool isComplete = false;
};

}  // namespace kestrel
