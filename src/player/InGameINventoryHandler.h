#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Button;
class Transform;

// The inventory panel: shows and hides itself, and switches a set of HUD buttons off while it is
// up. A closing of the weapon screen sets `isOnce`, so that the next opening leaves them on.
class InGameINventoryHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<InGameINventoryHandler>& t);

  Ref<Transform> resetPos;  // where the panel returns when it closes
  bool isOnce = false;
  std::vector<Ref<Button>> btns;

  void OnDisable() override;

  void EnableScreen();
  void DisableScreen();
  void SetButtonStats(bool toSet);
  void SetIsOnce(bool toSet);
};

}  // namespace kestrel
