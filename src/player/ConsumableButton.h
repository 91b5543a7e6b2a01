#pragma once
#include "platform/Ref.h"
#include "platform/Task.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class Text;

// The HUD button of a consumable (health kits, grenades): its count, its refill fill and the
// blocker laid over it while it cannot be pressed. Shared by both buttons and the gifts that
// refill them.
struct ConsumableButton {
  Ref<Button> button;
  Ref<Image> filler;
  Ref<GameObject> blocker;  // may be empty (the kit button has none)

  // Pressed or empty: not interactable, the blocker shown, the fill at 0.
  void Block() const;
  // Ready: interactable, the blocker hidden, the fill at 1.
  void Ready() const;
  void SetInteractable(bool interactable) const;

};

// The refill after a use: 0.005 of fill every 0.05 s of real time until it is full (200 steps,
// 10 s, from empty), then ready. Real time, so that it goes on while the game is paused.
Task Refill(ConsumableButton button);

// Shows a consumable's count on its label.
void ShowCount(const Ref<Text>& label, int count);

// Lowers a stored consumable count by one spent in play, never below 0.
void SpendStored(const char* key);

}  // namespace kestrel
