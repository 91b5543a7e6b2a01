/*
 * Builds each level file on its own and collects its faults as a list of errors. Run walks the
 * scenes and their files, hands each built level to CheckLevel, then compares its Signature with
 * those already seen in that scene. CheckLevel gathers plain texts from the wave, carton and
 * navigation checks and only at the end turns them into errors that name the file. A fault stops
 * just the checks that depend on it, so one run can report several.
 */
#include "mission/LevelCheck.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "mission/CartonExplosion.h"
#include "mission/EnemySpawner.h"
#include "mission/LevelData.h"
#include "mission/LevelHandlerScript.h"
#include "platform/BoxCollider.h"
#include "platform/ContentLibrary.h"
#include "platform/GameObject.h"
#include "platform/NavigationWorld.h"
#include "platform/Transform.h"
#include "player/GrenadeGift.h"
#include "player/MedkitGift.h"
#include "player/PlayerPickUpItemScript.h"
#include "player/TriggerWeaponOnCollisionScript.h"
#include "player/WeaponGift.h"

namespace kestrel {

namespace {

constexpr const char* kLevelsFolder = "levels";
// How far a point may lie from the mesh (across) and still count as on it.
constexpr float kOnMeshMetres = 0.8f;

std::vector<EnemySpawner*> SpawnersOf(GameObject& level) {
  return level.GetComponentsInChildren<EnemySpawner>(true);
}

// One decimal serves the fault texts and also sets how finely Signature tells positions apart:
// 1.21 and 1.23 both print as 1.2.
std::string Where(const glm::vec3& p) {
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// Height is left out, so a point straight above or below its mesh point counts as 0 metres away.
float Across(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Kill-triggered spawners in the order their counts come: each needs that many enemies made
// before it, by the time-based spawners and the kill-triggered ones before it.
void CheckWaves(const std::vector<EnemySpawner*>& spawners, std::vector<std::string>& faults) {
  // Enemies certain to have been made by the time the next waiting spawner is judged. With two
  // time-based spawners it starts at 2; waits of 2, 3 and 5 then pass at 2, pass at 3 and fail at
  // 4.
  int made = 0;
  std::vector<const EnemySpawner*> waiting;
  for (const EnemySpawner* s : spawners) {
    if (s->isKillBaseEnabler)
      waiting.push_back(s);
    else
      ++made;
  }
  // The lowest count has to be judged first, because each spawner that fires adds an enemy towards
  // the next count. Equal counts keep their order in the level, which keeps the order of the
  // faults steady.
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const EnemySpawner* a, const EnemySpawner* b) { return a->spawnAfterNoOfKills < b->spawnAfterNoOfKills; });
  for (const EnemySpawner* s : waiting) {
    if (s->spawnAfterNoOfKills > made)
      faults.push_back("spawner '" + s->gameObject().name + "' waits for " + std::to_string(s->spawnAfterNoOfKills) +
                       " kills, but only " + std::to_string(made) + " enemies come before it");
    // Counted even after a fault, so the spawners behind it are judged as if this one had fired
    // and one bad count does not condemn them all.
    ++made;
  }
}

// A place the player must be able to walk to, named for the faults.
struct Place {
  std::string name;
  glm::vec3 at{0.f};
};

// The position is kept twice: as text for the fault and as numbers for the mesh query.
template <class T>
void AddPlaces(GameObject& level, const std::string& kind, std::vector<Place>& places) {
  for (T* t : level.GetComponentsInChildren<T>(true)) {
    const glm::vec3 at = t->transform().position();
    places.push_back({kind + " '" + t->gameObject().name + "' at " + Where(at), at});
  }
}

// The spawners, and the pickups the player walks over or stands at.
std::vector<Place> PlacesOf(GameObject& level, const std::vector<EnemySpawner*>& spawners) {
  std::vector<Place> places;
  for (const EnemySpawner* s : spawners) {
    const glm::vec3 at = s->transform().position();
    places.push_back({"spawner '" + s->gameObject().name + "' at " + Where(at), at});
  }
  AddPlaces<WeaponGift>(level, "weapon gift", places);
  AddPlaces<GrenadeGift>(level, "grenade gift", places);
  AddPlaces<MedkitGift>(level, "health-kit gift", places);
  AddPlaces<TriggerWeaponOnCollisionScript>(level, "remote-bomb trigger", places);
  AddPlaces<PlayerPickUpItemScript>(level, "item", places);
  return places;
}

// A carton's code is one that some level's table lists; a code of another level's table gives
// nothing there, which a level may mean.
void CheckCartonCodes(const std::vector<EnemySpawner*>& spawners, std::vector<std::string>& faults) {
  for (const EnemySpawner* s : spawners)
    if (s->isCarton && !CartonExplosion::IsKnownCode(s->cartonID))
      faults.push_back("spawner '" + s->gameObject().name + "' gives its carton the code " + std::to_string(s->cartonID) +
                       ", which no carton table lists");
}

// Works in stages that each need the one before: a start point, a mesh, the start on that mesh,
// then the places. The first three return on failure, since without them every place would be
// reported for the same single cause.
void CheckNavigation(GameObject& level, const LevelHandlerScript& handler, const std::vector<Place>& places,
                     std::vector<std::string>& faults) {
  if (!handler.fpsPlayerPos) {
    faults.push_back("the level has no player start (LevelHandlerScript.fpsPlayerPos)");
    return;
  }
  NavigationWorld navigation;
  if (!navigation.Build(level)) {
    faults.push_back("the level's static geometry makes no navigation mesh");
    return;
  }
  const glm::vec3 start = handler.fpsPlayerPos->position();
  std::optional<glm::vec3> startOnMesh = navigation.SamplePosition(start);
  // SamplePosition may answer with a point some way off, so the distance is tested too: a start
  // 0.5 m beside the mesh passes, one 1 m beside it fails.
  if (!startOnMesh || Across(*startOnMesh, start) > kOnMeshMetres) {
    faults.push_back("the player's start " + Where(start) + " is not on the navigation mesh");
    return;
  }
  for (const Place& place : places) {
    const glm::vec3& at = place.at;
    const std::string& name = place.name;
    std::optional<glm::vec3> onMesh = navigation.SamplePosition(at);
    if (!onMesh || Across(*onMesh, at) > kOnMeshMetres) {
      faults.push_back(name + " is not on the navigation mesh");
      // No path is sought for a place off the mesh, so it gets one fault and not two.
      continue;
    }
    // The search runs between the two sampled points, not the raw positions. A path counts only if
    // its last point comes within 0.8 m of the goal, so one that stops short is reported as
    // unreachable.
    std::optional<std::vector<glm::vec3>> path = navigation.FindPath(*startOnMesh, *onMesh);
    if (!path || path->empty() || Across(path->back(), *onMesh) > kOnMeshMetres)
      faults.push_back(name + " cannot be reached from the player's start");
  }
}

}  // namespace

// A missing component is itself a fault, and the checks that would read it are skipped; the wave
// and carton checks need only the spawners and run in any case.
std::vector<ContentError> LevelCheck::CheckLevel(GameObject& level, const std::string& file) {
  std::vector<std::string> faults;
  const LevelData* data = level.GetComponent<LevelData>();
  const LevelHandlerScript* handler = level.GetComponent<LevelHandlerScript>();
  const std::vector<EnemySpawner*> spawners = SpawnersOf(level);
  if (!data) faults.push_back("the level's root has no LevelData");
  if (!handler) faults.push_back("the level's root has no LevelHandlerScript");
  // Each spawner stands for one enemy, kill-triggered ones included. The celebration starts when
  // kills equal the total exactly, so a total of 6 over 5 spawners would leave a base-clearing
  // level waiting for a sixth kill.
  if (data && data->isKillBase && data->enemyTotal != int(spawners.size()))
    faults.push_back("the enemy total is " + std::to_string(data->enemyTotal) + ", but the spawners make " +
                     std::to_string(spawners.size()));
  if (data && data->objective.empty()) faults.push_back("the level has no objective text");
  CheckWaves(spawners, faults);
  CheckCartonCodes(spawners, faults);
  if (handler) CheckNavigation(level, *handler, PlacesOf(level, spawners), faults);
  std::vector<ContentError> errors;
  for (std::string& f : faults) errors.push_back({file, "", std::move(f)});
  return errors;
}

// Each object adds at most one part, from the first kind it matches: static box, spawner or level
// handler. Names, texts and pickups are left out, so two levels that differ only in those count as
// the same.
std::string LevelCheck::Signature(GameObject& level) {
  std::vector<std::string> parts;
  level.ForEachInTree([&parts](GameObject& o) {
    std::ostringstream part;
    part.precision(2);
    part << std::fixed;
    if (const BoxCollider* box = o.GetComponent<BoxCollider>(); box && o.isStatic)
      part << "box" << Where(o.transform().position()) << Where(box->size);
    else if (const EnemySpawner* s = o.GetComponent<EnemySpawner>())
      part << "spawner" << Where(o.transform().position()) << s->spawnTime << s->spawnAfterNoOfKills << s->isDog
           << s->isRifle << s->isBoss << s->isAssault << s->isPistol << s->isShotgun << s->isRandom;
    else if (const LevelHandlerScript* h = o.GetComponent<LevelHandlerScript>(); h && h->fpsPlayerPos)
      part << "start" << Where(h->fpsPlayerPos->position());
    // Objects of no listed kind leave the stream empty and add nothing.
    if (!part.str().empty()) parts.push_back(part.str());
  });
  // Sorting makes the signature independent of the order of objects in the file, so a level with
  // its objects merely rearranged is still found to be a copy.
  std::sort(parts.begin(), parts.end());
  std::string signature;
  for (const std::string& p : parts) signature += p + ";";
  return signature;
}

std::vector<ContentError> LevelCheck::Run(ContentLibrary& library) {
  std::vector<ContentError> errors;
  for (int i = 0; i < library.SceneCount(); ++i) {
    const std::string folder = std::string(kLevelsFolder) + "/" + library.SceneNameAt(i);
    // Made anew for each scene, so equal levels in two different scenes are no fault.
    std::map<std::string, std::string> seen;  // signature -> the level that has it
    for (const std::string& file : library.FilesIn(folder)) {
      const std::string name = folder + "/" + file;
      const std::string label = library.InstanceData(name).file;
      std::unique_ptr<GameObject> level = library.BuildInstance(name, errors);
      // A level that could not be built has nothing to check; BuildInstance was given the same
      // error list to report into.
      if (!level) continue;
      std::vector<ContentError> faults = CheckLevel(*level, label);
      errors.insert(errors.end(), faults.begin(), faults.end());
      // An existing entry stays as it is, so a third copy is reported against the first level and
      // not the second.
      auto [first, added] = seen.try_emplace(Signature(*level), file);
      if (!added) errors.push_back({label, "", "the level is the same as level " + first->second});
    }
  }
  return errors;
}

}  // namespace kestrel
