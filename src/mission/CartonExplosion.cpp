/*
 * Breaks a box and releases the surprise found for its code in the table of the current level.
 * OnEnable takes the code and Start the level number, so both have to run before the breaking hit.
 * Break then picks the table, and ReleaseSurprise spawns the effect or gift or pays the coins. On
 * a level without a table the box still breaks and counts as a kill.
 */
#include "mission/CartonExplosion.h"

#include <array>

#include "core/MissionSelection.h"
#include "core/PrefKeys.h"
#include "core/SoundCue.h"
#include "mission/DestructibleHit.h"
#include "mission/GameManagerScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

using Surprise = CartonExplosion::Surprise;
using Code = CartonExplosion::Code;

// Two of the five codes give another try, one the weapon and two the coins. The three tables share
// no code, so a code meant for another table finds nothing in this one.
constexpr std::array<Code, 5> kFirstTable = {
    {{1, Surprise::TryAgain}, {3, Surprise::TryAgain}, {2, Surprise::Weapon}, {4, Surprise::Coins}, {5, Surprise::Coins}}};
constexpr std::array<Code, 6> kSecondTable = {{{11, Surprise::TryAgain},
                                               {33, Surprise::TryAgain},
                                               {22, Surprise::Weapon},
                                               {44, Surprise::Coins},
                                               {55, Surprise::Grenade},
                                               {66, Surprise::HealthKit}}};
constexpr std::array<Code, 6> kThirdTable = {{{111, Surprise::TryAgain},
                                              {333, Surprise::TryAgain},
                                              {222, Surprise::Weapon},
                                              {444, Surprise::Coins},
                                              {555, Surprise::Grenade},
                                              {666, Surprise::HealthKit}}};

bool IsOneOf(int level, std::initializer_list<int> levels) {
  for (int l : levels)
    if (l == level) return true;
  return false;
}

// The three level lists must not overlap: CodesOfLevel and Break both take the first match, and
// they must agree on the table.
bool FirstTableLevel(int level) { return IsOneOf(level, {5, 45, 25}); }
bool SecondTableLevel(int level) { return IsOneOf(level, {30, 10}); }
bool ThirdTableLevel(int level) { return IsOneOf(level, {14, 20, 34, 40}); }

std::optional<Surprise> Find(std::span<const Code> table, int code) {
  for (const Code& c : table)
    if (c.code == code) return c.surprise;
  // No entry is not the same as TryAgain, which has an effect of its own to show.
  return std::nullopt;
}

}  // namespace

void CartonExplosion::describe(TypeBuilder<CartonExplosion>& t) {
  t.Base<Behaviour>();
  t.Field("health", &CartonExplosion::health);
  t.Field("destructableobject", &CartonExplosion::destructableobject);
  t.Field("weaponEffect", &CartonExplosion::weaponEffect);
  t.Field("coinEffect", &CartonExplosion::coinEffect);
  t.Field("tryAgainEffect", &CartonExplosion::tryAgainEffect);
  t.Field("gunGift", &CartonExplosion::gunGift);
  t.Field("gunGift_doublebarrel", &CartonExplosion::gunGift_doublebarrel);
  t.Field("gunGift_thumper", &CartonExplosion::gunGift_thumper);
  t.Field("medkit", &CartonExplosion::medkit);
  t.Field("grenadekit", &CartonExplosion::grenadekit);
  t.Field("cartongetId", &CartonExplosion::cartongetId);
  t.Method("DoDamageExplodeBarrel", &CartonExplosion::DoDamageExplodeBarrel);
  t.Method("RandomSurprizeValue", &CartonExplosion::RandomSurprizeValue);
  t.Method("RandomSurprizeValue_2", &CartonExplosion::RandomSurprizeValue_2);
  t.Method("RandomSurprizeValue_3", &CartonExplosion::RandomSurprizeValue_3);
}

