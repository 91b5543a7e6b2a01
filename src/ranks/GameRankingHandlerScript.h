#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class ScrollRect;

// The simple form of a rank board: on its first frame it fills a scroll view with `count` rows
// of its template, named by their places from 0, and scrolls to the top. The rows' contents come
// with the template.
class GameRankingHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<GameRankingHandlerScript>& t);

  Ref<ScrollRect> scrollView;
  Ref<GameObject> scrollContent;
  Ref<GameObject> rankItem;  // the row template
  int count = 100;

  void Start() override;
};

}  // namespace kestrel
