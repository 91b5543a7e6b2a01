/*
 * Instantiates `env` once at start and keeps no handle to the copy; an unset template creates
 * nothing.
 */
#include "extras/TestHandler.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void TestHandler::describe(TypeBuilder<TestHandler>& t) {
  t.Base<Behaviour>();
  t.Field("env", &TestHandler::env);
}

void TestHandler::Start() {
  if (env) Instantiate(env.get());
}

}  // namespace kestrel
