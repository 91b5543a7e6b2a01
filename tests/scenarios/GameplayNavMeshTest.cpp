// Each gameplay scene loads the mesh baked for the level it opens (or, in a team match, for its
// arena) while it loads, and keeps it when the mission restarts: no mesh is built in play.
#include <gtest/gtest.h>

#include <string>

#include "core/GameMode.h"
#include "core/MMStatsHolder.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/NavigationWorld.h"
#include "platform/PlayerPrefs.h"

namespace kestrel {
namespace {

struct Case {
  int env;
  int levelID;
  GameMode mode;
};

TEST(GameplayNavMesh, EachSceneLoadsItsBakedMeshAndARestartKeepsIt) {
  Engine engine;
  ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
  MMStatsHolder* holder = engine.CreateObject("MMStatsHolder").AddComponent<MMStatsHolder>();
  NavigationWorld& nav = engine.Module<NavigationWorld>();
  for (const Case& c : {Case{0, 0, GameMode::Story}, Case{0, 47, GameMode::Story}, Case{1, 11, GameMode::Story},
                        Case{2, 23, GameMode::Story}, Case{3, 35, GameMode::Story},
                        Case{0, 0, GameMode::TeamDeathmatch}, Case{3, 0, GameMode::TeamDeathmatch}}) {
    const std::string scene = "GamePlay_Env_" + std::to_string(c.env + 1);
    SCOPED_TRACE(scene + " level " + std::to_string(c.levelID + 1) + " mode " + std::to_string(int(c.mode)));
    holder->selectedEnvID = c.env;
    holder->selectedLevelID = c.levelID;
    holder->selectedMode = c.mode;
    ASSERT_TRUE(engine.OpenScene(scene));
    EXPECT_EQ(nav.source(), NavigationWorld::MeshSource::Baked);
    ASSERT_TRUE(engine.OpenScene(scene));
    EXPECT_EQ(nav.source(), NavigationWorld::MeshSource::Kept);
  }
  EXPECT_EQ(nav.buildCount(), 0);
}

}  // namespace
}  // namespace kestrel
