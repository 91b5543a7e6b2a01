/*
 * Keeps the texts now on show: Show appends one with its expiry time, and BeginFrame drops those
 * that have run out.
 */
#include "platform/kits/CombatTextOverlay.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/kits/Hook.h"

namespace kestrel {

void CombatTextOverlay::Show(CombatTextKind kind, GameObject& target, Transform* parent,
                             const std::string& text) {
  CombatText shown;
  shown.kind = kind;
  shown.text = text;
  shown.target = &target;
  shown.parent = parent;
  // Taken once, so the stored position does not follow a target that moves on.
  shown.position = target.transform().position() + glm::vec3(0, height, 0);
  shown.shownAt = Time::Current().time;
  shown.expiresAt = shown.shownAt + lifetime;
  texts_.push_back(shown);
  // The listener gets a reference into the vector; a later Show or BeginFrame can invalidate it.
  Raise(onShow, texts_.back());
}

void CombatTextOverlay::BeginFrame() {
  const double now = Time::Current().time;
  std::erase_if(texts_, [now](const CombatText& t) { return t.expiresAt <= now; });
}

CombatTextOverlay& CombatTextOverlay::Get() { return Engine::Current().Module<CombatTextOverlay>(); }

}  // namespace kestrel
