#include "core/GameplayStatistic.h"

#include <variant>

#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

void Write(const PrefEntry& entry) {
  if (const int* i = std::get_if<int>(&entry.value))
    PlayerPrefs::SetInt(entry.key, *i);
  else if (const float* f = std::get_if<float>(&entry.value))
    PlayerPrefs::SetFloat(entry.key, *f);
  else
    PlayerPrefs::SetString(entry.key, std::get<std::string>(entry.value));
}

}  // namespace

void GameplayStatistic::describe(TypeBuilder<GameplayStatistic>& t) {
  t.Base<Behaviour>();
  t.Field("isCleared", &GameplayStatistic::isCleared);
}

void GameplayStatistic::OnEnable() {
  if (isCleared) PlayerPrefs::DeleteAll();
  if (PlayerPrefs::GetInt(PrefKeys::firstRunMarker) != 0) return;
  Log::Info("Reset");
  for (const PrefEntry& entry : FirstRunValues()) Write(entry);
  // Written after every starting value, so an initialisation cut short is repeated in full.
  PlayerPrefs::SetInt(PrefKeys::firstRunMarker, 1);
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
