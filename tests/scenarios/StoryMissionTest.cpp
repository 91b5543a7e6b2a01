// Story missions on the game's real content: the selection holder chooses a level, the
// gameplay scene of environment 1 opens, and a player fights through the level (and on level 10
// walks to its end spot) or stands still until the enemies kill it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/MMStatsHolder.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/Button.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/TouchInput.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/LookController.h"

namespace kestrel {
namespace {

constexpr float kMaxTurnPerFrame = 12;  // degrees: a quick flick of the look pad
constexpr float kOnTarget = 1.5f;        // degrees off the aim at which the player fires

// Degrees as -180..180.
float Wrapped(float degrees) { return std::fmod(degrees + 540.f, 360.f) - 180.f; }
float YawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
float PitchOf(const glm::vec3& v) { return -glm::degrees(std::asin(glm::clamp(v.y, -1.f, 1.f))); }

class StoryMission : public ::testing::Test {
 protected:
  // Level `levelID` of environment 1, with the weapon a new player starts with.
  void Open(int levelID) {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    PlayerPrefs::SetInt("EquipedWeaponID", 17);
    MMStatsHolder* holder = engine.CreateObject("MMStatsHolder").AddComponent<MMStatsHolder>();
    holder->envSceneName = {"GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"};
    holder->selectedEnvID = 0;
    holder->selectedLevelID = levelID;
    ASSERT_TRUE(engine.LoadScene(holder->envSceneName[0]));
    engine.Step();
    ASSERT_EQ(engine.activeScene().name(), "GamePlay_Env_1");
    manager = GameManagerScript::Instance;
    ASSERT_NE(manager, nullptr);
    engine.Step();
  }

  void Tap(const std::string& path) {
    GameObject* object = engine.Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->GetComponent<Button>()->Press()) << path;
  }

  std::string Counter() { return engine.Find("Canvas/HUD/EnemiesCounter")->GetComponent<Text>()->text(); }

  // Where the player aims on the nearest enemy still alive: a soldier's head, the dog's body.
  std::optional<glm::vec3> NearestTarget(const glm::vec3& from) {
    std::optional<glm::vec3> best;
    auto consider = [&](const glm::vec3& point) {
      if (!best || glm::distance(from, point) < glm::distance(from, *best)) best = point;
    };
    for (AiHealth* soldier : FindObjectsOfType<AiHealth>())
      if (!soldier->dead()) consider(soldier->transform().position() + glm::vec3(0, 1.72f, 0));
    for (CreatureDamage* dog : FindObjectsOfType<CreatureDamage>())
      if (!dog->iskillonce) consider(dog->transform().position() + glm::vec3(0, 0.45f, 0));
    return best;
  }

  // Turns the view towards `point` with the look pad, as a player's thumb would, and holds
  // the trigger while the aim is on it.
  void AimAndShoot(const glm::vec3& point) {
    GameObject* camera = engine.FindWithTag("MainCamera");
    GameObject* player = engine.FindWithTag("Player");
    if (!camera || !player) return;
    const glm::vec3 want = glm::normalize(point - camera->transform().position());
    const glm::vec3 have = camera->transform().forward();
    const float yaw = Wrapped(YawOf(want) - YawOf(have));
    const float pitch = PitchOf(want) - PitchOf(have);
    const float turn = player->GetComponent<BodyTurnController>()->normalSensitivity;
    const float look = camera->GetComponent<LookController>()->sensitivity;
    TouchInput::SetAxis("Mouse X", glm::clamp(yaw, -kMaxTurnPerFrame, kMaxTurnPerFrame) / turn);
    TouchInput::SetAxis("Mouse Y", -glm::clamp(pitch, -kMaxTurnPerFrame, kMaxTurnPerFrame) / look);
    if (std::abs(yaw) < kOnTarget && std::abs(pitch) < kOnTarget)
      TouchInput::PressButton("Fire1");
    else
      TouchInput::ReleaseButton("Fire1");
  }

  // Shoots the nearest enemy until the counter shows every kill of the level, the player dies or
  // two minutes pass; the counter text of a cleared level.
  std::string FightUntilCleared(int total) {
    const std::string cleared = std::to_string(total) + "/" + std::to_string(total);
    const double end = engine.clock().time + 120;
    while (engine.clock().time < end && Counter() != cleared && engine.FindWithTag("Player")) {
      GameObject* camera = engine.FindWithTag("MainCamera");
      std::optional<glm::vec3> target = camera ? NearestTarget(camera->transform().position()) : std::nullopt;
      if (target)
        AimAndShoot(*target);
      else
        HoldStill();
      engine.Step();
    }
    return cleared;
  }

