#include "interface/UIManagerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MMStatsHolder.h"
#include "interface/PlayerDyingHandlerScript.h"
#include "core/SoundHandlerScript.h"
#include "mission/GameManagerScript.h"
#include "platform/Animator.h"
#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TouchInput.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/WeaponFirer.h"
#include "platform/kits/WeaponKitHooks.h"

namespace kestrel {
namespace {

constexpr float kPaused = 0.00001f;

// The gameplay UI template of the content, instantiated into the consent scene (a quiet scene
// whose first-run initialiser fills the store), with a sound manager built in code.
struct GameplayUITest : ::testing::Test {
  Engine engine;
  UIManagerScript* ui = nullptr;
  SoundHandlerScript* sound = nullptr;

  void SetUp() override {
    ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
    ASSERT_TRUE(engine.OpenScene("Consent"));
    AddSoundManager();
    ui = Spawn();
    ASSERT_NE(ui, nullptr);
  }

  UIManagerScript* Spawn() {
    GameObject* prototype = engine.Template("GameplayUI");
    if (!prototype) return nullptr;
    return engine.Instantiate(*prototype)->GetComponent<UIManagerScript>();
  }

  void AddSoundManager() {
    GameObject& root = engine.CreateObject("SoundManager");
    sound = root.AddComponent<SoundHandlerScript>();
    for (AudioSource** source : {&music, &effects}) {
      GameObject& o = engine.CreateObject(source == &music ? "BGSource" : "SFXSource");
      o.SetParent(&root);
      *source = o.AddComponent<AudioSource>();
      (*source)->playOnAwake = false;
    }
    sound->bgSource = music;
    sound->otherSource = effects;
    sound->btnPause = engine.assets().Clip("button_pause");
    sound->playerDeadSound = engine.assets().Clip("player_dead");
  }

