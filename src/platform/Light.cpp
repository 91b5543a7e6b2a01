/*
 * Registers the light's tunable values and its Component base with the type builder.
 */
#include "platform/Light.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void Light::describe(TypeBuilder<Light>& t) {
  t.Base<Component>();
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
  t.Field("color", &Light::color);
}

}  // namespace kestrel
