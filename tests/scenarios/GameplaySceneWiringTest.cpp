// What the mission's behaviours point at in each story gameplay scene. The game skips a step
// whose scene field is empty without a word, so a field the scene generator left out would
// only show as something missing on screen; environments 2 and 4 are not played through by
// the other scenarios.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameplayStatistic.h"
#include "extras/PLayerEndDanceHandlerScript.h"
#include "extras/PlayerDanceManagerScript.h"
#include "extras/VictorySoloTagHandlerScript.h"
#include "interface/UIManagerScript.h"
#include "mission/GameManagerScript.h"
#include "mission/MissionCompleteHandlerScript.h"
#include "mission/MissionFailedHandlerScript.h"
#include "mission/TimeCalculatorScript.h"
#include "platform/Animator.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/kits/LookController.h"
#include "player/playercontroller.h"

namespace kestrel {
namespace {

// Opens the scene named by the parameter and holds its UI manager, mission manager and player rig.
// The tests start from these three and follow the fields of the scene's behaviours, comparing
// object identity rather than names or paths.
class GameplaySceneWiring : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The preferences are filled before the scene opens, so it starts with the values of a first
    // run and not with an empty store.
    for (const PrefEntry& entry : GameplayStatistic::FirstRunValues()) engine.prefs().Set(entry.key, entry.value);
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    ASSERT_TRUE(engine.OpenScene(GetParam()));
    engine.Step();
    // The managers are reached through statics, so they are read only once the scene is open and
    // has run a frame.
    ui = UIManagerScript::Insatnce;
    manager = GameManagerScript::Instance;
    rig = engine.FindWithTag("Player");
    // The tests use all three pointers unchecked; a failure here stops the test before its body.
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(rig, nullptr);
  }

  // True only for an object whose topmost parent is the UI manager's own object. An empty field
  // fails, and so does a label of the right name in another canvas.
  bool InUi(GameObject* o) const { return o && &o->root() == &ui->gameObject(); }
  // The null check comes first because gameObject() is called on the component.
  bool InUi(const Component* c) const { return c && InUi(&c->gameObject()); }
  // at() throws when the scene lists too few screens, which fails the test instead of reading past
  // the list. Index 1 is the mission-complete screen and 2 the mission-failed one.
  GameObject& Screen(int index) const { return *ui->Screens.at(std::size_t(index)); }
  // Counts exact, case-sensitive matches; the comparison adds 1 or 0 for each object visited.
  int CountNamed(const std::string& name) {
    int count = 0;
    engine.ForEachObject([&](GameObject& o) { count += o.name == name; });
    return count;
  }

  // Owns the scene, so the raw pointers below are good only while this engine lives and keeps the
  // scene open.
  Engine engine;
  UIManagerScript* ui = nullptr;
  GameManagerScript* manager = nullptr;
  GameObject* rig = nullptr;
};

TEST_P(GameplaySceneWiring, TheMissionManagersHudIsTheGameplayUIsAndTheOnlyOne) {
  for (const Ref<Text>* label : {&manager->enemiesCounter, &manager->levelsCounters, &manager->roggercallingtext})
    EXPECT_TRUE(InUi(label->get()));
  EXPECT_TRUE(InUi(manager->headshot.get()));
  EXPECT_TRUE(InUi(manager->roggercalling.get()));
  EXPECT_EQ(manager->player.get(), rig);
  EXPECT_NE(manager->playerRotator.get(), nullptr);
  // A second object of the same name could stay on screen without the manager updating it, so
  // exactly one is asked for.
  for (const char* single : {"EnemiesCounter", "LevelCounter", "HeadshotIcon", "RadioCall", "KillFeed"})
    EXPECT_EQ(CountNamed(single), 1) << single;
  // Either spelling will do, but one of each adds up to 2 and fails.
  EXPECT_EQ(CountNamed("CrossHair") + CountNamed("Crosshair"), 1);
  EXPECT_EQ(rig->GetComponent<playercontroller>()->crossHair.get(), ui->crossHair->GetComponent<Animator>())
      << "the player's walk drives the UI's crosshair";
}

TEST_P(GameplaySceneWiring, TheResultScreensReadTheirLabelsAndTheMissionTimer) {
  const MissionCompleteHandlerScript* complete = Screen(1).GetComponent<MissionCompleteHandlerScript>();
  ASSERT_NE(complete, nullptr);
  for (const Ref<Text>* label :
       {&complete->headshotTM, &complete->totalKillTM, &complete->achievedCoinsTM, &complete->TimeTag,
        &complete->rewardeditemText})
    EXPECT_TRUE(InUi(label->get()));
  for (const Ref<GameObject>* object :
       {&complete->btnNext, &complete->handTutorial, &complete->RewardedScreen, &complete->nativeAds,
        &complete->doubleCash})
    EXPECT_TRUE(InUi(object->get()));
  EXPECT_TRUE(InUi(complete->iconImage.get()));
  // The two lists belong together entry by entry, so their lengths have to agree.
  EXPECT_EQ(complete->rewardedLevelCount.size(), complete->rewardType.size());

  const MissionFailedHandlerScript* failed = Screen(2).GetComponent<MissionFailedHandlerScript>();
  ASSERT_NE(failed, nullptr);
  for (const Ref<Text>* label : {&failed->headshotTM, &failed->totalKillTM, &failed->achievedCoinsTM, &failed->timerTag})
    EXPECT_TRUE(InUi(label->get()));

  const TimeCalculatorScript* timer = engine.FindObjectOfType<TimeCalculatorScript>();
  ASSERT_NE(timer, nullptr) << "the screens find the mission timer among the active objects";
  // InUi is not asked here, as the mission timer's label stands under Canvas and not under
  // GameplayUI; see kTimer in GameplayPaths.h.
  EXPECT_NE(timer->timerText.get(), nullptr);
}

TEST_P(GameplaySceneWiring, TheCelebrationHidesTheRigTakesItsLookAndOpensTheCompleteScreen) {
  const PLayerEndDanceHandlerScript* end = engine.FindObjectOfType<PLayerEndDanceHandlerScript>();
  ASSERT_NE(end, nullptr);
  // The size is asserted before the index is used, and also shows that the rig is the only object
  // the celebration hides.
  ASSERT_EQ(end->objToDisable.size(), 1u);
  EXPECT_EQ(end->objToDisable[0].get(), rig);
  GameObject* dancer = end->player;
  ASSERT_NE(dancer, nullptr);
  // The dancer has to start inactive, or it would be in the scene from the start of the mission.
  EXPECT_FALSE(dancer->activeSelf());
  // The dance takes its look from the controller on the rig itself, so the field must hold that
  // very component.
  EXPECT_EQ(dancer->GetComponent<PlayerDanceManagerScript>()->playerCamScript.get(),
            rig->GetComponentInChildren<LookController>());
  const std::vector<VictorySoloTagHandlerScript*> tags =
      end->gameObject().GetComponentsInChildren<VictorySoloTagHandlerScript>(true);
  ASSERT_EQ(tags.size(), 1u);
  // Ties the celebration to the same screen object whose labels the result-screen test checks.
  EXPECT_EQ(tags[0]->missionCompleteScreen.get(), &Screen(1));
}

// Each of the three tests runs once per scene, twelve runs in all, each with a new engine.
INSTANTIATE_TEST_SUITE_P(Story, GameplaySceneWiring,
                         ::testing::Values("GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"));

}  // namespace
}  // namespace kestrel
