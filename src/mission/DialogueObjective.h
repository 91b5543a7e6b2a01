#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Text;

// The objective text of the chosen level, one entry of `Dialogue` per level id.
class DialogueObjective : public Behaviour {
 public:
  static void describe(TypeBuilder<DialogueObjective>& t);

  Ref<Text> dialogueText;
  std::vector<std::string> Dialogue;  // index = level id
  Ref<GameObject> gameDataspawner;    // not used
  int levelvalue = 0;                 // the chosen level id + 1, set on the first frame

  void Start() override;

  void CheckScene();
};

}  // namespace kestrel
