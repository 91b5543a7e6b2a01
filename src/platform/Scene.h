#pragma once
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

class GameObject;

// A loaded scene owns its root objects. Objects of a scene that is not live (being built by
// the loader, or a prototype store) get no lifecycle calls until it goes live.
class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  GameObject& Create(const std::string& name);
  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject& object);
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class Engine;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace kestrel
