/*
 * Switches a consumable's button between blocked and ready, and runs the timed refill that leads
 * from one to the other. The fill amount is the refill's only progress record.
 */
#include "player/ConsumableButton.h"

#include <algorithm>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"

namespace kestrel {

namespace {

constexpr float kRefillStep = 0.005f;
constexpr double kRefillWait = 0.05;

}  // namespace

void ConsumableButton::Block() const {
  SetInteractable(false);
  if (GameObject* b = blocker) b->SetActive(true);
  if (Image* f = filler) f->SetFillAmount(0);
}

void ConsumableButton::Ready() const {
  SetInteractable(true);
  if (GameObject* b = blocker) b->SetActive(false);
  if (Image* f = filler) f->SetFillAmount(1);
}

void ConsumableButton::SetInteractable(bool interactable) const {
  if (Button* b = button) b->interactable = interactable;
}

// The button is taken by value so that the coroutine keeps its own references across the waits,
// even when the caller passed a temporary.
Task Refill(ConsumableButton button) {
  // A Ready call from elsewhere sets the fill to 1 and so ends this loop after the pending wait.
  // Without a filler the button is ready at once.
  while (button.filler && button.filler->fillAmount() < 1) {
    co_await WaitForSecondsRealtime{kRefillWait};
    if (Image* f = button.filler) f->SetFillAmount(f->fillAmount() + kRefillStep);
    Log::Info("Filling");
  }
  button.Ready();
}

void ShowCount(const Ref<Text>& label, int count) {
  if (Text* t = label) t->SetText(std::to_string(count));
}

void SpendStored(const char* key) { PlayerPrefs::SetInt(key, std::max(PlayerPrefs::GetInt(key) - 1, 0)); }

}  // namespace kestrel
