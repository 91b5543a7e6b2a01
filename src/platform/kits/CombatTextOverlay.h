#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Transform;

enum class CombatTextKind { Hit, Critical };

// One floating text over a target.
struct CombatText {
  CombatTextKind kind = CombatTextKind::Hit;
  std::string text;
  Ref<GameObject> target;
  Ref<Transform> parent;  // the UI parent the text is shown under; may be empty
  glm::vec3 position{0.f};  // over the target when shown
  double shownAt = 0;
  double expiresAt = 0;
};

// The floating combat texts (damage numbers) of the engine, each shown for `lifetime` seconds
// of game time. What is up is readable (`texts`), and each new text is told to `onShow`.
class CombatTextOverlay : public EngineModule {
 public:
  float lifetime = 1.0f;
  float height = 2.0f;  // above the target's position
  std::function<void(const CombatText&)> onShow;

  void Show(CombatTextKind kind, GameObject& target, Transform* parent, const std::string& text);
  const std::vector<CombatText>& texts() const { return texts_; }
  void BeginFrame() override;

  static CombatTextOverlay& Get();

 private:
  std::vector<CombatText> texts_;
};

}  // namespace kestrel
