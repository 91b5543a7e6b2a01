/*
 * Ties a Text to the Localization module: Awake registers the component and shows its key at once,
 * the module calls Apply on changes, and OnDestroy unregisters it.
 */
#include "platform/LocalizedText.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LocalizedText::describe(TypeBuilder<LocalizedText>& t) {
  t.Base<Behaviour>();
  t.Field("key", &LocalizedText::key);
  t.Method("SetKey", &LocalizedText::SetKey);
}

void LocalizedText::Awake() {
  Engine::Current().Module<Localization>().Add(*this);
  Apply();
}

void LocalizedText::OnDestroy() { Engine::Current().Module<Localization>().Remove(*this); }

void LocalizedText::SetKey(std::string newKey) {
  key = std::move(newKey);
  Apply();
}

void LocalizedText::Apply() {
  Text* label = GetComponent<Text>();
  const Localization* localization = Engine::Current().FindModule<Localization>();
  const std::string* text = localization && label ? localization->Find(key) : nullptr;
  // Without a module, a Text or a translation the label keeps what it shows, so setting an unknown
  // key leaves the former text.
  if (text) label->SetText(*text);
}

}  // namespace kestrel
