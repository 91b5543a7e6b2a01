#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The root of a piece of UI. Disabling a canvas hides everything under it while the objects
// stay active.
class Canvas : public Behaviour {
 public:
  static void describe(TypeBuilder<Canvas>& t);

  // Whether a player could see the object: it is active in the hierarchy and no canvas on it
  // or above it is disabled.
  static bool IsShown(const GameObject& object);

  // Switching a canvas on or off shows or hides all under it; a canvas woken or destroyed makes
  // its objects part of the UI or no longer. The UI's observers hear of it.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace kestrel
