/*
 * Offers the level's fields to the loader and passes each text to Localization with its key.
 * Objective and Subtitle ask again on every call and store nothing, so the public fields keep the
 * file's own wording.
 */
#include "mission/LevelData.h"

#include "platform/Localization.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LevelData::describe(TypeBuilder<LevelData>& t) {
  t.Base<Behaviour>();
  t.Field("enemyTotal", &LevelData::enemyTotal);
  t.Field("isKillBase", &LevelData::isKillBase);
  t.Field("objective", &LevelData::objective);
  t.Field("subtitle", &LevelData::subtitle);
  t.Field("objectiveKey", &LevelData::objectiveKey);
  t.Field("subtitleKey", &LevelData::subtitleKey);
}

std::string LevelData::Objective() const { return Localization::TextFor(objectiveKey, objective); }

std::string LevelData::Subtitle() const { return Localization::TextFor(subtitleKey, subtitle); }

}  // namespace kestrel
