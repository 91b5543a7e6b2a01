#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class Engine;
class GameObject;
class Timeline;

// Watches the UI for the timeline: at the end of every frame it compares which objects under
// a canvas a player could see with the frame before, and reports each change once, at the
// topmost object that changed ("shown Canvas/Menu", not every child with it). Also makes the
// `dump` of the screen.
class UiWatcher : public EngineModule {
 public:
  void Attach(Engine* engine, Timeline* timeline);
  // Compares with the last look and reports the changes.
  void Sample();
  void EndFrame() override { Sample(); }

  // The visible UI, one line per object: its path, its text, its control and whether it can
  // be used.
  std::vector<std::string> Dump() const;
  // The text of the object's Text, if it has one.
  static std::optional<std::string> TextOf(const GameObject& object);

 private:
  struct Seen {
    Ref<GameObject> object;
    const GameObject* self = nullptr;  // for matching only; never followed
    const GameObject* parent = nullptr;
    std::string path;
    bool shown = false;
  };

  std::vector<Seen> Look() const;
  void Collect(GameObject& object, const std::string* parentPath, bool canvasesOn, std::vector<Seen>& out) const;
  bool Unchanged(const std::vector<Seen>& now) const;
  void ReportVanished(const std::vector<Seen>& now) const;
  void ReportChanged(const std::vector<Seen>& now) const;

  Engine* engine_ = nullptr;
  Timeline* timeline_ = nullptr;
  std::vector<Seen> seen_;
};

}  // namespace kestrel
