#include "Probe.h"

#include "platform/TypeRegistry.h"

namespace kestrel::testing {

KESTREL_REGISTER(Probe);

void Probe::describe(TypeBuilder<Probe>& t) {
  t.Base<Behaviour>();
  t.Field("label", &Probe::label);
  t.Method("Ping", &Probe::Ping);
  t.Method("Add", &Probe::Add);
}

}  // namespace kestrel::testing
