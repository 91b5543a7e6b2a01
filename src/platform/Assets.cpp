/*
 * Holds assets by name as shared, read-only objects and evaluates curves. Adding a name again
 * replaces the entry, while references already handed out keep the old asset alive. A lookup of an
 * unknown name gives null.
 */
#include "platform/Assets.h"

#include <algorithm>

namespace kestrel {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().x) return keys.front().y;
  if (t >= keys.back().x) return keys.back().y;
  // The keys must be in rising order of time. The returns above leave t strictly between the ends,
  // so both neighbours exist. With keys (0, 0) and (2, 10), t = 0.5 gives f = 0.25 and the result
  // 2.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const glm::vec2& k) { return v < k.x; });
  auto lo = hi - 1;
  float span = hi->x - lo->x;
  float f = span > 0 ? (t - lo->x) / span : 0;
  return lo->y + (hi->y - lo->y) * f;
}

void AssetDatabase::AddClip(AudioClip clip) {
  std::string name = clip.name;
  clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}
void AssetDatabase::AddSprite(Sprite sprite) {
  std::string name = sprite.name;
  sprites_[name] = std::make_shared<const Sprite>(std::move(sprite));
}
void AssetDatabase::AddCurve(AnimationCurve curve) {
  std::string name = curve.name;
  curves_[name] = std::make_shared<const AnimationCurve>(std::move(curve));
}

template <class M>
static typename M::mapped_type Lookup(const M& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

ClipRef AssetDatabase::Clip(const std::string& name) const { return Lookup(clips_, name); }
SpriteRef AssetDatabase::FindSprite(const std::string& name) const { return Lookup(sprites_, name); }
CurveRef AssetDatabase::Curve(const std::string& name) const { return Lookup(curves_, name); }

}  // namespace kestrel
