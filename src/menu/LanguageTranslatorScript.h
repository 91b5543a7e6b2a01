#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Dropdown;

// A language drop-down whose hook does nothing: the stored language belongs to the menu
// controller, and the texts follow it through their localised-text components.
class LanguageTranslatorScript : public Behaviour {
 public:
  static void describe(TypeBuilder<LanguageTranslatorScript>& t);

  Ref<Dropdown> dropDown;
  std::vector<SpriteRef> flags;

  void userSelectedLanguage(int index);
};

}  // namespace kestrel
