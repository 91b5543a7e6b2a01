#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class NavMeshAgent;
class Transform;

// Walks the cinematic's character along its route with the path-finding agent on its object,
// point after point, round and round.
class PlayerMOvementInMMScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerMOvementInMMScript>& t);

  std::vector<Ref<Transform>> points;
  int destPoint = 0;

  void Start() override;
  void Update() override;

 private:
  void GotoNextPoint();

  Ref<NavMeshAgent> agent_;
};

}  // namespace kestrel
