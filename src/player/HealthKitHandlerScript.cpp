#include "player/HealthKitHandlerScript.h"

#include "core/ListEntry.h"
#include "core/MMStatsHolder.h"
#include "core/PrefKeys.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "player/playercontroller.h"

namespace kestrel {

namespace {

constexpr double kStepWait = 0.001;  // real time: in effect one step per frame

}  // namespace

void HealthKitHandlerScript::describe(TypeBuilder<HealthKitHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("healthKitCounter", &HealthKitHandlerScript::healthKitCounter);
  t.Field("btnHealthKit", &HealthKitHandlerScript::btnHealthKit);
  t.Field("filler", &HealthKitHandlerScript::filler);
  t.Field("healthKitCounterTM", &HealthKitHandlerScript::healthKitCounterTM);
  t.Field("healthFullMessage", &HealthKitHandlerScript::healthFullMessage);
  t.Field("playerHandler", &HealthKitHandlerScript::playerHandler);
  t.Method("OnHealthKitClick", &HealthKitHandlerScript::OnHealthKitClick);
}

// Story missions heal 100 a step up to 1000, a team match 50 up to 150; other modes heal
// nothing. The limit is checked before a step, so a step may carry the player past it.
std::optional<HealthKitHandlerScript::Healing> HealthKitHandlerScript::HealingIn(int mode) {
  if (mode == int(GameMode::Story)) return Healing{100, 1000.f};
  if (mode == int(GameMode::TeamDeathmatch)) return Healing{50, 150.f};
  return std::nullopt;
}

void HealthKitHandlerScript::Awake() {
  statsHolder = FindObjectOfType<MMStatsHolder>();
  if (!playerHandler) playerHandler = FindObjectOfType<playercontroller>();
  healthKitCounter = PlayerPrefs::GetInt(PrefKeys::haveHealthKit);
  if (healthKitCounter == 0) button().Block();
  ShowCount(healthKitCounterTM, healthKitCounter);
}

// A kit at full health is refused and costs nothing. Every kit spent, the last one too, leaves
// the store.
void HealthKitHandlerScript::OnHealthKitClick() {
  playercontroller* player = playerHandler;
  if (!player || healthKitCounter <= 0) return;
  if (player->hitpoints == player->maxhitpoints) {
    SetActive(healthFullMessage, true);
    return;
  }
  --healthKitCounter;
  StartCoroutine(HealthAddOn());
  button().Block();
  SpendStored(PrefKeys::haveHealthKit);
  if (healthKitCounter >= 1) {
    StartCoroutine(HealthKitProgression());
    Log::Info("Used HealthKit");
  }
  ShowCount(healthKitCounterTM, healthKitCounter);
}

Task HealthKitHandlerScript::HealthAddOn() {
  const MMStatsHolder* holder = statsHolder;
  const int mode = holder ? int(holder->selectedMode) : int(GameMode::Story);
  for (int step = 0; step < kHealingSteps; ++step) {
    co_await WaitForSecondsRealtime{kStepWait};
    playercontroller* player = playerHandler;
    if (!player) co_return;
    const std::optional<Healing> healing = HealingIn(mode);
    if (healing) {
      amountToAdd = healing->perStep;
      if (healing->limit && player->hitpoints >= *healing->limit) co_return;
    }
    player->hitpoints += amountToAdd;
  }
}

Task HealthKitHandlerScript::HealthKitProgression() { return Refill(button()); }

}  // namespace kestrel
