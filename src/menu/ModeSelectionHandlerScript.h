#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The game-mode picker: story missions (0), team deathmatch (1) or free-for-all (2), kept in
// the holder's `selectedMode`. It starts on story missions each time it opens, and shows a hint
// after a while.
class ModeSelectionHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<ModeSelectionHandlerScript>& t);

  std::vector<Ref<GameObject>> modeIsSelected;  // selection mark of each mode
  Ref<GameObject> modeSelectionT;               // the hint

  void OnEnable() override;
  void OnDisable() override;

  void OnModeSelectWithID(int modeID);
  void EnableModeSelectionT();
};

}  // namespace kestrel
