#pragma once

#include "platform/Component.h"

namespace kestrel {

class GameObject;
template <class T>
class TypeBuilder;

// Stacks the object's active children from its top down, each as tall as its own layout says,
// with `spacing` reference pixels between them, and makes the object at least as tall as the
// stack, so that a scroll view over it scrolls through every row.
class ListLayout : public Component {
 public:
  static void describe(TypeBuilder<ListLayout>& t);

  float spacing = 0.f;

  // How far, in reference pixels, the child sits below the list's top.
  float OffsetOf(const GameObject& child) const;
  // The height of the whole stack, in reference pixels.
  float Height() const;
};

}  // namespace kestrel
