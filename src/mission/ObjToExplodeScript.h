#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// The target of a remote-bomb level: shows its objects when enabled; the remote bomb reports
// its detonation here.
class ObjToExplodeScript : public Behaviour {
 public:
  static void describe(TypeBuilder<ObjToExplodeScript>& t);

  Ref<GameObject> objToExplode;
  std::vector<Ref<GameObject>> objToEnableOnStart;

  void OnEnable() override;
  // Called by the remote bomb when it goes off; the target's own break is the level's data.
  void ExplodeObjMesh();
};

}  // namespace kestrel
