#include "core/GameplayStatistic.h"

#include <vector>

#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void GameplayStatistic::describe(TypeBuilder<GameplayStatistic>& t) {
  t.Base<Behaviour>();
  t.Field("isCleared", &GameplayStatistic::isCleared);
}

void GameplayStatistic::OnEnable() {
  if (isCleared) PlayerPrefs::DeleteAll();
  if (PlayerPrefs::GetInt(PrefKeys::firstRunMarker) != 0) return;
  Log::Info("Reset");
  // One write, so one commit: every starting value and, last, the marker, all or none; an
  // initialisation cut short is repeated in full.
  std::vector<PrefEntry> values = FirstRunValues();
  values.push_back({PrefKeys::firstRunMarker, 1});
  PlayerPrefs::SetAll(values);
}

std::vector<PrefEntry> GameplayStatistic::FirstRunValues() {
  std::vector<PrefEntry> values;
  for (const PrefKeyInfo& key : AllPrefKeys()) {
    if (key.firstRun == FirstRun::Value) values.push_back({key.name, key.value});
    if (key.firstRun == FirstRun::RandomPlayerName) values.push_back({key.name, RandomPlayerName()});
  }
  return values;
}

// The platform's integer range excludes its upper bound: 111 to 1235455.
std::string GameplayStatistic::RandomPlayerName() { return "Player" + std::to_string(Random::Range(111, 1235456)); }

}  // namespace kestrel
