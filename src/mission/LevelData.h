#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace kestrel {

// What a level file says about its level besides its objects: the enemy total, whether it ends
// once they are all dead, and its own texts, in the default language and by their keys in the
// string tables. The layout table reads it from each level it holds.
class LevelData : public Behaviour {
 public:
  static void describe(TypeBuilder<LevelData>& t);

  int enemyTotal = 0;
  bool isKillBase = true;
  std::string objective;  // the briefing's objective text
  std::string subtitle;   // the cut-scene's subtitle, on levels with a cut-scene
  std::string objectiveKey;
  std::string subtitleKey;

  // The texts in the current language.
  std::string Objective() const;
  std::string Subtitle() const;
};

}  // namespace kestrel
