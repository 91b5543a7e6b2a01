/*
 * Swaps an object for its broken pieces at the same place and rotation.
 */
#include "platform/kits/MeshShatterer.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void MeshShatterer::describe(TypeBuilder<MeshShatterer>& t) {
  t.Base<Component>();
  t.Field("fragments", &MeshShatterer::fragments);
}

void MeshShatterer::Shatter(GameObject& target) {
  const MeshShatterer* self = target.GetComponent<MeshShatterer>();
  if (self && self->fragments)
    Instantiate(self->fragments.get(), target.transform().position(), target.transform().rotation());
  // Runs with or without a template, so Shatter makes the object disappear even when no pieces are
  // created.
  target.SetActive(false);
}

}  // namespace kestrel
