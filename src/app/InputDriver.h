#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/ObjectPath.h"
#include "platform/Ref.h"

namespace kestrel {

class BodyTurnController;
class Engine;
class GameObject;
class LookController;
struct ScriptCommand;

// Gives the game a player's inputs between frames: presses of UI controls by object path,
// input buttons and axes, keys, and the direction of the view. The playtest runner and the
// autoplay bot both play through it.
class InputDriver {
 public:
  explicit InputDriver(Engine& engine) : engine_(engine) {}

  // tap, slide, type, select, press, release, axis and aim; what was found instead when the
  // input cannot be given. Timed inputs (hold, key) are made of the calls below.
  std::optional<std::string> Apply(const ScriptCommand& command);

  // A named input button, on the touch controls and the virtual buttons alike, so that the
  // game sees it through whichever facade it reads.
  void Press(const std::string& button);
  void Release(const std::string& button);
  void PressKey(const std::string& key);
  void ReleaseKey(const std::string& key);
  void SetAxis(const std::string& axis, float value);

  // What was found at a path instead of a control that takes the input. Its words are made only
  // when asked for: a bot that tries a button every few frames reads them only when it gives up.
  class Refusal {
   public:
    bool refused() const { return found_ != Found::Nothing; }
    std::string Text() const;

   private:
    friend class InputDriver;
    enum class Found { Nothing, Elsewhere, NoControl, Inactive, Hidden, Disabled, NotInteractable, NoPress };
    void Set(Found found, const char* type, std::string_view path);

    Found found_ = Found::Nothing;
    const char* type_ = "";
    std::string path_;
    std::string elsewhere_;  // the search's own words, for a path that is missing or ambiguous
  };

  // A press of the button at the path, if it is on screen and can be used; what was found
  // instead when not.
  std::optional<std::string> Tap(std::string_view path);
  // The same, with what was found instead told in `refusal` (left as it was after a press).
  bool Tap(std::string_view path, Refusal& refusal);
  // The object at the path as ObjectPath::Resolve finds it, active or not. The one found last is
  // kept, without a new search, while the path still leads to it alone.
  GameObject* Find(std::string_view path) const { return Look(path).object; }
  // The same, with what was found instead when the object is missing.
  ObjectPath::Lookup Look(std::string_view path) const;
  // Looks made while a glance lasts take what an earlier look of the same glance confirmed (that
  // a root on the way is the only one of its name) as still so. The caller changes nothing while
  // it lasts but through this driver's inputs; an input that may run the game's code (a tap, a
  // slide, typing, a choice, an aim) forgets what was confirmed before it.
  class Glance {
   public:
    explicit Glance(const InputDriver& input) : input_(input) {
      input_.Forget();
      input_.glancing_ = true;
    }
    ~Glance() {
      input_.glancing_ = false;
      input_.Forget();
    }
    Glance(const Glance&) = delete;
    Glance& operator=(const Glance&) = delete;

   private:
    const InputDriver& input_;
  };

  bool glancing() const { return glancing_; }
  // Moves at the start and the end of every glance and at every input that may run the game's
  // code: while a glance lasts and this stands still, the scene is as it was.
  std::uint64_t glances() const { return glances_; }

  // Turns the view (the main camera, else the player) to face a point. On a first-person rig,
  // whose look controls own the view, this is the flick of the look pad that turns the body and
  // tilts the view onto the point in the next frame; any other view is turned at once.
  std::optional<std::string> AimAt(const glm::vec3& point);

 private:
  // The control at the path that can take an input; null, with what was found instead, when none.
  template <class T>
  T* FindControl(std::string_view path, const char* type, Refusal& refusal) const;
  std::optional<std::string> Slide(const std::string& path, double value);
  std::optional<std::string> Type(const std::string& path, const std::string& text);
  std::optional<std::string> Select(const std::string& path, double index);
  std::optional<std::string> Aim(const std::string& path);
  // What the glance under way confirmed no longer holds.
  void Forget() const {
    confirmed_.clear();
    ++glances_;
  }
  bool StillAt(const GameObject& object, const std::vector<std::string_view>& namesUp) const;
  // No other object beside this one has its name.
  bool Alone(const GameObject& object) const;
  // The look pad's axes that bring the rig's view, standing at `eye`, onto the point; false when
  // the view has no rig's look controls in use.
  bool FlickTowards(const glm::vec3& eye, const glm::vec3& point);

  // Paths are looked up by the texts the callers hold, made into no string of their own.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  // The view to turn (the main camera, else the player) and its look controls as found last.
  // What a search by tag or by component finds depends only on the active objects' tags,
  // components and parents, so they are searched again only after the hierarchy changed
  // (`GameObject::hierarchyChanges`).
  struct Rig {
    std::optional<std::uint64_t> changes;
    GameObject* view = nullptr;
    const LookController* look = nullptr;
    const BodyTurnController* body = nullptr;
  };
  const Rig& FindRig();

  // What a path led to last, and the names of the path from its last up (views of its key).
  struct Kept {
    Ref<GameObject> object;
    std::vector<std::string_view> names;
  };

  using Found = std::unordered_map<std::string, Kept, PathHash, std::equal_to<>>;

  Engine& engine_;
  mutable Found found_;  // by path
  // The entries of `found_` by where the caller's text of the path lay when it was looked up:
  // most callers pass the same constants every time, found again without hashing the text. A
  // place has one slot, which a text at another place that falls on it takes over; an entry is
  // taken only when its path is the text given.
  static constexpr std::size_t kTextsKept = 256;
  Found::value_type*& SlotOf(const char* text) const;
  mutable std::array<Found::value_type*, kTextsKept> byText_{};
  Rig rig_;
  mutable bool glancing_ = false;
  mutable std::uint64_t glances_ = 0;
  mutable std::vector<const GameObject*> confirmed_;  // roots, in the glance under way
};

}  // namespace kestrel
