/*
 * Activates the environment before creating the gameplay copy, so the new objects find it in
 * place; each further enabling creates another copy.
 */
#include "mission/GameDataSpanerScript.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void GameDataSpanerScript::describe(TypeBuilder<GameDataSpanerScript>& t) {
  t.Base<Behaviour>();
  t.Field("env", &GameDataSpanerScript::env);
}

void GameDataSpanerScript::OnEnable() {
  if (env) env->SetActive(true);
  Instantiate(Engine::Current().Template("GamePlayData"));
}

}  // namespace kestrel