  GameObject& Child(const std::string& path) {
    GameObject* found = ui->gameObject().FindChild(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : ui->gameObject();
  }
  bool Press(const std::string& path) {
    Button* button = Child(path).GetComponent<Button>();
    return button && button->Press();
  }
  bool Shown(int screen) const { return ui->Screens[static_cast<std::size_t>(screen)]->activeSelf(); }
  bool HudShown() const { return ui->otherUI.front()->activeSelf(); }
  bool Heard(const std::string& clip) {
    for (const AudioPlay& p : engine.Module<AudioOutput>().plays())
      if (p.clip == clip) return true;
    return false;
  }
  void ExpectRunning() {
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(ui->isGamePause);
  }
  void ExpectPaused() {
    EXPECT_FLOAT_EQ(Time::timeScale(), kPaused);
    EXPECT_TRUE(ui->isGamePause);
  }

  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
};

// Every field points inside the template's own tree, and every button is bound by name.
TEST_F(GameplayUITest, TemplateWiresItsFieldsInsideItsTreeAndBindsEveryButton) {
  GameObject& root = ui->gameObject();
  auto inside = [&](GameObject* o) { return o && &o->root() == &root; };
  ASSERT_EQ(ui->Screens.size(), 3u);
  for (const auto* list : {&ui->Screens, &ui->TDMPlayerUI, &ui->controllerUI, &ui->otherUI, &ui->soloModeUI,
                           &ui->onEnemyCrossHair})
    for (const Ref<GameObject>& o : *list) EXPECT_TRUE(inside(o));
  for (GameObject* o : {ui->popupDialog.get(), ui->btnFire.get(), ui->loadingScreen.get(), ui->_bloodpanel.get()})
    EXPECT_TRUE(inside(o));
  for (const Component* c : std::vector<const Component*>{ui->popupText, ui->sensitivityHandler, ui->btnIsMusic,
                                                          ui->btnAutoFireImage, ui->crossHair, ui->progressionBar,
                                                          ui->touchControlsCanvas})
    EXPECT_TRUE(c && inside(&c->gameObject()));
  EXPECT_EQ(ui->crossHairImages.size(), 4u);
  for (const Button* b : root.GetComponentsInChildren<Button>(true)) {
    EXPECT_FALSE(b->onClick.empty()) << b->gameObject().name;
    for (const Binding& binding : b->onClick) EXPECT_TRUE(inside(binding.target)) << b->gameObject().name;
  }
  for (int screen = 0; screen < 3; ++screen) EXPECT_FALSE(Shown(screen));
  EXPECT_FALSE(ui->loadingScreen->activeSelf());
}

// The kit hooks are the engine's from its creation; they reach the registered instance while it
// lives and nothing after.
TEST_F(GameplayUITest, TheFirstLiveInstanceStaysRegisteredAndTheKitHooksReachIt) {
  EXPECT_EQ(UIManagerScript::Insatnce.get(), ui);
  UIManagerScript* second = Spawn();
  EXPECT_EQ(UIManagerScript::Insatnce.get(), ui);

  engine.Destroy(&second->gameObject());
  engine.Step();
  ui->isGamePause = true;
  EXPECT_TRUE(WeaponKitHooks::Get().Paused());
  GameObject& player = engine.CreateObject("Player");
  AiKitHooks::Get().playerHit(player);
  EXPECT_TRUE(ui->_bloodpanel->activeSelf());

  engine.Destroy(&ui->gameObject());
  engine.Step();
  EXPECT_FALSE(WeaponKitHooks::Get().Paused());
  AiKitHooks::Get().playerHit(player);
  WeaponKitHooks::Get().aimOnEnemy(true);
}

// The sound goes at once; the game runs on, silent, until the real-time wait ends.
TEST_F(GameplayUITest, ScreenMutesAtOnceThenShowsAndPausesAfterItsRealTimeWait) {
  ui->TriggerScreen(UIManagerScript::kMissionCompleteScreen, 5);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  engine.RunFor(4.9);
  EXPECT_FALSE(Shown(UIManagerScript::kMissionCompleteScreen));
  ExpectRunning();
  EXPECT_TRUE(HudShown());
  engine.RunFor(0.2);
  EXPECT_TRUE(Shown(UIManagerScript::kMissionCompleteScreen));
  ExpectPaused();
  EXPECT_FALSE(HudShown());
}

TEST_F(GameplayUITest, TheWaitRunsOnRealTimeWhileTheGameIsPaused) {
  ui->ToSetTimeScle(false);
  ExpectPaused();
  ui->TriggerScreen(UIManagerScript::kMissionCompleteScreen, 1);
  engine.RunFor(1.1);
  EXPECT_TRUE(Shown(UIManagerScript::kMissionCompleteScreen));
}

TEST_F(GameplayUITest, AWaitOfZeroShowsTheScreenOnTheNextFrame) {
  ui->TriggerScreen(UIManagerScript::kMissionFailedScreen, 0);
  EXPECT_FALSE(Shown(UIManagerScript::kMissionFailedScreen));
  engine.Step();
  EXPECT_TRUE(Shown(UIManagerScript::kMissionFailedScreen));
}

// Completion after 5 s and failure at once: failure shows, and nothing replaces it after.
TEST_F(GameplayUITest, NothingReplacesTheMissionFailedScreen) {
  ui->TriggerScreen(UIManagerScript::kMissionCompleteScreen, 5);
  ui->TriggerScreen(UIManagerScript::kMissionFailedScreen, 0);
  engine.Step();
  EXPECT_TRUE(Shown(UIManagerScript::kMissionFailedScreen));
  engine.RunFor(6);
  EXPECT_FALSE(Shown(UIManagerScript::kMissionCompleteScreen));

  ui->TriggerScreenWithoutDelay(UIManagerScript::kPauseScreen);
  engine.Step();
  EXPECT_FALSE(Shown(UIManagerScript::kPauseScreen));
  EXPECT_TRUE(ui->isdialogOpen);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

TEST_F(GameplayUITest, AScreenOutsideTheListIsSkippedWithoutPausing) {
  ui->TriggerScreen(7, 0);
  engine.Step();
  ExpectRunning();
  EXPECT_TRUE(HudShown());
}

// Through the template's own buttons, as the player does it.
TEST_F(GameplayUITest, PauseButtonPausesWithItsCueAndResumeUndoesIt) {
  ASSERT_TRUE(Press("HUD/BtnPause"));
  EXPECT_TRUE(ui->isdialogOpen);
  EXPECT_TRUE(Heard("button_pause"));
  engine.Step();
  EXPECT_TRUE(Shown(UIManagerScript::kPauseScreen));
  ExpectPaused();
  EXPECT_TRUE(WeaponKitHooks::Get().Paused());
  EXPECT_FALSE(HudShown());

  ASSERT_TRUE(Press("PauseScreen/BtnResume"));
  EXPECT_FALSE(Shown(UIManagerScript::kPauseScreen));
  ExpectRunning();
  EXPECT_FALSE(WeaponKitHooks::Get().Paused());
  EXPECT_TRUE(HudShown());
  EXPECT_FALSE(ui->isdialogOpen);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

TEST_F(GameplayUITest, CrosshairHighlightFollowsTheAimThroughTheKitHook) {
  auto expectHighlight = [&](bool on, Color colour, float scale) {
    EXPECT_EQ(ui->crossHair->color, colour);
    for (const Ref<Image>& part : ui->crossHairImages) EXPECT_EQ(part->color, colour);
    EXPECT_EQ(ui->onEnemyCrossHair.front()->activeSelf(), on);
    EXPECT_EQ(ui->crossHair->transform().localScale, glm::vec3(scale));
  };
  WeaponKitHooks::Get().aimOnEnemy(true);
  expectHighlight(true, Color::Red(), 2.1f);
  WeaponKitHooks::Get().aimOnEnemy(false);
  expectHighlight(false, Color::White(), 1.8f);
}

TEST_F(GameplayUITest, FireButtonDrivesTheCrosshairAnimation) {
  Animator* animator = ui->crossHair->GetComponent<Animator>();
  TouchInput::PressButton("Fire1");
  engine.Step();
  EXPECT_TRUE(animator->GetBool("isFire"));
  TouchInput::ReleaseButton("Fire1");
  engine.Step();
  EXPECT_FALSE(animator->GetBool("isFire"));
}

// The first message's hide is not cancelled, so it takes the second one down early.
TEST_F(GameplayUITest, AnEarlierPopUpHideTakesALaterMessageDownEarly) {
  ui->popupStayTime = 3;
  ui->TriggerPopUpMessage("Grenades picked up");
  engine.RunFor(2);
  ui->TriggerPopUpMessage("Health kit picked up");
  EXPECT_EQ(ui->popupText->text(), "Health kit picked up");
  engine.RunFor(1.1);
  EXPECT_FALSE(ui->popupDialog->activeSelf());
}

TEST_F(GameplayUITest, PopUpStaysWhileTheGameIsPaused) {
  ui->TriggerPopUpMessage("Objective updated");
  ui->ToSetTimeScle(false);
  engine.RunFor(5);
  EXPECT_TRUE(ui->popupDialog->activeSelf());
}

struct Pictures {
  SpriteRef off = std::make_shared<Sprite>(Sprite{"off"});
  SpriteRef on = std::make_shared<Sprite>(Sprite{"on"});
};

TEST_F(GameplayUITest, AutoFireToggledTwiceReturnsToItsFirstSpriteAndFlag) {
  Pictures pictures;
  ui->autoFireSprites = {pictures.off, pictures.on};
  WeaponFirer* firer = engine.CreateObject("Player").AddComponent<WeaponFirer>();
  ASSERT_TRUE(Press("HUD/BtnAutoFire"));
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 1);
  EXPECT_TRUE(firer->autoFire);
  EXPECT_EQ(ui->btnAutoFireImage->sprite, pictures.on);
  ui->SetCrossHairOnEnemy(true);
  ASSERT_TRUE(Press("HUD/BtnAutoFire"));
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 0);
  EXPECT_FALSE(firer->autoFire);
  EXPECT_EQ(ui->btnAutoFireImage->sprite, pictures.off);
  EXPECT_EQ(ui->crossHair->color, Color::White());
}

// A shooter that appears after the UI manager gets the stored flag a second later.
TEST_F(GameplayUITest, StoredAutoFireReachesALaterShooterAfterOneSecond) {
  PlayerPrefs::SetInt("isAutoFire", 1);
  WeaponFirer* firer = engine.CreateObject("Player").AddComponent<WeaponFirer>();
  engine.RunFor(0.9);
  EXPECT_FALSE(firer->autoFire);
  engine.RunFor(0.2);
  EXPECT_TRUE(firer->autoFire);
}

TEST_F(GameplayUITest, SoundButtonPressedTwiceSwitchesTheListenerOffAndOnAgain) {
  Pictures pictures;
  ui->onOffSprites = {pictures.off, pictures.on};
  AudioListener* listener = engine.CreateObject("MainCamera").AddComponent<AudioListener>();
  ui->Screens.front()->SetActive(true);
  ASSERT_TRUE(Press("PauseScreen/BtnSound"));
  EXPECT_EQ(PlayerPrefs::GetInt("isSound"), 1);
  EXPECT_EQ(ui->btnIsMusic->sprite, pictures.off);
  EXPECT_FALSE(listener->enabled());
  ASSERT_TRUE(Press("PauseScreen/BtnSound"));
  EXPECT_EQ(PlayerPrefs::GetInt("isSound"), 0);
  EXPECT_EQ(ui->btnIsMusic->sprite, pictures.on);
  EXPECT_TRUE(listener->enabled());
}

// The button and the listener agree from the start: sound switched off stays off.
TEST_F(GameplayUITest, ASceneOpenedWithTheSoundSwitchedOffIsSilent) {
  PlayerPrefs::SetInt("isSound", 1);
  AudioListener* listener = engine.CreateObject("MainCamera").AddComponent<AudioListener>();
  ui->gameObject().SetActive(false);
  ui->gameObject().SetActive(true);
  EXPECT_FALSE(listener->enabled());
}

// The mission manager of a story scene with no layout; only its body-turn controller matters.
struct MissionFixture {
  explicit MissionFixture(Engine& engine) {
    GameObject& player = engine.CreateObject("Player");
    rotator = player.AddComponent<BodyTurnController>();
    GameObject& holder = engine.CreateObject("GameManager");
    holder.SetActive(false);
    manager = holder.AddComponent<GameManagerScript>();
    manager->playerRotator = rotator;
    holder.SetActive(true);
  }
  BodyTurnController* rotator = nullptr;
  GameManagerScript* manager = nullptr;
};

TEST_F(GameplayUITest, SensitivityReachesThePlayersTurnAtStartAndOnEverySliderChange) {
  PlayerPrefs::SetFloat("sensitivity", 6);
  MissionFixture mission(engine);
  UIManagerScript* fresh = Spawn();
  EXPECT_FLOAT_EQ(fresh->sensitivityHandler->value(), 6.f);
  engine.Step();
  EXPECT_FLOAT_EQ(mission.rotator->normalSensitivity, 6.f);

  fresh->sensitivityHandler->SetValue(8);
  EXPECT_FLOAT_EQ(mission.rotator->normalSensitivity, 8.f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sensitivity"), 8.f);
}

TEST_F(GameplayUITest, RestartShowsTheBarAndReloadsTheActiveScene) {
  ui->TriggerScreenWithoutDelay(UIManagerScript::kPauseScreen);
  engine.Step();
  ASSERT_TRUE(Press("PauseScreen/BtnRestart"));
  EXPECT_FALSE(ui->isdialogOpen);
  EXPECT_TRUE(ui->loadingScreen->activeSelf());
  Ref<UIManagerScript> old = ui;
  std::vector<float> fills;
  for (int frame = 0; frame < 10 && old; ++frame) {
    fills.push_back(old->progressionBar->fillAmount());
    engine.Step();
  }
  EXPECT_FALSE(old);
  EXPECT_EQ(engine.activeScene().name(), "Consent");
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_GT(fills.back(), 0.5f);
  // The new scene's own start-up sets the time scale back; the load does not.
  EXPECT_FLOAT_EQ(Time::timeScale(), kPaused);
}

// The level rises right after the load starts, before the reloaded scene sets itself up, and a
// second press while it loads neither loads again nor skips a level.
TEST_F(GameplayUITest, NextRaisesTheLevelOnceAfterStartingTheReload) {
  MMStatsHolder* holder = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
  holder->selectedLevelID = 3;
  ui->Screens[UIManagerScript::kMissionCompleteScreen]->SetActive(true);
  ASSERT_TRUE(Press("MissionCompleteScreen/BtnNext"));
  EXPECT_TRUE(ui->loadingScreen->activeSelf());
  EXPECT_EQ(holder->selectedLevelID, 4);
  ASSERT_TRUE(Press("MissionCompleteScreen/BtnNext"));
  EXPECT_EQ(holder->selectedLevelID, 4);
  Ref<UIManagerScript> old = ui;
  engine.StepFrames(6);
  EXPECT_FALSE(old);
  EXPECT_EQ(holder->selectedLevelID, 4);
}

// A destination missing from the build takes the panel down, and the buttons work again.
TEST_F(GameplayUITest, ALoadThatBringsNoSceneLeavesTheScreenUsable) {
  MMStatsHolder* holder = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
  ui->isdialogOpen = true;
  ui->LoadSceneWithName("Nowhere");
  EXPECT_FALSE(ui->isdialogOpen);
  EXPECT_FALSE(ui->loadingScreen->activeSelf());
  ui->BtnOnNextClick();
  EXPECT_EQ(holder->selectedLevelID, 1);
}

// The death sequence of the player, as the dead-player template carries it.
struct DeathCase {
  int mode;
  bool failedScreen;
};

class PlayerDeath : public GameplayUITest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeath, EndsTheStoryHudAndShowsTheFailedScreenInStoryModeOnly) {
  MMStatsHolder* holder = engine.CreateObject("Holder").AddComponent<MMStatsHolder>();
  holder->selectedMode = GameMode(GetParam().mode);
  PlayerDyingHandlerScript* dying = engine.CreateObject("DeadPlayer").AddComponent<PlayerDyingHandlerScript>();
  EXPECT_FALSE(ui->soloModeUI.front()->activeSelf());
  EXPECT_TRUE(Heard("player_dead"));
  EXPECT_FALSE(music->enabled());

  ASSERT_TRUE(TypeRegistry::Call(*dying, "TriggerMissionFailedScreen", {}));
  engine.Step();
  EXPECT_EQ(Shown(UIManagerScript::kMissionFailedScreen), GetParam().failedScreen);
  ASSERT_TRUE(TypeRegistry::Call(*dying, "HideOtherUI", {}));
  EXPECT_FALSE(HudShown());
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerDeath,
                         ::testing::Values(DeathCase{0, true}, DeathCase{1, false}, DeathCase{2, false}));

TEST(PlayerDyingHandlerScript, WithoutAUIManagerOrASoundManagerSkipsItsStepsWithoutACrash) {
  Engine engine;
  PlayerDyingHandlerScript* dying = engine.CreateObject("DeadPlayer").AddComponent<PlayerDyingHandlerScript>();
  dying->TriggerMissionFailedScreen();
  dying->HideOtherUI();
  engine.Step();
  SUCCEED();
}

}  // namespace
}  // namespace kestrel
