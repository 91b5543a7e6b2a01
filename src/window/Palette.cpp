#include "window/Palette.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/Assets.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/HitTarget.h"

namespace kestrel::Palette {

namespace {

// Level geometry lower than this is cover; higher is a wall. A box whose top is this close to
// the floor is ground.
constexpr float kWallHeight = 2.5f;
constexpr float kGroundTop = 0.1f;

bool IsDestructible(const GameObject& o) {
  return o.CompareTag("Barrel") || o.CompareTag("Carton") || o.CompareTag("car");
}

// The enemy's object: the body that a hit zone belongs to.
const GameObject& BodyOf(const GameObject& object) {
  const GameObject* body = &object;
  while (body->parent() && body->CompareTag("Headshot")) body = body->parent();
  return *body;
}

const MaterialColour* MaterialOf(const GameObject& o) {
  for (const MaterialColour& material : kMaterials)
    if (o.CompareTag(material.tag)) return &material;
  return nullptr;
}

Color Shade(Color color, float shade) { return {color.r * shade, color.g * shade, color.b * shade, color.a}; }

// Ground, wall or cover, by the shape's height and the object's material.
Color LevelGeometryColour(const GameObject& object, const ColliderGeometry& shape) {
  const Bounds bounds = shape.bounds();
  const bool ground = bounds.max().y <= kGroundTop;
  const bool wall = !ground && bounds.size().y >= kWallHeight;
  const MaterialColour* material = MaterialOf(object);
  if (!material) return ground ? kGround : wall ? kWall : kCover;
  return Shade(material->color, ground ? kGroundShade : wall ? 1.f : kCoverShade);
}

}  // namespace

Color EnemyColourOf(std::string_view name) {
  for (const EnemyColour& type : kEnemyTypes) {
    const std::string_view templateName = type.templateName;
    if (name.substr(0, templateName.size()) == templateName) return type.color;
  }
  return kEnemy;
}

Color SpriteColour(const Sprite* sprite) {
  if (!sprite) return Color::White();
  // A light colour, so that dark text stays readable on it: the name picks the hue.
  const std::size_t hash = std::hash<std::string>{}(sprite->name);
  const float hue = static_cast<float>(hash % 360) / 60.f;
  const float x = 1.f - std::abs(std::fmod(hue, 2.f) - 1.f);
  const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  const float* c = rgb[static_cast<int>(hue) % 6];
  constexpr float kLow = 0.55f, kSpan = 0.35f;
  return {kLow + kSpan * c[0], kLow + kSpan * c[1], kLow + kSpan * c[2], 1.f};
}

Color ColourOf(GameObject& object, const ColliderGeometry& shape) {
  const HitTarget target = HitTarget::Of(object);
  if (target.health || target.creature) {
    const std::optional<int> team = target.team();
    if (team && *team == 0) return kTeammate;
    const GameObject& body = target.health ? target.health->gameObject() : BodyOf(object);
    return EnemyColourOf(body.name);
  }
  if (IsDestructible(object)) return kDestructible;
  return LevelGeometryColour(object, shape);
}

}  // namespace kestrel::Palette
