/*
 * Works out row positions afresh on each call from the children in their order, so hiding or
 * resizing a row needs no notification.
 */
#include "platform/ListLayout.h"

#include "platform/GameObject.h"
#include "platform/RectLayout.h"
#include "platform/TypeRegistry.h"

namespace kestrel {
namespace {

// A row's own height; a row without a layout takes no room.
float RowHeight(const GameObject& row) {
  const RectLayout* layout = row.GetComponent<RectLayout>();
  return layout ? layout->size.y : 0.f;
}

bool IsStacked(const GameObject& row) { return row.activeSelf() && !row.destroyed(); }

}  // namespace

void ListLayout::describe(TypeBuilder<ListLayout>& t) {
  t.Base<Component>();
  t.Field("spacing", &ListLayout::spacing);
}

float ListLayout::OffsetOf(const GameObject& child) const {
  float offset = 0.f;
  for (const auto& row : gameObject().children()) {
    // Tested before IsStacked, so an inactive child still gets the offset of its place in the
    // order.
    if (row.get() == &child) return offset;
    if (IsStacked(*row)) offset += RowHeight(*row) + spacing;
  }
  return offset;
}

float ListLayout::Height() const {
  float height = 0.f;
  int rows = 0;
  for (const auto& row : gameObject().children()) {
    if (!IsStacked(*row)) continue;
    height += RowHeight(*row);
    ++rows;
  }
  // Spacing counts only between rows: three rows of 20 with spacing 5 give 60 + 10 = 70.
  return rows > 0 ? height + spacing * static_cast<float>(rows - 1) : 0.f;
}

}  // namespace kestrel