// The spans refer to constant tables that live as long as the program, so callers may keep them.
// Level 30 gives the six entries of the second table, level 7 an empty span.
std::span<const Code> CartonExplosion::CodesOfLevel(int level) {
  if (FirstTableLevel(level)) return kFirstTable;
  if (SecondTableLevel(level)) return kSecondTable;
  if (ThirdTableLevel(level)) return kThirdTable;
  return {};
}

// On level 10 code 55 gives Grenade, while code 5 gives none, as it is listed in the first table
// only.
std::optional<Surprise> CartonExplosion::SurpriseOf(int level, int code) { return Find(CodesOfLevel(level), code); }

bool CartonExplosion::IsKnownCode(int code) {
  // The tests ask whether an entry was found, not which one, so codes for TryAgain, the enum's
  // zero value, count as known.
  return Find(kFirstTable, code) || Find(kSecondTable, code) || Find(kThirdTable, code);
}

// The code is copied on enabling; a `cartongetId` set later has no effect until the next time.
void CartonExplosion::OnEnable() { value = cartongetId; }

// Until this has run the level is 0, which no table covers, so a box broken earlier would release
// nothing.
void CartonExplosion::Start() { levelvalue = MissionSelection::Current().levelNumber(); }

void CartonExplosion::DoDamageExplodeBarrel() {
  if (TakeDestructibleHit(health, broken_)) Break();
}

void CartonExplosion::Break() {
  // There is no final else: on other levels the steps below run without a surprise.
  if (FirstTableLevel(levelvalue))
    RandomSurprizeValue();
  else if (SecondTableLevel(levelvalue))
    RandomSurprizeValue_2();
  else if (ThirdTableLevel(levelvalue))
    RandomSurprizeValue_3();
  Spawn(destructableobject);
  PlayCue(&SoundHandlerScript::AtSoloExplosion);
  if (GameManagerScript* manager = GameManagerScript::Instance) {
    // The box counts towards the kills, and the total is raised before the counter is refreshed so
    // that the new figure is used.
    ++manager->totalKilledEnemies;
    manager->SetEnemyCounter();
  }
  // Comes last, because the spawns above still take their position from this object.
  Engine::Current().Destroy(&gameObject());
}

// The three methods can also be called by name, and they search their own table without looking at
// the level. Here code 2 releases `gunGift`, while code 22 releases nothing.
void CartonExplosion::RandomSurprizeValue() { ReleaseSurprise(Find(kFirstTable, value), gunGift); }

void CartonExplosion::RandomSurprizeValue_2() { ReleaseSurprise(Find(kSecondTable, value), gunGift_doublebarrel); }

void CartonExplosion::RandomSurprizeValue_3() { ReleaseSurprise(Find(kThirdTable, value), gunGift_thumper); }

// Each table's weapon surprise is its own gift.
void CartonExplosion::ReleaseSurprise(std::optional<Surprise> surprise, const Ref<GameObject>& weaponGift) {
  // A code that the table does not list ends here, with no effect shown.
  if (!surprise) return;
  switch (*surprise) {
    case Surprise::TryAgain:
      Spawn(tryAgainEffect);
      break;
    case Surprise::Weapon:
      Spawn(weaponEffect);
      // The weapon itself appears along with its effect, at the same position.
      Spawn(weaponGift);
      break;
    case Surprise::Coins:
      Spawn(coinEffect);
      // Adds to the stored balance instead of replacing it: 1200 coins become 1700.
      PlayerPrefs::SetInt(PrefKeys::haveCoins, PlayerPrefs::GetInt(PrefKeys::haveCoins) + kCoinSurprise);
      break;
    case Surprise::Grenade:
      Spawn(grenadekit);
      Log::Info("66");
      break;
    case Surprise::HealthKit:
      Spawn(medkit);
      break;
  }
}

void CartonExplosion::Spawn(const Ref<GameObject>& prototype) const { SpawnAt(prototype, transform().position()); }

}  // namespace kestrel
