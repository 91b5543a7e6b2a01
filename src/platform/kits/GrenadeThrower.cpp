/*
 * Creates a grenade in front of the view and gives its Rigidbody a starting velocity. From there
 * physics moves it; nothing here follows it further.
 */
#include "platform/kits/GrenadeThrower.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

// Far enough in front of the view to clear the player's own capsule.
constexpr float kReleaseDistance = 0.9f;

}  // namespace

void GrenadeThrower::describe(TypeBuilder<GrenadeThrower>& t) {
  t.Base<Behaviour>();
  t.Field("grenade", &GrenadeThrower::grenade);
  t.Field("viewCamera", &GrenadeThrower::viewCamera);
  t.Field("throwSpeed", &GrenadeThrower::throwSpeed);
  t.Field("throwLift", &GrenadeThrower::throwLift);
  t.Method("Throw", &GrenadeThrower::Throw);
}

GameObject* GrenadeThrower::Throw() {
  GameObject* prototype = grenade;
  if (!prototype) return nullptr;
  const Transform& view = viewCamera ? *viewCamera : transform();
  const glm::vec3 forward = view.forward();
  // The body starts unrotated whatever way the view points; only its position and velocity follow
  // the aim.
  GameObject* thrown = Engine::Current().Instantiate(*prototype, view.position() + forward * kReleaseDistance,
                                                     glm::quat(1, 0, 0, 0));
  // The lift goes along world up, not the view's: a level throw at the defaults gets 14 forward
  // and 4 up. A template without a Rigidbody is still created and returned.
  if (Rigidbody* body = thrown ? thrown->GetComponent<Rigidbody>() : nullptr)
    body->SetVelocity(forward * throwSpeed + glm::vec3(0, throwLift, 0));
  return thrown;
}

}  // namespace kestrel
