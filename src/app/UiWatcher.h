#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class Engine;
class GameObject;
class Timeline;
class UiEvents;

// Watches the UI for the timeline: at the end of every frame that may have changed it (the UI's
// events count such changes, and a scene swap is one), it compares which objects under a canvas
// a player could see with the look before, and reports each change once, at the topmost object
// that changed ("shown Canvas/Menu", not every child with it). A frame that changed no UI costs
// a comparison of counts; one that only showed or hid objects, a look at the objects seen
// before; only a change of which objects make up the UI walks the scenes. Also makes the `dump`
// of the screen.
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

  // One object of a look. Its path is made only when it is printed, from the names in the look:
  // an object destroyed since is still reported under the path it had.
  struct Seen {
    Ref<GameObject> object;
    const GameObject* self = nullptr;  // for matching only; never followed
    const GameObject* parent = nullptr;
    std::size_t up = kTopmost;  // the entry of its parent, or kTopmost for the top of a piece of UI
    std::string name;           // the whole path for the top of a piece of UI
    bool holdsCanvas = false;
    bool shown = false;
  };

  bool MayHaveChanged() const;
  bool StructureMayHaveChanged() const;
  std::vector<Seen> Look() const;
  std::vector<Seen> LookAgain() const;
  void Collect(GameObject& object, std::size_t up, bool canvasesOn, std::vector<Seen>& out) const;
  static std::string PathOf(const std::vector<Seen>& look, std::size_t index);
  bool Unchanged(const std::vector<Seen>& now) const;
  void ReportVanished(const std::vector<Seen>& now) const;
  void ReportChanged(const std::vector<Seen>& now) const;

  Engine* engine_ = nullptr;
  Timeline* timeline_ = nullptr;
  const UiEvents* events_ = nullptr;
  std::uint64_t layoutSeen_ = 0;     // the events' counts at the last look
  std::uint64_t structureSeen_ = 0;
  bool stale_ = true;              // a look is due whatever the count says
  std::vector<Seen> seen_;
};

}  // namespace kestrel
