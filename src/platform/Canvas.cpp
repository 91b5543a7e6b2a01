#include "platform/Canvas.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

void Canvas::describe(TypeBuilder<Canvas>& t) { t.Base<Behaviour>(); }

void Canvas::Awake() { UiEvents::StructureChangedAt(gameObject()); }
void Canvas::OnEnable() { UiEvents::LayoutChangedAt(gameObject()); }
void Canvas::OnDisable() { UiEvents::LayoutChangedAt(gameObject()); }
void Canvas::OnDestroy() { UiEvents::StructureChangedAt(gameObject()); }

bool Canvas::IsShown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Asked for every control the bot looks at: the components are read in place, not listed.
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& component : o->components())
      if (const Canvas* canvas = CastComponent<Canvas>(component.get()); canvas && !canvas->enabled()) return false;
  return true;
}

}  // namespace kestrel
