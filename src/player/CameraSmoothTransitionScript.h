#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class CutSceneStats;
class GameObject;
class Transform;

// The victory celebration's camera: from its first frame it eases towards viewpoint 0 of
// `selectedViewHolder`, switches to views 1 and 2 after the set's real-time delays (both
// counted from the first frame) and to view 3 at `EndView`, and tells the player model when to
// draw its weapon. The whole flight runs on real time, so it goes on whatever the time scale.
class CameraSmoothTransitionScript : public Behaviour {
 public:
  static void describe(TypeBuilder<CameraSmoothTransitionScript>& t);

  float transitionSpeed = 5;  // rate of the position easing, per second
  float rotSpeed = 1;         // rate of the rotation easing, per second
  Ref<GameObject> selectedViewHolder;
  std::vector<float> delayInViewSwitching;
  std::vector<float> transitionSpeeds;
  Ref<Transform> currentView;
  Ref<Animator> playerAnimator;
  Ref<CutSceneStats> currentSceneStats;

  void Start() override;
  void LateUpdate() override;

  // The end view (child 3) at the rate of view 2; a set without a fourth view keeps its view.
  void EndView();
  Task EquipWeapon(float equipDelay);
  Task NextView(float delay, int viewID);

 private:
  // Child `index` of the view holder, or null (logged) when there is none.
  Transform* ViewAt(int index) const;
  void GoToView(int viewID, int speedIndex);
};

}  // namespace kestrel
