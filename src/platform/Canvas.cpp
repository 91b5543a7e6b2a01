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
  for (const GameObject* o = &object; o; o = o->parent())
    for (const Canvas* canvas : o->GetComponents<Canvas>())
      if (!canvas->enabled()) return false;
  return true;
}

}  // namespace kestrel
