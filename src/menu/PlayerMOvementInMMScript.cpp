/*
 * Keeps a navigation agent going round a list of points. Start sends it off and Update calls
 * GotoNextPoint whenever it is close to its target. `destPoint` holds the index to be used next,
 * not the one being walked to.
 */
#include "menu/PlayerMOvementInMMScript.h"

#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kArrivedDistance = 0.5f;
}  // namespace

void PlayerMOvementInMMScript::describe(TypeBuilder<PlayerMOvementInMMScript>& t) {
  t.Base<Behaviour>();
  t.Field("points", &PlayerMOvementInMMScript::points);
  t.Field("destPoint", &PlayerMOvementInMMScript::destPoint);
}

void PlayerMOvementInMMScript::Start() {
  agent_ = GetComponent<NavMeshAgent>();
  // Otherwise the agent would slow down as it nears its destination.
  if (agent_) agent_->autoBraking = false;
  GotoNextPoint();
}

void PlayerMOvementInMMScript::Update() {
  // While a path is still being computed the remaining distance does not describe the new target,
  // and points could be skipped.
  if (agent_ && !agent_->pathPending() && agent_->remainingDistance() < kArrivedDistance) GotoNextPoint();
}

void PlayerMOvementInMMScript::GotoNextPoint() {
  if (points.empty() || !agent_) return;
  // The index is a registered field and may start outside the list; it then falls back to the
  // first point.
  if (destPoint < 0 || static_cast<std::size_t>(destPoint) >= points.size()) destPoint = 0;
  if (const Ref<Transform>& point = points[static_cast<std::size_t>(destPoint)]) agent_->SetDestination(point->position());
  // With three points the index runs 0, 1, 2, 0. It moves on past an empty entry too, so the route
  // does not stick there.
  destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

}  // namespace kestrel