  // Walks the player to `point` (turning with the look pad, pushing the stick forward); false
  // if it does not get there within `seconds` or is taken away on the way.
  bool WalkTo(const glm::vec3& point, double seconds) {
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end) {
      GameObject* player = engine.FindWithTag("Player");
      if (!player) return false;
      const glm::vec3 to = point - player->transform().position();
      if (glm::length(glm::vec2(to.x, to.z)) < 1) return true;
      const float yaw = Wrapped(YawOf(to) - YawOf(player->transform().forward()));
      const float turn = player->GetComponent<BodyTurnController>()->normalSensitivity;
      TouchInput::SetAxis("Mouse X", glm::clamp(yaw, -kMaxTurnPerFrame, kMaxTurnPerFrame) / turn);
      TouchInput::SetAxis("Vertical", std::abs(yaw) < 20 ? 1.f : 0.f);
      engine.Step();
    }
    return false;
  }

  void HoldStill() {
    TouchInput::SetAxis("Vertical", 0);
    TouchInput::SetAxis("Mouse X", 0);
    TouchInput::SetAxis("Mouse Y", 0);
    TouchInput::ReleaseButton("Fire1");
  }

  Engine engine;
  GameManagerScript* manager = nullptr;
};

TEST_F(StoryMission, BriefedPlayerShootsEveryEnemyOfLevel3) {
  ASSERT_NO_FATAL_FAILURE(Open(2));
  EXPECT_TRUE(engine.Find("Canvas/DialoguePanel")) << "level 3 opens on the briefing";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(engine.Find("GameDataSpawner")) << "the gameplay content is already up";
  EXPECT_EQ(engine.Find("Canvas/HUD/LevelCounter")->GetComponent<Text>()->text(), "Level : 3");
  const int total = LevelPlacemenetManager::Instance->EnemiesInLevel.at(2);
  ASSERT_GE(total, 5);
  EXPECT_EQ(Counter(), "0/" + std::to_string(total));

  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/DialoguePanel/StartButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  const int killsBefore = PlayerPrefs::GetInt("PlayerKills");
  const std::string cleared = FightUntilCleared(total);
  ASSERT_TRUE(engine.FindWithTag("Player")) << "the player died at " << Counter();
  EXPECT_EQ(Counter(), cleared);
  EXPECT_EQ(manager->totalKilledEnemies, total);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), killsBefore + total);
  EXPECT_TRUE(engine.Find("Canvas/WeaponPickHolder/WeaponPickUp")) << "a dropped weapon to pick up";
  EXPECT_TRUE(engine.Find("Env1_Layouts/Level_3/ExtractionFlare")) << "revealed once every enemy is dead";
  EXPECT_TRUE(engine.log().Contains("PLayerEndDanceHandlerScript")) << "the celebration was asked for";
}

// Level 10 is no base-clearing level: once its air drops are down the end spot appears, and
// walking into it hands over to the police chief, whose talk asks for the mission-complete
// screen.
TEST_F(StoryMission, Level10EndsWhenThePlayerReachesTheSpotRevealedAfterTheLastKill) {
  ASSERT_NO_FATAL_FAILURE(Open(9));
  EXPECT_TRUE(engine.Find("Canvas/Cutscenes/Cutscene_AirDrop"));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/CutsceneCanvas/SkipButton"));
  engine.RunFor(1.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/DialoguePanel/StartButton"));
  const int total = LevelPlacemenetManager::Instance->EnemiesInLevel.at(9);
  engine.RunFor(2);
  EXPECT_EQ(engine.Find("Canvas/Radio/RadioText")->GetComponent<Text>()->text(),
            "Destroy " + std::to_string(total) + " Air Drops");
  const std::string cleared = FightUntilCleared(total);
  ASSERT_EQ(Counter(), cleared);
  engine.Step();
  ASSERT_TRUE(engine.Find("Env1_Layouts/Level_10/EndSpot")) << "revealed once every enemy is dead";
  EXPECT_FALSE(engine.log().Contains("victory celebration"));

  Ref<GameObject> player = engine.FindWithTag("Player");
  EXPECT_TRUE(WalkTo({6, 0, 0}, 20)) << "round the cover";
  WalkTo({0, 0, 20}, 20);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->activeSelf()) << "control is taken away at the spot";
  EXPECT_TRUE(engine.Find("Env1_Layouts/Level_10/EndSpot/ChiefTalk"));
  engine.RunFor(4.2);
  EXPECT_TRUE(engine.log().Contains("mission-complete screen")) << "the end of the talk asks for the screen";
}

TEST_F(StoryMission, PlayerWhoStandsStillIsKilled) {
  ASSERT_NO_FATAL_FAILURE(Open(5));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/DialoguePanel/StartButton"));
  const double end = engine.clock().time + 90;
  while (engine.clock().time < end && engine.FindWithTag("Player")) {
    HoldStill();
    engine.Step();
  }
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr) << "still alive after 90 s";
  EXPECT_NE(engine.FindWithTag("DeadPlayer"), nullptr);
  EXPECT_EQ(manager->totalKilledEnemies, 0);
}

}  // namespace
}  // namespace kestrel
