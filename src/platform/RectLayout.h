#pragma once
#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace kestrel {

class GameObject;
template <class T>
class TypeBuilder;

// A rectangle on the screen, in pixels: `min` is its top-left corner.
struct ScreenRect {
  glm::vec2 min{0.f};
  glm::vec2 size{0.f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const;
};

// Where a UI object sits inside its parent's rectangle. Points inside a rectangle are given as
// fractions of it, (0, 0) its top-left corner and (1, 1) its bottom-right. The anchors fix a box
// in the parent (one point when they are equal); `size` is added to that box and `offset` moves
// the `pivot` point of the result away from the anchors' matching point. Sizes and offsets are in
// reference pixels: the UI is authored for kReferenceResolution and scaled to the screen as a
// whole, so that it keeps its proportions and always fits.
class RectLayout : public Component {
 public:
  static void describe(TypeBuilder<RectLayout>& t);

  static constexpr glm::vec2 kReferenceResolution{1280.f, 720.f};

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100.f, 100.f};
  glm::vec2 offset{0.f, 0.f};

  // This layout's rectangle inside a parent rectangle, at a scale of screen pixels per
  // reference pixel.
  ScreenRect Place(const ScreenRect& parent, float scale) const;

  // The object's rectangle inside its parent's: its layout's place (the parent's whole
  // rectangle without one), moved down below its earlier siblings in a list and stretched to
  // hold its own rows when it is a list.
  static ScreenRect PlaceObject(const GameObject& object, const ScreenRect& parent, float scale);
  // Screen pixels per reference pixel for a screen of that size.
  static float ScaleFor(glm::vec2 screen);
  // The object's rectangle on a screen of that size. An object without a layout covers its
  // parent's rectangle; the topmost one covers the screen.
  static ScreenRect RectOf(const GameObject& object, glm::vec2 screen);
  // Whether the object carries a UI component that is drawn or used on the screen.
  static bool IsUiObject(const GameObject& object);
};

}  // namespace kestrel
