#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace kestrel {

struct AudioClip {
  std::string name;
  float length = 0;
};

struct Sprite {
  std::string name;
};

// A curve of (time, value) keys, evaluated with linear steps between keys and clamped at the ends.
struct AnimationCurve {
  std::string name;
  std::vector<glm::vec2> keys;
  float Evaluate(float t) const;
};

using ClipRef = std::shared_ptr<const AudioClip>;
using SpriteRef = std::shared_ptr<const Sprite>;
using CurveRef = std::shared_ptr<const AnimationCurve>;

// The named assets of the content (assets.json), looked up by name when scene data is read.
class AssetDatabase {
 public:
  void AddClip(AudioClip clip);
  void AddSprite(Sprite sprite);
  void AddCurve(AnimationCurve curve);
  ClipRef Clip(const std::string& name) const;
  SpriteRef FindSprite(const std::string& name) const;
  CurveRef Curve(const std::string& name) const;
  const std::map<std::string, ClipRef>& Clips() const { return clips_; }

 private:
  std::map<std::string, ClipRef> clips_;
  std::map<std::string, SpriteRef> sprites_;
  std::map<std::string, CurveRef> curves_;
};

}  // namespace kestrel
