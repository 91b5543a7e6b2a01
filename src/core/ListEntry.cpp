/*
 * Switches scene objects on or off, singly, by list or by index, with one shared null test.
 */
#include "core/ListEntry.h"

#include "platform/GameObject.h"

namespace kestrel {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) SetActive(object, active);
}

void SetEntryActive(const std::vector<Ref<GameObject>>& objects, int index, bool active, const char* listName) {
  // Null here means a bad index, already logged; an empty reference within range is skipped
  // silently by SetActive.
  const Ref<GameObject>* entry = EntryAt(objects, index, listName);
  if (entry) SetActive(*entry, active);
}

}  // namespace kestrel
