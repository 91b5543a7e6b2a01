#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menu/MMActionManagerScript.h"
#include "menu/MMHandler.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "menu/MenuScene.h"
#include "platform/AudioOutput.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Time.h"

namespace kestrel {
namespace {

constexpr int kEnemies = 8;

std::string EnemyPath(int i) { return "Cinematic/Enemies/Enemy_" + std::to_string(i + 1); }

class MenuCinematicTest : public testing::MenuScene {
 protected:
  struct Watch {
    std::vector<int> deaths = std::vector<int>(kEnemies, 0);
    std::vector<std::string> order;  // the enemies as they die
    int resets = 0;                  // the loop counter going back to 0 after its eighth kill
    double longestStand = 0;
    std::vector<std::string> weaponsAtStops;  // the weapon model shown as each fight starts
  };

  // Runs the menu, seeing each enemy's deactivation and the loop's resets.
  Watch RunFor(double seconds) {
    Watch w;
    std::vector<bool> alive(kEnemies, true);
    int lastCount = manager().rotatePointID;
    double standingSince = -1;
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
      engine.Step();
      for (int i = 0; i < kEnemies; ++i) {
        const bool now = Object(EnemyPath(i)).activeSelf();
        if (alive[i] && !now) {
          ++w.deaths[i];
          w.order.push_back(EnemyPath(i));
        }
        alive[i] = now;
      }
      if (manager().rotatePointID == 0 && lastCount == kEnemies) ++w.resets;
      lastCount = manager().rotatePointID;
      const bool standing = Get<NavMeshAgent>("Cinematic/Character").isStopped;
      if (standing && standingSince < 0) {
        standingSince = Time::time();
        w.weaponsAtStops.push_back(ShownWeapon());
      }
      if (!standing && standingSince >= 0) {
        w.longestStand = std::max(w.longestStand, Time::time() - standingSince);
        standingSince = -1;
      }
    }
    return w;
  }

  std::string ShownWeapon() const {
    std::string shown;
    for (const char* weapon : {"PDR", "SMG", "Carbine"})
      if (Object(std::string("Cinematic/Character/WeaponView/") + weapon).activeSelf()) shown += weapon;
    return shown;
  }

  MMActionManagerScript& manager() const { return Get<MMActionManagerScript>("Cinematic"); }
};

// Two full loops of the shoot-out: every enemy dies once a loop, in route order, and after the
// eighth everything comes back and the count starts again at the first look-at point.
TEST_F(MenuCinematicTest, TwoLoopsKillEveryEnemyOnceALoopAndResetAfterTheEighth) {
  engine.prefs().SetInt("MMT", 1);
  OpenMenu();
  Watch w = RunFor(2 * 45.0);  // a loop takes about 40 s
  EXPECT_EQ(w.resets, 2);
  for (int i = 0; i < kEnemies; ++i) EXPECT_GE(w.deaths[i], 2) << EnemyPath(i);
  ASSERT_GE(w.order.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(w.order[std::size_t(i)], EnemyPath(i % kEnemies)) << "death " << i;
  EXPECT_LT(w.longestStand, 1.6) << "the character stands only while an enemy fights";
  // The weapon changes by stage: the change stops hide the weapon, whose hide clip hands over.
  const std::vector<std::string> loop = {"PDR", "PDR", "PDR", "SMG", "SMG", "SMG", "Carbine", "Carbine"};
  ASSERT_GE(w.weaponsAtStops.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(w.weaponsAtStops[i], loop[i % 8]) << "fight " << i;
}

TEST_F(MenuCinematicTest, ItIsHeardOnlyWithTheHomeScreen) {
  engine.prefs().SetInt("MMT", 1);
  OpenMenu();
  Tap("Canvas/Home/PlayButton");
  ASSERT_TRUE(Get<MMPlayerWeaponHandler>("Cinematic/Character/WeaponView").isMuteSFX);
  AudioOutput::Current().Clear();
  Watch w = RunFor(45);
  EXPECT_GE(w.order.size(), 4u);
  for (const AudioPlay& play : AudioOutput::Current().plays())
    for (const char* cinematic : {"store_weapon_fire", "die_", "headshot", "_ready_"})
      EXPECT_EQ(play.clip.find(cinematic), std::string::npos) << play.clip;

  menu().BtnHomeClick();
  ASSERT_TRUE(Shown("Canvas/Home"));
  EXPECT_FALSE(Get<MMPlayerWeaponHandler>("Cinematic/Character/WeaponView").isMuteSFX);
  AudioOutput::Current().Clear();
  RunFor(45);
  std::set<std::string> heard;
  for (const AudioPlay& play : AudioOutput::Current().plays()) heard.insert(play.clip);
  for (const char* clip : {"store_weapon_fire_0", "store_weapon_fire_3", "store_weapon_fire_5", "store_weapon_fire_7",
                           "smg_ready_1", "headshot"})
    EXPECT_TRUE(heard.count(clip)) << clip;
}

}  // namespace
}  // namespace kestrel
