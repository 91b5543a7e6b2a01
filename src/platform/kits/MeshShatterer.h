#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
template <class T>
class TypeBuilder;

// Breaks an object into pieces: the object's fragment template (if it carries a MeshShatterer
// with one) is created where the object stands, and the object itself is deactivated.
class MeshShatterer : public Component {
 public:
  static void describe(TypeBuilder<MeshShatterer>& t);

  Ref<GameObject> fragments;  // template of the broken pieces; may be empty

  static void Shatter(GameObject& target);
};

}  // namespace kestrel
