/*
 * Checks which clip, source, volume and play mode the sound cues use, and how they behave around
 * random picks, bad indexes, the player's death and the result music. The fixture builds a manager
 * with one music and one effects source, and the tests read the plays recorded by the engine's
 * AudioOutput module. The last test loads the main-menu scene from the game's content instead,
 * where the first manager must outlive a second load.
 */
#include "core/SoundHandlerScript.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {
namespace {

// A sound manager built in code: music and effects sources, and small clip arrays.
struct SoundFixture : ::testing::Test {
  Engine engine;
  SoundHandlerScript* sound = nullptr;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;

  void SetUp() override {
    GameObject& root = engine.CreateObject("SoundManager");
    sound = root.AddComponent<SoundHandlerScript>();
    music = AddSource(root, "BGSource");
    effects = AddSource(root, "SFXSource");
    sound->bgSource = music;
    sound->otherSource = effects;
    sound->mmBG = Clip("menu", 90);
    sound->LWSBG = Clip("selection", 60);
    sound->gameplayBG = {Clip("play0", 120), Clip("play1", 120)};
    sound->cutSceneBG = {Clip("cut0", 40)};
    sound->missionCompleteFailedClips = {Clip("win", 8), Clip("lose", 7)};
    sound->btnBackSFX = Clip("back", 0.2f);
    sound->headshotSFX = Clip("headshot", 1);
    sound->playerDeadSound = Clip("dead", 2);
    sound->coinSFX = Clip("coin", 0.1f);
    sound->buttonClicks = {Clip("click0", 0.2f), Clip("click1", 0.2f), Clip("click2", 0.2f)};
    sound->matchWinVO = {Clip("cheer", 2)};
    sound->missionstartgo = {Clip("go", 1)};
    sound->dieSFX = {Clip("die0", 1), Clip("die1", 1), Clip("die2", 1)};
  }

  // The tag is what identifies the source in a recorded play. playOnAwake is off so that only cues
  // add plays.
  AudioSource* AddSource(GameObject& parent, const std::string& tag) {
    GameObject& o = engine.CreateObject(tag);
    o.SetTag(tag);
    o.SetParent(&parent);
    auto* source = o.AddComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
  }
  // The clip must be added to the assets before it can be looked up by its name.
  ClipRef Clip(const std::string& name, float length) {
    engine.assets().AddClip({name, length});
    return engine.assets().Clip(name);
  }
  const History<AudioPlay>& Plays() { return engine.Module<AudioOutput>().plays(); }
  // A failed assertion here leaves only this helper; the calling test runs on.
  void Cue(const char* name, const Arg& arg) { ASSERT_TRUE(TypeRegistry::Call(*sound, name, arg)) << name; }
};

struct CueCase {
  const char* cue;
  // Empty for a cue that takes no argument, otherwise the index into the cue's clip array.
  Arg arg;
  const char* source;  // tag of the source that plays it
  const char* clip;
  float volume;
  bool loop;
  bool oneShot;
};

// Adds the table parameter to the plain fixture, which the TEST_F tests use without one.
class Cues : public SoundFixture, public ::testing::WithParamInterface<CueCase> {};

// Called by name, as buttons and animation events do.
TEST_P(Cues, PlayTheirClipOnTheirSourceAtTheirVolume) {
  const CueCase& c = GetParam();
  // Switched on beforehand to tell the cues apart: TriggerLWSelection leaves the flag alone and so
  // reports true, while TriggerWinLoss turns it off and reports false. Effects rows report false
  // because that source has its own flag.
  music->loop = true;
  Cue(c.cue, c.arg);
  ASSERT_EQ(Plays().size(), 1u);
  const AudioPlay& play = Plays().back();
  EXPECT_EQ(play.tag, c.source);
  EXPECT_EQ(play.clip, c.clip);
  EXPECT_FLOAT_EQ(play.volume, c.volume);
  EXPECT_EQ(play.loop, c.loop);
  EXPECT_EQ(play.oneShot, c.oneShot);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cues,
    ::testing::Values(CueCase{"TriggerMMSelectionBG", {}, "BGSource", "menu", 0.2f, true, false},
                      // loop left as it was (on, here)
                      CueCase{"TriggerLWSelection", {}, "BGSource", "selection", 1, true, false},
                      CueCase{"TriggerGameplay", 1, "BGSource", "play1", 0.2f, true, false},
                      CueCase{"TriggerCutScene", 0, "BGSource", "cut0", 0.2f, true, false},
                      CueCase{"TriggerWinLoss", 1, "BGSource", "lose", 1, false, false},
                      CueCase{"TriggerBackSFX", {}, "SFXSource", "back", 1, false, true},
                      CueCase{"TriggerHeadShotSFX", {}, "SFXSource", "headshot", 0.4f, false, true},
                      CueCase{"BtnClickSFX", 2, "SFXSource", "click2", 1, false, true},
                      CueCase{"MissionStart", {}, "SFXSource", "go", 0.8f, false, true},
                      CueCase{"TriggerMatchWinVO", {}, "SFXSource", "cheer", 0.3f, false, true}),
    [](const auto& info) { return std::string(info.param.cue); });

// A random cue draws from the whole array on every call; the coin cue's loudness varies too.
TEST_F(SoundFixture, RandomCuesDrawAClipAndALoudnessOnEveryCall) {
  // With even picks from three clips, the chance that a given one is absent after 60 calls is
  // (2/3)^60, about 3 in 100 billion.
  for (int i = 0; i < 60; ++i) sound->TriggerDieSFX();
  std::set<std::string> clips;
  for (const AudioPlay& play : Plays()) clips.insert(play.clip);
  EXPECT_EQ(clips, (std::set<std::string>{"die0", "die1", "die2"}));

  // Drops the plays of the first loop, so the checks below see coin plays alone.
  engine.Module<AudioOutput>().Clear();
  std::set<float> volumes;
  for (int i = 0; i < 20; ++i) sound->CoinsAdOnSFX();
  for (const AudioPlay& play : Plays()) {
    EXPECT_EQ(play.clip, "coin");
    EXPECT_GE(play.volume, 0.3f);
    EXPECT_LE(play.volume, 1.f);
    volumes.insert(play.volume);
  }
  // At least 11 different values in 20 calls rules out a fixed loudness or a choice among a few.
  EXPECT_GT(volumes.size(), 10u);
}

TEST_F(SoundFixture, AfterThePlayerDiesOnlyTheResultMusicSwitchesTheMusicBackOn) {
  sound->TriggerMMSelectionBG();
  sound->TriggerPlayerDeadSFX();
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(Plays().back().clip, "dead");

  sound->TriggerGameplay(0);
  sound->TriggerMMSelectionBG();
  EXPECT_FALSE(music->enabled());
  EXPECT_EQ(music->clip->name, "menu") << "the clip changes on the silent source";
  EXPECT_EQ(Plays().back().clip, "dead") << "no music played";

  // The two cues before this one only changed the clip on the disabled source; this one enables
  // the source again and plays.
  sound->TriggerWinLoss(0);
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Plays().back().clip, "win");
  EXPECT_FALSE(music->loop);
}

