/*
 * Alternates the cinematic's character between standing at a fight and walking on. StopPlayer
 * halts the agent and gives the turning to FixedUpdate; StartPlayer, called by a dying enemy, ends
 * that, moves rotatePointID to the next look-at point and lets the agent walk. The agent gets its
 * own turning back after a delay, and the eighth start also schedules the reset of the loop.
 */
#include "menu/MMActionManagerScript.h"

#include <glm/gtc/quaternion.hpp>

#include "core/KeepFirstInstance.h"
#include "core/ListEntry.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "player/Headbobber.h"

namespace kestrel {

namespace {
constexpr float kTurnFactor = 0.4f;
constexpr float kTurnAgainSeconds = 0.8f;
constexpr float kResetSeconds = 2.5f;
}  // namespace

void MMActionManagerScript::describe(TypeBuilder<MMActionManagerScript>& t) {
  t.Base<Behaviour>();
  t.Field("agent", &MMActionManagerScript::agent);
  t.Field("headBob", &MMActionManagerScript::headBob);
  t.Field("playerLookAtPoint", &MMActionManagerScript::playerLookAtPoint);
  t.Field("rotatePointID", &MMActionManagerScript::rotatePointID);
  t.Field("doRotate", &MMActionManagerScript::doRotate);
  t.Field("weaponsMuzzles", &MMActionManagerScript::weaponsMuzzles);
  t.Field("allObj", &MMActionManagerScript::allObj);
  t.Method("StopPlayer", &MMActionManagerScript::StopPlayer);
  t.Method("StartPlayer", &MMActionManagerScript::StartPlayer);
  t.Method("SetPlayerStart", &MMActionManagerScript::SetPlayerStart);
  t.Method("activeAllObj", &MMActionManagerScript::activeAllObj);
}

void MMActionManagerScript::Awake() {
  ClaimInstance(Instance, *this);
  mmPlayerWeapon = FindObjectOfType<MMPlayerWeaponHandler>();
}

// While the character stands, its weapon view turns towards the stop's look-at point.
void MMActionManagerScript::FixedUpdate() {
  // The view is turned here just while the agent does not turn itself, so the two do not compete
  // for the rotation.
  if (!doRotate || !agent || agent->updateRotation || !mmPlayerWeapon) return;
  const Ref<Transform>* point = EntryAt(playerLookAtPoint, rotatePointID, "playerLookAtPoint");
  if (!point || !*point) return;
  Transform& view = mmPlayerWeapon->transform();
  const glm::vec3 direction = (*point)->position() - view.position();
  // A zero-length direction cannot be normalised, so a view already at the point keeps its
  // rotation.
  if (glm::length(direction) < 1e-6f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
  // Each physics step covers 0.4 of the remaining angle: 60 percent is left after one step, 36
  // percent after two.
  view.SetRotation(glm::slerp(view.rotation(), look, kTurnFactor));
}

void MMActionManagerScript::StopPlayer() {
  doRotate = true;
  SetHeadBob(false);
  if (agent) agent->isStopped = true;
  SetAgentTurns(false);
}

void MMActionManagerScript::StartPlayer() {
  doRotate = false;
  // Serves as both kill count and look-at index. It runs from 0 to 7 at the stops and reaches 8
  // after the last kill, which triggers the reset below.
  ++rotatePointID;
  if (agent) agent->isStopped = false;
  SetHeadBob(true);
  HideMuzzles();
  // The agent walks for 0.8 seconds before it may turn again.
  Invoke("SetPlayerStart", kTurnAgainSeconds);
  if (rotatePointID >= kEnemiesPerLoop) Invoke("activeAllObj", kResetSeconds);
  HideMuzzles();
}

void MMActionManagerScript::SetPlayerStart() {
  HideMuzzles();
  SetAgentTurns(true);
}

void MMActionManagerScript::activeAllObj() {
  SetAllActive(allObj, true);
  rotatePointID = 0;
}

void MMActionManagerScript::HideMuzzles() { SetAllActive(weaponsMuzzles, false); }

void MMActionManagerScript::SetHeadBob(bool on) {
  if (headBob) headBob->SetEnabled(on);
}

void MMActionManagerScript::SetAgentTurns(bool turns) {
  if (!agent) return;
  agent->updateRotation = turns;
  agent->updateUpAxis = turns;
}

}  // namespace kestrel
