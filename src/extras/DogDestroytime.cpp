/*
 * Leaves the whole countdown to the engine's delayed Destroy, so the component needs no timer of
 * its own.
 */
#include "extras/DogDestroytime.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void DogDestroytime::describe(TypeBuilder<DogDestroytime>& t) {
  t.Base<Behaviour>();
  t.Field("destroyTime", &DogDestroytime::destroyTime);
}

void DogDestroytime::Start() { Destroy(&gameObject(), destroyTime); }

}  // namespace kestrel
