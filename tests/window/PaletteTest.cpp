/*
 * Builds the first level of environments 1 to 4 and collects the palette's colours for its ground,
 * its north wall and a low box. Colours go into sets as exact float triples, so a set's size
 * counts the distinct ones: 3 within an environment, 12 over all four.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Collider.h"
#include "platform/ContentError.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "window/Palette.h"

namespace kestrel {
namespace {

using Rgb = std::tuple<float, float, float>;

// Alpha is dropped, so colours that differ only in alpha count as one.
Rgb RgbOf(Color c) { return {c.r, c.g, c.b}; }

// The colours of the first level's ground and north wall, and of a low box of the ground's
// material, in the given environment.
std::set<Rgb> GroundWallAndCoverOf(ContentLibrary& library, int env) {
  std::set<Rgb> colours;
  std::vector<ContentError> errors;
  const std::unique_ptr<GameObject> level =
      library.BuildInstance("levels/GamePlay_Env_" + std::to_string(env) + "/01", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().Line());
  const Transform* layout = level ? level->transform().Find("Layout") : nullptr;
  const Transform* ground = layout ? layout->Find("Ground") : nullptr;
  const Transform* wall = nullptr;
  if (layout)
    for (const auto& part : layout->gameObject().children())
      if (!wall && part->name.starts_with("WallNorth")) wall = &part->transform();
  EXPECT_TRUE(ground && wall) << "the level's ground or north wall is missing";
  // EXPECT_TRUE records a failure but carries on, so this return keeps null pointers from being
  // dereferenced below. The empty set then fails the caller's size check as well.
  if (!ground || !wall) return colours;
  for (const Transform* part : {ground, wall}) {
    GameObject& object = part->gameObject();
    colours.insert(RgbOf(Palette::ColourOf(object, object.GetComponent<Collider>()->geometry())));
  }
  ColliderGeometry cover;
  // Spans y from 0 to 1.2. Passing the ground's own object with this geometry leaves shape as the
  // only difference from the ground.
  cover.center = {0.f, 0.6f, 0.f};
  cover.halfExtents = {0.5f, 0.6f, 0.5f};
  colours.insert(RgbOf(Palette::ColourOf(ground->gameObject(), cover)));
  return colours;
}

TEST(PaletteTest, EachEnvironmentBuildsInItsOwnColoursAndGroundWallsAndCoverDiffer) {
  Engine engine;
  ContentLibrary library(ContentLibrary::DefaultContentDir(), engine.assets());
  library.Open();
  std::set<Rgb> all;
  for (int env = 1; env <= 4; ++env) {
    SCOPED_TRACE("environment " + std::to_string(env));
    const std::set<Rgb> colours = GroundWallAndCoverOf(library, env);
    EXPECT_EQ(colours.size(), 3u) << "ground, walls and cover look alike";
    all.insert(colours.begin(), colours.end());
  }
  EXPECT_EQ(all.size(), 12u) << "two environments share a colour";
}

}  // namespace
}  // namespace kestrel
