// The simple rank board: rows named from place 0, and the view scrolled to the top.
#include "ranks/GameRankingHandlerScript.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ScrollRect.h"
#include "platform/Transform.h"

namespace kestrel::testing {
namespace {

// Builds the board's scene by hand: an inactive holder with the row prototype, and a view holding
// the content and a ScrollRect. One step lets the board fill the content, once for 100 rows and
// once for none, and each count gets an engine of its own so no rows carry over.
TEST(GameRankingHandlerScript, FillsTheViewWithCountRowsNamedFromZeroAndScrollsToTheTop) {
  for (int count : {100, 0}) {
    Engine engine;
    GameObject& prototypes = engine.CreateObject("Prototypes");
    prototypes.SetActive(false);
    GameObject& row = engine.CreateObject("Row");
    row.transform().SetParent(&prototypes.transform());
    GameObject& view = engine.CreateObject("View");
    GameObject& content = engine.CreateObject("Content");
    content.transform().SetParent(&view.transform());
    auto& scroll = *view.AddComponent<ScrollRect>();
    // Starts at the other end, so the final y of 1 can only come from the board.
    scroll.SetNormalizedPosition({0.f, 0.f});
    auto& board = *view.AddComponent<GameRankingHandlerScript>();
    EXPECT_EQ(board.count, 100);
    board.count = count;
    board.scrollView = &scroll;
    board.scrollContent = &content;
    board.rankItem = &row;
    engine.Step(1.0 / 60);
    ASSERT_EQ(content.transform().childCount(), count);
    if (count > 0) {
      EXPECT_EQ(content.transform().GetChild(0)->gameObject().name, "Rank_0");
      EXPECT_EQ(content.transform().GetChild(count - 1)->gameObject().name, "Rank_99");
    }
    EXPECT_EQ(scroll.normalizedPosition().y, 1.f);
  }
}

}  // namespace
}  // namespace kestrel::testing
