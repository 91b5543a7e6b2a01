#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Ref.h"

namespace kestrel {

// Entry `index` of a scene-data list, or null when the index lies outside it. Indexes come from
// the store and from bindings, so a miss is logged and the caller skips the step that needs it.
template <class T>
const T* EntryAt(const std::vector<T>& list, int index, std::string_view listName) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  Log::Error(std::string(listName) + " has no entry " + std::to_string(index) + " (it holds " +
             std::to_string(list.size()) + "); the step is skipped");
  return nullptr;
}

class GameObject;

// Shows or hides an optional scene reference; a missing object skips the step.
void SetActive(const Ref<GameObject>& object, bool active);
// Shows or hides every present object of a scene-data list.
void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active);
// Shows or hides entry `index` of a list; an index outside it is logged and skipped.
void SetEntryActive(const std::vector<Ref<GameObject>>& objects, int index, bool active, const char* listName);

}  // namespace kestrel
