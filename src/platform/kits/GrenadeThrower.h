#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Transform;

// Throws a grenade from the view: a body of the `grenade` template leaves just in front of the
// view along it, lifted a little, and falls in an arc under gravity until its fuse burns down.
class GrenadeThrower : public Behaviour {
 public:
  static void describe(TypeBuilder<GrenadeThrower>& t);

  Ref<GameObject> grenade;  // template: a Rigidbody, a collider and a ThrownExplosive
  Ref<Transform> viewCamera;  // the view it leaves from; this object when empty
  float throwSpeed = 14;
  float throwLift = 4;  // added upwards to the throw, for the arc

  // The thrown body, or null without a template.
  GameObject* Throw();
};

}  // namespace kestrel
