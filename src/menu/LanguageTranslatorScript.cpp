/*
 * Registers the drop-down and its flag pictures with the type system, along with a selection hook
 * that ignores its index and changes nothing.
 */
#include "menu/LanguageTranslatorScript.h"

#include "platform/Dropdown.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LanguageTranslatorScript::describe(TypeBuilder<LanguageTranslatorScript>& t) {
  t.Base<Behaviour>();
  t.Field("dropDown", &LanguageTranslatorScript::dropDown);
  t.Field("flags", &LanguageTranslatorScript::flags);
  t.Method("userSelectedLanguage", &LanguageTranslatorScript::userSelectedLanguage);
}

void LanguageTranslatorScript::userSelectedLanguage(int /*index*/) {}

}  // namespace kestrel
