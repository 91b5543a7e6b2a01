#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace kestrel {

// Makes the Text of its object show the text of `key` in the current language, from its
// creation on, and again whenever the language changes. Scene data writes the default
// language's text into the Text as well, so that a run in that language changes nothing.
class LocalizedText : public Behaviour {
 public:
  static void describe(TypeBuilder<LocalizedText>& t);

  std::string key;

  void Awake() override;
  void OnDestroy() override;

  // Shows another key's text from now on.
  void SetKey(std::string newKey);
  // Shows the key's text in the current language.
  void Apply();
};

}  // namespace kestrel
