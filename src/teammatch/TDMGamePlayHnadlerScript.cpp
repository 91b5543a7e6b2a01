/*
 * Sets up a team match when the scene starts. Start takes the bot counts from the roster sizes in
 * the stats holder, switches the scene objects, moves the player to a team-A point and leaves the
 * bots to a delayed coroutine. Both teams' bots go through one helper that pairs the template at
 * an index with a randomly drawn point. The holder and the counts must be read before the
 * coroutine uses them.
 */
#include "teammatch/TDMGamePlayHnadlerScript.h"

#include "core/ListEntry.h"
#include "core/MMStatsHolder.h"
#include "core/SoundCue.h"
#include "mission/GameManagerScript.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "teammatch/PlayerCompanionHandlerScript.h"

namespace kestrel {

Transform* RandomSpawnPoint(const std::vector<Ref<Transform>>& points) {
  // The empty case has to leave first, as there is no valid index to draw. The draw relies on an
  // exclusive upper bound: three points give 0, 1 or 2.
  if (points.empty()) return nullptr;
  return points[std::size_t(Random::Range(0, int(points.size())))];
}

void TDMGamePlayHnadlerScript::describe(TypeBuilder<TDMGamePlayHnadlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("teamAPlayerPos", &TDMGamePlayHnadlerScript::teamAPlayerPos);
  t.Field("playerCompanion", &TDMGamePlayHnadlerScript::playerCompanion);
  t.Field("teamBPlayerPos", &TDMGamePlayHnadlerScript::teamBPlayerPos);
  t.Field("teamBCompanion", &TDMGamePlayHnadlerScript::teamBCompanion);
  t.Field("objDisableOnStart", &TDMGamePlayHnadlerScript::objDisableOnStart);
  t.Field("objEnableOnStart", &TDMGamePlayHnadlerScript::objEnableOnStart);
  t.Method("SpawnMainPlayer", &TDMGamePlayHnadlerScript::SpawnMainPlayer);
  t.Method("SpawnPlayerCompanions", &TDMGamePlayHnadlerScript::SpawnPlayerCompanions);
  t.Method("SpawnTeamBCompanions", &TDMGamePlayHnadlerScript::SpawnTeamBCompanions);
}

void TDMGamePlayHnadlerScript::Start() {
  msh = MMStatsHolder::Instance;
  // Without a holder both counts keep their default of 0, so no bots are created, while the player
  // is still placed.
  if (MMStatsHolder* holder = msh) {
    companionTeamA = int(holder->TeamANames.size());
    teamBBots = int(holder->TeamBNames.size());
  }
  SetAllActive(objDisableOnStart, false);
  SetAllActive(objEnableOnStart, true);
  if (GameManagerScript* mission = GameManagerScript::Instance) mission->SwitchToFPSController();
  SpawnMainPlayer();
  StartCoroutine(SpawnEnemyWithDelay());
  PlayCue(&SoundHandlerScript::TriggerAtStartVO);
}

void TDMGamePlayHnadlerScript::SpawnMainPlayer() {
  if (GameManagerScript* mission = GameManagerScript::Instance) mission->ResetPlayerFPSPosition(RandomSpawnPoint(teamAPlayerPos));
}

Task TDMGamePlayHnadlerScript::SpawnEnemyWithDelay() {
  co_await WaitForSeconds{kFirstSpawnDelay};
  SpawnPlayerCompanions(companionTeamA);
  SpawnTeamBCompanions(teamBBots);
}

void TDMGamePlayHnadlerScript::SpawnPlayerCompanions(int companionCount) {
  MMStatsHolder* holder = msh;
  // The count includes the player: five names give i from 0 to 3, so four companions. A count of 0
  // or 1 creates none.
  for (int i = 0; i < companionCount - 1; ++i) {
    GameObject* spawned = SpawnAtRandomPoint(playerCompanion, i, teamAPlayerPos);
    auto* companion = spawned ? spawned->GetComponent<PlayerCompanionHandlerScript>() : nullptr;
    // A companion that was created stays in the scene even when the holder or its handler
    // component is missing; it just gets no name or flag.
    if (!companion || !holder) continue;
    // The lookup uses the companion's own companionID, not the loop index, so the template decides
    // which roster entry it shows. Name and flag are looked up separately, and one may be set
    // without the other.
    if (const std::string* name = EntryAt(holder->TeamANames, companion->companionID, "TeamANames"))
      companion->ToSetCompanionName(*name);
    if (const SpriteRef* flag = EntryAt(holder->TeamAFlagSprites, companion->companionID, "TeamAFlagSprites"))
      companion->ToSetCompanionFlag(*flag);
  }
}

void TDMGamePlayHnadlerScript::SpawnTeamBCompanions(int companionCount) {
  for (int i = 0; i < companionCount; ++i) SpawnAtRandomPoint(teamBCompanion, i, teamBPlayerPos);
}

// A missing template leaves its place empty.
GameObject* TDMGamePlayHnadlerScript::SpawnAtRandomPoint(const std::vector<Ref<GameObject>>& templates, int index,
                                                         const std::vector<Ref<Transform>>& points) {
  // Points are drawn afresh for each bot and not used up, so two bots can get the same one.
  Transform* point = RandomSpawnPoint(points);
  const Ref<GameObject>* entry = EntryAt(templates, index, "spawn templates");
  if (!point || !entry || !*entry) return nullptr;
  return Instantiate(entry->get(), point->position(), point->rotation());
}

}  // namespace kestrel
