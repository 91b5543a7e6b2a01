/*
 * Works out the screen rectangles of UI objects from the topmost parent down. RectOf recurses to
 * the parent first, then PlaceObject fits the object into that result with Place and adjusts it
 * for lists. The scale depends on the screen alone and is the same at each level, so nesting does
 * not compound it. Nothing is cached: a RectOf call walks the whole parent chain.
 */
#include "platform/RectLayout.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ListLayout.h"
#include "platform/RawImage.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

bool ScreenRect::Contains(glm::vec2 point) const {
  // The right and bottom edges are outside, so neighbours sharing an edge do not both claim a
  // point.
  return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
}

void RectLayout::describe(TypeBuilder<RectLayout>& t) {
  t.Base<Component>();
  t.Field("anchorMin", &RectLayout::anchorMin);
  t.Field("anchorMax", &RectLayout::anchorMax);
  t.Field("pivot", &RectLayout::pivot);
  t.Field("size", &RectLayout::size);
  t.Field("offset", &RectLayout::offset);
}

ScreenRect RectLayout::Place(const ScreenRect& parent, float scale) const {
  const glm::vec2 boxMin = parent.min + parent.size * anchorMin;
  const glm::vec2 boxMax = parent.min + parent.size * anchorMax;
  ScreenRect rect;
  // A negative size insets a stretched box: anchors 0 to 1 in a width of 1280 with size -80 at
  // scale 1 give 1200. The clamp stops the inset at zero.
  rect.size = glm::max(boxMax - boxMin + size * scale, glm::vec2(0.f));
  const glm::vec2 anchorPoint = boxMin + (boxMax - boxMin) * pivot;
  // With a parent 1280 wide from 0, anchors and pivot 0.5, size 100, offset 20 and scale 1, min.x
  // is 640 + 20 - 50 = 610.
  rect.min = anchorPoint + offset * scale - rect.size * pivot;
  return rect;
}

ScreenRect RectLayout::PlaceObject(const GameObject& object, const ScreenRect& parent, float scale) {
  const RectLayout* layout = object.GetComponent<RectLayout>();
  ScreenRect rect = layout ? layout->Place(parent, scale) : parent;
  if (const ListLayout* list = object.parent() ? object.parent()->GetComponent<ListLayout>() : nullptr)
    rect.min.y += list->OffsetOf(object) * scale;
  if (const ListLayout* list = object.GetComponent<ListLayout>())
    rect.size.y = std::max(rect.size.y, list->Height() * scale);
  return rect;
}

float RectLayout::ScaleFor(glm::vec2 screen) {
  // The smaller ratio wins so both axes fit: 1920 by 720 gives min(1.5, 1) = 1.
  return std::max(0.f, std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y));
}

ScreenRect RectLayout::RectOf(const GameObject& object, glm::vec2 screen) {
  const GameObject* parent = object.parent();
  const ScreenRect outer = parent ? RectOf(*parent, screen) : ScreenRect{{0.f, 0.f}, screen};
  return PlaceObject(object, outer, ScaleFor(screen));
}

bool RectLayout::IsUiObject(const GameObject& object) {
  return object.GetComponent<Image>() || object.GetComponent<RawImage>() || object.GetComponent<Text>() ||
         object.GetComponent<Button>() || object.GetComponent<Slider>() || object.GetComponent<InputField>() ||
         object.GetComponent<Dropdown>() || object.GetComponent<ScrollRect>();
}

}  // namespace kestrel
