#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class Engine;
class GameObject;
class Timeline;
class UiEvents;

// Watches the UI for the timeline: at the end of every frame that may have changed it (the UI's
// events tell where, and a scene swap changes all), it compares which objects under a canvas a
// player could see with the look before, and reports each change once, at the topmost object
// that changed ("shown Canvas/Menu", not every child with it). A frame that changed no UI costs
// a comparison of counts; one that only showed or hid objects, a look again at the objects seen
// under those that changed; only a change of which objects make up the UI walks a scene, and then
// only the trees in which it happened. Also makes the `dump` of the screen.
class UiWatcher : public EngineModule {
 public:
  void Attach(Engine* engine, Timeline* timeline);
  // Compares with the last look and reports the changes, when the UI may have changed since.
  void Sample();
  void EndFrame() override { Sample(); }
  void SceneActivated(Scene&) override { stale_ = true; }

  // The visible UI, one line per object: its path, its text, its control and whether it can
  // be used.
  std::vector<std::string> Dump() const;
  // The text of the object's Text, if it has one.
  static std::optional<std::string> TextOf(const GameObject& object);

 private:
  static constexpr std::size_t kTopmost = static_cast<std::size_t>(-1);

  // One object of a look, which lists the objects in the order of a walk down the scenes. Its
  // path is made only when it is printed, from the names in the look: an object destroyed since
  // is still reported under the path it had.
  struct Seen {
    Ref<GameObject> object;
    const GameObject* self = nullptr;  // for matching only; never followed
    const GameObject* root = nullptr;  // of its tree; never followed either
    std::size_t up = kTopmost;  // the entry of its parent, or kTopmost for the top of a piece of UI
    std::size_t end = 0;        // one past the last entry of the objects under it
    std::string name;           // the whole path for the top of a piece of UI
    bool holdsCanvas = false;
    bool canvasesOn = true;  // no canvas on it or above it switched off
    bool shown = false;
    bool gone = false;  // destroyed since the look that found it
    bool kept = false;  // moved over from the last look, its tree not walked
    enum class Change { None, Vanished, Shown, Hidden } change = Change::None;
  };
  // The entries of a look by object, to find an object's entry.
  using Index = std::vector<std::pair<const GameObject*, std::size_t>>;

  bool MayHaveChanged() const;
  bool StructureMayHaveChanged() const;
  std::vector<Seen> Look() const;
  std::vector<Seen> LookIn(const std::vector<const GameObject*>& trees, std::vector<std::size_t>& moved,
                           Index& index);
  void Collect(GameObject& object, const GameObject& root, std::size_t up, bool canvasesOn,
               std::vector<Seen>& out) const;
  bool KeepPieces(const GameObject& root, const Index& tops, std::vector<Seen>& out, std::vector<std::size_t>& moved);
  std::optional<std::vector<const GameObject*>> ChangedTrees() const;
  static std::string PathOf(const std::vector<Seen>& look, std::size_t index);
  static Index IndexOf(const std::vector<Seen>& look);
  static std::size_t Find(const Index& index, const GameObject* object);
  bool CanvasesOnAbove(std::size_t index) const;
  void LookAll(const std::vector<const GameObject*>* trees);
  void LookAgainAt(const std::vector<const GameObject*>* changed);
  void LookAgain(std::size_t begin, std::vector<std::string>& hidden, std::vector<std::string>& changed);
  static void NoteChange(std::vector<Seen>& look, std::size_t index, bool was, const Seen* parent,
                         std::vector<std::string>& lines);
  void Report(const std::vector<std::string>& hidden, const std::vector<std::string>& changed) const;

  Engine* engine_ = nullptr;
  Timeline* timeline_ = nullptr;
  UiEvents* events_ = nullptr;
  std::uint64_t layoutSeen_ = 0;     // the events' counts at the last look
  std::uint64_t structureSeen_ = 0;
  bool stale_ = true;              // a look is due whatever the count says
  std::vector<Seen> seen_;
  Index index_;  // of seen_
};

}  // namespace kestrel
