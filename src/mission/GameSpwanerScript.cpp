/*
 * Turns `Env` on before creating the copy of `gameHolder`; nothing remembers an earlier copy, so
 * every enable creates another one.
 */
#include "mission/GameSpwanerScript.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void GameSpwanerScript::describe(TypeBuilder<GameSpwanerScript>& t) {
  t.Base<Behaviour>();
  t.Field("gameHolder", &GameSpwanerScript::gameHolder);
  t.Field("Env", &GameSpwanerScript::Env);
}

void GameSpwanerScript::OnEnable() {
  if (Env) Env->SetActive(true);
  Instantiate(gameHolder.get());
}

}  // namespace kestrel
