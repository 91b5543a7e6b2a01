/*
 * Registers Probe as a test type and describes its base, one field and two methods for lookup by
 * name.
 */
#include "Probe.h"

#include "support/TestTypes.h"
#include "platform/TypeRegistry.h"

namespace kestrel::testing {

KESTREL_TEST_TYPE(Probe);

void Probe::describe(TypeBuilder<Probe>& t) {
  t.Base<Behaviour>();
  t.Field("label", &Probe::label);
  t.Method("Ping", &Probe::Ping);
  t.Method("Add", &Probe::Add);
}

}  // namespace kestrel::testing
