/*
 * Checks how a RectLayout turns anchors, pivot, size and offset into a screen rectangle, first
 * alone and then inside trees of objects. The table of cases calls Place directly with a parent
 * rectangle and a scale, so those cases need no engine. The later tests build objects in an Engine
 * and ask RectOf, where the scale follows from the screen size and the parents' rectangles count
 * too. The last test adds a ListLayout, which moves the rows and stretches the list's own
 * rectangle.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/Engine.h"
#include "platform/ListLayout.h"
#include "platform/RectLayout.h"

namespace kestrel {
namespace {

// Holds the five layout settings as plain values, so that a case can be written as one braced row.
struct Fields {
  glm::vec2 anchorMin, anchorMax, pivot, size, offset;
};

struct PlaceCase {
  const char* what;
  Fields layout;
  ScreenRect parent;
  float scale;
  ScreenRect expected;
};

// GoogleTest prints parameters through this operator, so a failing case shows its description and
// not its raw bytes.
std::ostream& operator<<(std::ostream& out, const PlaceCase& c) { return out << c.what; }

Fields Layout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size, glm::vec2 offset) {
  return {anchorMin, anchorMax, pivot, size, offset};
}

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, PutsTheRectangleWhereAnchorsPivotSizeAndOffsetSay) {
  const PlaceCase& c = GetParam();
  RectLayout layout;
  layout.anchorMin = c.layout.anchorMin;
  layout.anchorMax = c.layout.anchorMax;
  layout.pivot = c.layout.pivot;
  layout.size = c.layout.size;
  layout.offset = c.layout.offset;
  const ScreenRect rect = layout.Place(c.parent, c.scale);
  EXPECT_FLOAT_EQ(rect.min.x, c.expected.min.x);
  EXPECT_FLOAT_EQ(rect.min.y, c.expected.min.y);
  EXPECT_FLOAT_EQ(rect.size.x, c.expected.size.x);
  EXPECT_FLOAT_EQ(rect.size.y, c.expected.size.y);
}

const ScreenRect kScreen{{0, 0}, {1280, 720}};

// The anchors span part of the parent, the scaled size is added to that span, and the pivot picks
// the point of the result that the offset moves. In the second case x is 1280 - 30 - 220 = 1030.
// In the last case the width is clamped to 0 before the pivot applies, so x stays at 640; half of
// -10 would have pushed it to 645.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placing,
    ::testing::Values(
        PlaceCase{"centred", Layout({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}), kScreen, 1,
                  {{590, 335}, {100, 50}}},
        PlaceCase{"top right corner, pulled in", Layout({1, 0}, {1, 0}, {1, 0}, {220, 56}, {-30, 90}), kScreen, 1,
                  {{1030, 90}, {220, 56}}},
        PlaceCase{"stretched with margins", Layout({0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}), kScreen, 1,
                  {{20, 10}, {1240, 700}}},
        PlaceCase{"a band along the bottom", Layout({0, 1}, {1, 1}, {.5f, 1}, {0, 110}, {0, 0}), kScreen, 1,
                  {{0, 610}, {1280, 110}}},
        PlaceCase{"sizes and offsets scale, anchors follow the parent",
                  Layout({1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20}), ScreenRect{{0, 0}, {640, 360}}, .5f,
                  {{580, 300}, {50, 50}}},
        PlaceCase{"inside a parent that is not at the origin", Layout({0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}),
                  ScreenRect{{100, 200}, {50, 50}}, 1, {{105, 205}, {10, 10}}},
        PlaceCase{"a size that shrinks past nothing stays empty",
                  Layout({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-10, 20}, {0, 0}), kScreen, 1,
                  {{640, 350}, {0, 20}}}));

TEST(RectLayoutTest, TheReferenceScreenScalesToFitTheWindow) {
  EXPECT_FLOAT_EQ(RectLayout::ScaleFor({1280, 720}), 1.f);
  EXPECT_FLOAT_EQ(RectLayout::ScaleFor({640, 360}), .5f);
  // A wider window keeps the height's scale, a taller one the width's: the UI always fits.
  EXPECT_FLOAT_EQ(RectLayout::ScaleFor({2560, 720}), 1.f);
  EXPECT_FLOAT_EQ(RectLayout::ScaleFor({1280, 1440}), 1.f);
  // The smaller ratio wins, here 0 / 1280, so a window without width gives scale 0.
  EXPECT_FLOAT_EQ(RectLayout::ScaleFor({0, 720}), 0.f);
}

TEST(RectLayoutTest, AnObjectWithoutALayoutCoversItsParent) {
  Engine engine;
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Panel");
  GameObject& label = engine.CreateObject("Label");
  panel.SetParent(&canvas);
  label.SetParent(&panel);
  RectLayout* placed = panel.AddComponent<RectLayout>();
  placed->anchorMin = placed->anchorMax = placed->pivot = {0, 0};
  placed->size = {200, 100};
  placed->offset = {10, 20};
  // This screen is twice the reference size, so the panel's offset (10, 20) and size (200, 100)
  // double. The label has no layout and takes the panel's rectangle as it is.
  const ScreenRect rect = RectLayout::RectOf(label, {2560, 1440});
  EXPECT_FLOAT_EQ(rect.min.x, 20);
  EXPECT_FLOAT_EQ(rect.min.y, 40);
  EXPECT_FLOAT_EQ(rect.size.x, 400);
  EXPECT_FLOAT_EQ(rect.size.y, 200);
  const ScreenRect whole = RectLayout::RectOf(canvas, {2560, 1440});
  EXPECT_FLOAT_EQ(whole.size.x, 2560);
}

TEST(RectLayoutTest, AListStacksItsActiveRowsDownAndGrowsToHoldThem) {
  Engine engine;
  GameObject& list = engine.CreateObject("Content");
  RectLayout* area = list.AddComponent<RectLayout>();  // covers the screen
  area->anchorMin = {0, 0};
  area->anchorMax = {1, 1};
  area->size = {0, 0};
  list.AddComponent<ListLayout>()->spacing = 4;
  std::vector<GameObject*> rows;
  for (const char* name : {"Row0", "Hidden", "Row1", "Row2"}) {
    GameObject& row = engine.CreateObject(name);
    row.SetParent(&list);
    RectLayout* layout = row.AddComponent<RectLayout>();
    layout->anchorMin = {0, 0};
    layout->anchorMax = {1, 0};
    layout->pivot = {0.5f, 0};
    layout->size = {0, 300};
    rows.push_back(&row);
  }
  // An inactive row takes up neither height nor a gap, so Row1 follows directly after Row0.
  rows[1]->SetActive(false);
  const glm::vec2 screen{640, 360};  // half the reference screen
  EXPECT_FLOAT_EQ(RectLayout::RectOf(*rows[0], screen).min.y, 0);
  EXPECT_FLOAT_EQ(RectLayout::RectOf(*rows[2], screen).min.y, 152);  // (300 + 4) / 2
  EXPECT_FLOAT_EQ(RectLayout::RectOf(*rows[3], screen).min.y, 304);
  EXPECT_FLOAT_EQ(RectLayout::RectOf(*rows[3], screen).size.y, 150);
  // Three rows of 300 and two gaps are taller than the screen: the list holds them all.
  EXPECT_FLOAT_EQ(RectLayout::RectOf(list, screen).size.y, 454);
  // One row of 150 remains, less than the 360 that the list's own layout gives it, so the height
  // returns to 360: rows can stretch the list but not shrink it.
  rows[3]->SetActive(false);
  rows[2]->SetActive(false);
  EXPECT_FLOAT_EQ(RectLayout::RectOf(list, screen).size.y, 360);
}

}  // namespace
}  // namespace kestrel
