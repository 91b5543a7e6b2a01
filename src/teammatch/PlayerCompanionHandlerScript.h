#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Image;
class Text;

// A team-A companion bot in a match: its name and flag label, and its respawn request when it
// is destroyed.
class PlayerCompanionHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerCompanionHandlerScript>& t);

  int companionID = 0;  // its index in team A's list
  Ref<Image> companionFlag;
  Ref<Text> companionName;

  void OnDestroy() override;

  void ToSetCompanionName(std::string name);
  void ToSetCompanionFlag(SpriteRef flagSprite);
};

}  // namespace kestrel
