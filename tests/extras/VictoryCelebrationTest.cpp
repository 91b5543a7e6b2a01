#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/MMStatsHolder.h"
#include "extras/DancePlayerHandler.h"
#include "extras/PLayerEndDanceHandlerScript.h"
#include "extras/PlayerDanceManagerScript.h"
#include "extras/VictorySoloTagHandlerScript.h"
#include "core/SoundHandlerScript.h"
#include "interface/UIManagerScript.h"
#include "platform/Animator.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/kits/LookController.h"
#include "player/CameraSmoothTransitionScript.h"

namespace kestrel {
namespace {

// The celebration template of the game's content in a mission scene: the selection holder, the
// sound manager with its music source, the UI manager with the rest of the HUD, the
// first-person rig with its look, and the mission-complete screen.
class VictoryCelebration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    for (const char* clip : {"tune0", "tune1", "tune2", "tune3", "tune4", "slam"}) engine.assets().AddClip({clip, 30});
    holder = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
    GameObject& soundObject = engine.CreateObject("SoundManager");
    sound = soundObject.AddComponent<SoundHandlerScript>();
    sound->bgSource = engine.CreateObject("Music").AddComponent<AudioSource>();
    sound->otherSource = engine.CreateObject("Effects").AddComponent<AudioSource>();
    sound->tdmSlam = engine.assets().Clip("slam");
    hud = &engine.CreateObject("HUD");
    engine.CreateObject("UI").AddComponent<UIManagerScript>()->otherUI = {hud};
    rig = &engine.CreateObject("FPSRig");
    look = rig->AddComponent<LookController>();
    completeScreen = &engine.CreateObject("MissionCompleteScreen");
    completeScreen->SetActive(false);
  }

  // Places the template as the scene generator does, with the fields that point outside it.
  void Place(int env) {
    holder->selectedEnvID = env;
    GameObject* celebration = engine.Instantiate(*engine.Template("VictoryCelebration"));
    ASSERT_NE(celebration, nullptr);
    celebration->SetActive(false);
    end = celebration->GetComponent<PLayerEndDanceHandlerScript>();
    end->objToDisable = {rig};
    GameObject& dancerObject = *end->player;
    dancer = dancerObject.GetComponent<DancePlayerHandler>();
    dancer->danceSFX.clear();
    for (const char* clip : {"tune0", "tune1", "tune2", "tune3", "tune4"})
      dancer->danceSFX.push_back(engine.assets().Clip(clip));
    dancerObject.GetComponent<PlayerDanceManagerScript>()->playerCamScript = look;
    tag = dancer->victoryTagHolder->GetComponent<VictorySoloTagHandlerScript>();
    tag->missionCompleteScreen = completeScreen;
    celebration->SetActive(true);
  }

  AudioSource& music() { return *sound->bgSource; }
  bool Slammed() {
    const auto& plays = engine.Module<AudioOutput>().plays();
    return std::any_of(plays.begin(), plays.end(), [](const AudioPlay& p) { return p.clip == "slam"; });
  }

  Engine engine;
  MMStatsHolder* holder = nullptr;
  SoundHandlerScript* sound = nullptr;
  GameObject* hud = nullptr;
  GameObject* rig = nullptr;
  LookController* look = nullptr;
  GameObject* completeScreen = nullptr;
  PLayerEndDanceHandlerScript* end = nullptr;
  DancePlayerHandler* dancer = nullptr;
  VictorySoloTagHandlerScript* tag = nullptr;
};

class SpotChoice : public VictoryCelebration, public ::testing::WithParamInterface<int> {};

TEST_P(SpotChoice, TheCharacterIsPlacedAtASpotOfTheEnvironmentOrAtTheSceneDataSpot) {
  const int env = GetParam();
  ASSERT_NO_FATAL_FAILURE(Place(env));
  const std::vector<std::vector<Ref<Transform>>*> lists = {&end->env_1, &end->env_2, &end->env_3, &end->env_4};
  const Transform* spot = end->reposPlayer;
  ASSERT_NE(spot, nullptr);
  if (env < 4) {
    const auto& spots = *lists[std::size_t(env)];
    EXPECT_NE(std::find(spots.begin(), spots.end(), end->reposPlayer), spots.end());
  } else {
    EXPECT_EQ(spot->gameObject().name, "DefaultSpot");
  }
  end->ReposPlayer();
  engine.RunFor(2.1);
  EXPECT_TRUE(end->player->activeSelf());
  EXPECT_EQ(end->player->transform().position(), spot->position());
}

INSTANTIATE_TEST_SUITE_P(Environments, SpotChoice, ::testing::Values(0, 1, 2, 3, 4));

