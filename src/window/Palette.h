#pragma once
#include <string_view>

#include "platform/Color.h"

namespace kestrel {

class Collider;
class GameObject;
struct ColliderGeometry;
struct Sprite;

// The colours the world is drawn in, by what a shape is: the ground, walls and cover of a level
// (told apart by their shape, in the colour of the material they are tagged with), destructibles,
// enemies by type, the player's team in team play.
namespace Palette {

inline constexpr Color kSkyTop{0.32f, 0.52f, 0.82f, 1.f};
inline constexpr Color kSkyHorizon{0.78f, 0.85f, 0.92f, 1.f};
inline constexpr Color kGround{0.42f, 0.47f, 0.36f, 1.f};
inline constexpr Color kWall{0.72f, 0.66f, 0.55f, 1.f};
inline constexpr Color kCover{0.52f, 0.40f, 0.28f, 1.f};
inline constexpr Color kDestructible{0.85f, 0.55f, 0.15f, 1.f};
inline constexpr Color kTeammate{0.20f, 0.45f, 0.95f, 1.f};
inline constexpr Color kEnemy{0.80f, 0.12f, 0.10f, 1.f};
inline constexpr Color kMuzzleFlash{1.f, 0.88f, 0.45f, 1.f};
inline constexpr Color kBlast{1.f, 0.50f, 0.12f, 1.f};

// The materials level geometry is tagged with, each environment building in its own. Ground,
// walls and cover of a material are shades of its colour; untagged geometry keeps the colours
// above.
struct MaterialColour {
  const char* tag;
  Color color;
};
inline constexpr MaterialColour kMaterials[] = {
    {"Concrete", {0.62f, 0.62f, 0.60f, 1.f}},
    {"Sandstone", {0.82f, 0.68f, 0.46f, 1.f}},
    {"Ice", {0.70f, 0.86f, 0.96f, 1.f}},
    {"Steel", {0.44f, 0.52f, 0.62f, 1.f}},
};
inline constexpr float kGroundShade = 0.72f;
inline constexpr float kCoverShade = 0.84f;

// The enemy types, by the name of the template they are made from.
struct EnemyColour {
  const char* templateName;
  Color color;
};
inline constexpr EnemyColour kEnemyTypes[] = {
    {"Enemy_Pistol", {0.80f, 0.12f, 0.10f, 1.f}},  {"Enemy_Shotgun", {0.85f, 0.35f, 0.05f, 1.f}},
    {"Enemy_Assault", {0.65f, 0.05f, 0.35f, 1.f}}, {"Enemy_Boss", {0.35f, 0.02f, 0.02f, 1.f}},
    {"Enemy_Rifle", {0.90f, 0.20f, 0.45f, 1.f}},   {"Enemy_Dog", {0.55f, 0.30f, 0.15f, 1.f}},
    {"Enemy_Carton", {0.75f, 0.60f, 0.35f, 1.f}},
};

// The colour of an enemy made from that template (its name, with or without the clone mark);
// the general enemy colour for any other name.
Color EnemyColourOf(std::string_view objectName);
// The colour a picture is drawn in: one of its own, taken from its name; white for none.
Color SpriteColour(const Sprite* sprite);
// The colour of a solid shape of the world.
Color ColourOf(GameObject& object, const ColliderGeometry& shape);

}  // namespace Palette

}  // namespace kestrel
