#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"

namespace kestrel {

class Component;
class Engine;
class GameObject;

// The active objects of the loaded scenes as the autoplay bot last walked them, in scene order,
// each with what it may be to the bot: an enemy, a barrel or car, a pickup, the player or its view.
// What an object may be depends on its components and its tag only (a tag is given when the object
// is made), so it is worked out once, when the object is first met active, and again only if its
// components change. The objects are walked again only after the hierarchy changed
// (`GameObject::hierarchyChanges`). Whether it is one now (alive, still able to burst, not yet
// taken) is for the caller to ask.
class AutoplayScene {
 public:
  enum Kind : unsigned {
    Enemy = 1,      // a soldier, a dog or a carton
    Explosive = 2,  // a barrel or a car
    Pickup = 4,     // an objective or a gift
    Player = 8,     // tagged kPlayerTag
    View = 16,      // tagged kViewTag: the player's view
  };
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kViewTag = "MainCamera";

  explicit AutoplayScene(Engine& engine) : engine_(engine) {}

  // The active objects now that may be of any of the kinds, in scene order; the list holds until
  // the next call.
  const std::vector<GameObject*>& Find(unsigned kinds);

 private:
  struct Seen {
    Ref<GameObject> object;
    std::size_t components = 0;
    unsigned kinds = 0;
  };

  // The objects of some kinds, as of the last walk: none of them is gone while the hierarchy
  // stands still.
  struct Answer {
    unsigned kinds = 0;
    std::vector<GameObject*> found;
  };

  void Rewalk();
  unsigned KindsOf(const GameObject& object);
  // What a component makes its object, the same for every component of its type.
  unsigned KindsOf(Component& component);

  Engine& engine_;
  std::vector<Seen> seen_;  // as of the last walk
  std::optional<std::uint64_t> walkedAt_;  // the hierarchy's change count at the last walk
  std::vector<Seen> walking_;  // the walk under way
  std::vector<Answer> answers_;  // since the last walk
  std::unordered_map<const std::type_info*, unsigned> typeKinds_;
};

}  // namespace kestrel