// From the last kill: placed after 2 s, the dance, the rifle back in the hands, the tag, its
// slam and the mission-complete screen, in that order, with the tune silent before the screen
// opens.
TEST_F(VictoryCelebration, TheTimedCallsOfTheContentRunInOrder) {
  ASSERT_NO_FATAL_FAILURE(Place(1));
  GameObject& dancerObject = dancer->gameObject();
  Animator& animator = *dancerObject.GetComponent<Animator>();
  end->ReposPlayer();
  std::map<std::string, double> at;
  auto mark = [&](const std::string& step, bool happened) {
    if (happened && !at.count(step)) at[step] = engine.clock().time;
  };
  float loudest = 0;
  while (engine.clock().time < 20 && !completeScreen->activeSelf()) {
    engine.Step();
    mark("placed", dancerObject.activeSelf());
    mark("dance", dancer->backDemoweapon->activeSelf());
    mark("rifle back", at.count("dance") && dancer->handweapon->activeSelf());
    mark("tag", dancer->victoryTagHolder->activeSelf());
    mark("slam", Slammed());
    loudest = std::max(loudest, music().volume());
  }
  mark("screen", completeScreen->activeSelf());
  ASSERT_EQ(at.size(), 6u);
  EXPECT_NEAR(at["placed"], 2, 0.05);
  EXPECT_LT(at["placed"], at["dance"]);
  EXPECT_LT(at["dance"], at["rifle back"]);
  EXPECT_LT(at["rifle back"], at["tag"]);
  EXPECT_LT(at["tag"], at["slam"]);
  EXPECT_LT(at["slam"], at["screen"]);
  EXPECT_EQ(loudest, 1);
  EXPECT_EQ(music().volume(), 0) << "the tune has faded out before the screen opens";
  EXPECT_FALSE(animator.enabled());
  EXPECT_EQ(animator.GetInteger("DanceID"), dancer->rnd);
  EXPECT_EQ(music().clip->name, "tune" + std::to_string(dancer->rnd));
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(look->enabled());
  auto* camera = dancerObject.GetComponentInChildren<CameraSmoothTransitionScript>();
  ASSERT_NE(camera, nullptr);
  const auto& views = dancerObject.GetComponent<PlayerDanceManagerScript>()->viewHolder;
  EXPECT_NE(std::find(views.begin(), views.end(), camera->selectedViewHolder), views.end());
}

struct FadeCase {
  const char* name;
  bool dancing;                // the rifle is on the back: the call ends the dance
  float first;                 // the volume right after the call
  std::vector<float> volumes;  // then at 0.25 s of real time and every half second after
};

class Fade : public VictoryCelebration, public ::testing::WithParamInterface<FadeCase> {};

// The fades step on real time while the game is all but stopped, and stay within 0 and 1.
TEST_P(Fade, StepsTheMusicOnRealTimeWithinZeroAndOne) {
  const FadeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Place(0));
  dancer->gameObject().SetActive(true);
  dancer->gameObject().GetComponent<Animator>()->SetEnabled(false);  // no timed calls of the content
  dancer->handweapon->SetActive(!c.dancing);
  dancer->backDemoweapon->SetActive(c.dancing);
  music().SetVolume(1);
  engine.clock().timeScale = 0.00001;
  dancer->ToSetWeapon();
  EXPECT_FLOAT_EQ(music().volume(), c.first);
  engine.RunFor(0.25);
  for (std::size_t i = 0; i < c.volumes.size(); ++i) {
    EXPECT_NEAR(music().volume(), c.volumes[i], 1e-5) << "at " << 0.25 + 0.5 * double(i) << " s";
    engine.RunFor(0.5);
  }
}

// In: 0.1, then +0.5 each second from the first; out: -0.7 each half second from the first.
INSTANTIATE_TEST_SUITE_P(
    Fades, Fade,
    ::testing::Values(FadeCase{"In", false, 0.1f, {0.1f, 0.1f, 0.6f, 0.6f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                      FadeCase{"Out", true, 1, {1, 0.3f, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

// Ending the dance while the tune still fades in stops the fade-in, so the tune stays silent.
TEST_F(VictoryCelebration, AFadeOutEndsAFadeInStillRunning) {
  ASSERT_NO_FATAL_FAILURE(Place(0));
  dancer->gameObject().SetActive(true);
  dancer->gameObject().GetComponent<Animator>()->SetEnabled(false);
  dancer->ToSetWeapon();
  engine.RunFor(2.2);
  dancer->ToSetWeapon();
  engine.RunFor(10);
  EXPECT_EQ(music().volume(), 0);
}

}  // namespace
}  // namespace kestrel
