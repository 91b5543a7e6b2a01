#pragma once
#include <string>
#include <string_view>

namespace kestrel {

class Engine;
class GameObject;

// Object paths "Root/Child/Child" from a root of any loaded scene, the persistent one
// included, active or not. Where several objects share a name, "Name[1]" is the second of them
// in scene order.
class ObjectPath {
 public:
  struct Lookup {
    GameObject* object = nullptr;  // null when missing or ambiguous
    std::string error;             // what was found instead
  };

  static Lookup Resolve(const Engine& engine, std::string_view path);
  static std::string Of(const GameObject& object);
};

}  // namespace kestrel
