/*
 * Waits for its cue, picks an enemy template from the mission manager and creates one copy where
 * the spawner stands. A time-based spawner starts the Spawn coroutine on enabling, a kill-based
 * one from Update; both then wait spawnTime. Spawn has the idle behaviour or carton code written
 * into the shared template before copying it, and sets the health on the copy afterwards.
 */
#include "mission/EnemySpawner.h"

#include "mission/CartonExplosion.h"
#include "mission/GameManagerScript.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiBrain.h"
#include "platform/kits/AiHealth.h"

namespace kestrel {

namespace {

constexpr float kLongestSpawnTime = 50;
constexpr float kReplacedSpawnTime = 3;
constexpr float kLowestKeptHealth = 200;

}  // namespace

void EnemySpawner::describe(TypeBuilder<EnemySpawner>& t) {
  t.Base<Behaviour>();
  t.Field("spawnTime", &EnemySpawner::spawnTime);
  t.Field("health", &EnemySpawner::health);
  t.Field("isKillBaseEnabler", &EnemySpawner::isKillBaseEnabler);
  t.Field("spawnAfterNoOfKills", &EnemySpawner::spawnAfterNoOfKills);
  t.Field("isRandom", &EnemySpawner::isRandom);
  t.Field("isPistol", &EnemySpawner::isPistol);
  t.Field("isShotgun", &EnemySpawner::isShotgun);
  t.Field("isAssault", &EnemySpawner::isAssault);
  t.Field("isRifle", &EnemySpawner::isRifle);
  t.Field("isBoss", &EnemySpawner::isBoss);
  t.Field("isDog", &EnemySpawner::isDog);
  t.Field("isCarton", &EnemySpawner::isCarton);
  t.Field("cartonID", &EnemySpawner::cartonID);
  t.Field("isPatrol", &EnemySpawner::isPatrol);
  t.Field("isWander", &EnemySpawner::isWander);
  t.Field("isSearch", &EnemySpawner::isSearch);
}

void EnemySpawner::Awake() { GM = FindObjectOfType<GameManagerScript>(); }

// Each enabling arms a time-based spawner again.
void EnemySpawner::OnEnable() {
  if (!isKillBaseEnabler) StartCoroutine(Spawn());
}

void EnemySpawner::Update() {
  GameManagerScript* manager = GM;
  // With a threshold of 10, the tenth kill starts the coroutine, and spawnTime still has to run
  // after that. isOnce keeps the following frames from starting another.
  if (!isKillBaseEnabler || isOnce || !manager || manager->totalKilledEnemies < spawnAfterNoOfKills) return;
  StartCoroutine(Spawn());
  isOnce = true;
}

std::optional<EnemySpawner::EnemyType> EnemySpawner::FlaggedType() const {
  const std::pair<bool, EnemyType> order[] = {{isAssault, Assault}, {isPistol, Pistol}, {isShotgun, Shotgun},
                                              {isBoss, Boss},       {isRifle, Rifle},   {isDog, Dog},
                                              {isCarton, Carton}};
  for (const auto& [set, type] : order)
    if (set) return type;
  return std::nullopt;
}

Task EnemySpawner::Spawn() {
  if (spawnTime > kLongestSpawnTime) spawnTime = kReplacedSpawnTime;
  co_await WaitForSeconds{spawnTime};
  ChooseTemplate();
  GameObject* enemy = Instantiate(template_.get(), transform().position(), transform().rotation());
  // The roll is stored in the field, as is the replaced time above, so a time-based spawner
  // enabled again reuses it: the default 50 becomes, say, 310 and stays 310.
  if (health < kLowestKeptHealth) health = float(Random::Range(250, 400));
  AiHealth* enemyHealth = enemy && !isCarton ? enemy->GetComponent<AiHealth>() : nullptr;
  if (enemyHealth) enemyHealth->health = health;
  gameObject().SetActive(false);
}

// Without a type flag the template of the last spawn stays.
void EnemySpawner::ChooseTemplate() {
  GameManagerScript* manager = GM;
  if (!manager) return;
  if (isRandom) {
    // The upper bound is excluded, so Shotgun + 1 gives Pistol (0) or Shotgun (1). The type flags
    // are ignored and nothing is written into the template.
    template_ = manager->GetEnemyWithID(Random::Range(Pistol, Shotgun + 1));
    return;
  }
  const std::optional<EnemyType> type = FlaggedType();
  if (!type) return;
  template_ = manager->GetEnemyWithID(*type);
  // A dog keeps its template's own idle behaviour; a carton gets its code instead.
  if (*type != Dog && *type != Carton && template_) WriteIdleBehaviour(*template_);
  if (*type == Carton && template_) WriteCartonCode(*template_);
}

// The carton's surprise code goes into the template, so this spawn's copy carries it.
void EnemySpawner::WriteCartonCode(GameObject& prototype) const {
  if (CartonExplosion* carton = prototype.GetComponent<CartonExplosion>()) carton->cartongetId = cartonID;
}

// Written into the template itself: later copies of it, random spawns included, inherit it.
void EnemySpawner::WriteIdleBehaviour(GameObject& prototype) const {
  AiBrain* brain = prototype.GetComponent<AiBrain>();
  if (!brain) return;
  // The first flag set wins. isSearch starts true, so Wander needs it cleared, and isPatrol too;
  // with no flag set the template's behaviour stays.
  if (isPatrol)
    brain->idleBehaviour = AiIdleBehaviour::Patrol;
  else if (isSearch)
    brain->idleBehaviour = AiIdleBehaviour::Search;
  else if (isWander)
    brain->idleBehaviour = AiIdleBehaviour::Wander;
}

}  // namespace kestrel
