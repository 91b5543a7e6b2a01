/*
 * Fills the list in one pass at start by copying the template under the content object, and
 * scrolls only after the last copy.
 */
#include "ranks/GameRankingHandlerScript.h"

#include "platform/Engine.h"
#include "platform/ScrollRect.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void GameRankingHandlerScript::describe(TypeBuilder<GameRankingHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("scrollView", &GameRankingHandlerScript::scrollView);
  t.Field("scrollContent", &GameRankingHandlerScript::scrollContent);
  t.Field("rankItem", &GameRankingHandlerScript::rankItem);
  t.Field("count", &GameRankingHandlerScript::count);
}

void GameRankingHandlerScript::Start() {
  // Without a template or a content object the list stays empty.
  if (rankItem && scrollContent) {
    for (int n = 0; n < count; ++n) {
      if (GameObject* row = Instantiate(rankItem.get(), scrollContent.get())) row->name = "Rank_" + std::to_string(n);
    }
  }
  // 1 is the top; the sideways position is kept.
  if (ScrollRect* view = scrollView) view->SetNormalizedPosition({view->normalizedPosition().x, 1.f});
}

}  // namespace kestrel