TEST_F(SoundFixture, TheResultMusicCutsOffEffectsInFlight) {
  sound->TriggerHeadShotSFX();
  // Without this check the test could pass on an effect that had never started.
  ASSERT_TRUE(effects->isPlaying());
  sound->TriggerWinLoss(0);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_TRUE(music->isPlaying());
}

struct BadIndex {
  const char* cue;
  int index;
  // The array's name as the log line gives it.
  const char* array;
};

class OutOfRange : public SoundFixture, public ::testing::WithParamInterface<BadIndex> {};

TEST_P(OutOfRange, PlaysNothingAndLogsTheError) {
  const BadIndex& c = GetParam();
  // Starts music first, so that the single play, the unchanged clip and the enabled source below
  // prove that the bad cue touched nothing.
  sound->TriggerMMSelectionBG();
  sound->cutSceneBG.clear();  // an empty array has no index at all
  Cue(c.cue, c.index);
  EXPECT_EQ(Plays().size(), 1u);
  EXPECT_EQ(music->clip->name, "menu");
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(engine.log().Contains(std::string("no clip at index ") + std::to_string(c.index) + " of " + c.array));
}

// The rows cover both ends of the range: index 2 is one past the two gameplayBG clips, and -1 lies
// below the first click. cutSceneBG is emptied by the test, and the fixture puts nothing into
// weaponFireSfx.
INSTANTIATE_TEST_SUITE_P(Table, OutOfRange,
                         ::testing::Values(BadIndex{"TriggerGameplay", 2, "gameplayBG"},
                                           BadIndex{"TriggerWinLoss", 5, "missionCompleteFailedClips"},
                                           BadIndex{"TriggerCutScene", 0, "cutSceneBG"},
                                           BadIndex{"BtnClickSFX", -1, "buttonClicks"},
                                           BadIndex{"TriggerWeaponSelectionWeaponSFX", 3, "weaponFireSfx"}),
                         [](const auto& info) { return std::string(info.param.cue); });

TEST_F(SoundFixture, ARandomCueOverAnEmptyArrayPlaysNothing) {
  // The fixture gives atSoloStart no clips. The pick then falls on index 0, which an empty array
  // does not have, so it is logged like any other bad index.
  sound->AtSoloAtStart();
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(engine.log().Contains("no clip at index 0 of atSoloStart"));
}

// The main-menu scene brings its own sound manager each time it loads.
TEST(SoundHandlerScene, ASecondManagerGoesAndTheFirstPlaysOnWithoutARestart) {
  Engine engine;
  ASSERT_EQ(ContentLibrary::Install(engine, KESTREL_SOURCE_DIR "/content"), "");
  ASSERT_TRUE(engine.OpenScene("MM"));
  EXPECT_EQ(Application::sleepTimeout(), Application::NeverSleep);
  SoundHandlerScript* first = SoundHandlerScript::Insatnce.get();
  ASSERT_NE(first, nullptr);
  first->TriggerMMSelectionBG();
  // Kept to compare after the second load: the same clip still playing shows that the new scene's
  // manager did not take over the music.
  const ClipRef music = first->bgSource->clip;

  ASSERT_TRUE(engine.LoadScene("MM"));
  // Gives the load and the removal of the second manager time to finish before the managers are
  // counted.
  engine.StepFrames(2);
  EXPECT_EQ(SoundHandlerScript::Insatnce.get(), first);
  EXPECT_EQ(engine.FindObjectsOfType<SoundHandlerScript>(), std::vector<SoundHandlerScript*>{first});
  EXPECT_TRUE(first->bgSource->isPlaying());
  EXPECT_EQ(first->bgSource->clip, music);
}

}  // namespace
}  // namespace kestrel
