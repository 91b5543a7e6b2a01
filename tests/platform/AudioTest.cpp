/*
 * Checks how long an AudioSource counts as playing and what the engine's AudioOutput records of
 * each play. Sounds use up their length as the engine's scaled clock runs, so a test starts one,
 * advances time with RunFor and asks isPlaying. The output belongs to the engine, so its list
 * covers the plays of every source in the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace kestrel::testing {
namespace {

ClipRef MakeClip(const char* name, float length) { return std::make_shared<AudioClip>(AudioClip{name, length}); }

struct AudioFixture : ::testing::Test {
  Engine engine;
  GameObject& object = engine.CreateObject("Enemy");
  AudioSource* source = object.AddComponent<AudioSource>();
  ClipRef shot = MakeClip("shot", 1.f);
  AudioOutput& output = engine.Module<AudioOutput>();

  // The clip is set after the source has been added and enabled, so playOnAwake has had nothing to
  // play and a test's record starts empty.
  void SetUp() override { source->clip = shot; }
};

// At scale 0.5 the 1 s clip takes 2 real seconds, so it still plays at 1.9 and is over at 2.1; at
// scale 0 it does not advance at all.
struct LengthCase {
  double timeScale;
  bool loop;
  double realSeconds;
  bool playing;
  friend void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << (c.loop ? " loop" : "") << " after " << c.realSeconds << " s";
  }
};

class PlayLength : public AudioFixture, public ::testing::WithParamInterface<LengthCase> {};

// A sound lasts its clip's length in scaled time: a slowed game stretches it, a stopped one holds it.
TEST_P(PlayLength, PlaysForTheClipLengthInScaledTime) {
  const LengthCase& c = GetParam();
  engine.clock().timeScale = c.timeScale;
  source->loop = c.loop;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(c.realSeconds);
  EXPECT_EQ(source->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Scales, PlayLength,
                         ::testing::Values(LengthCase{1, false, 0.9, true}, LengthCase{1, false, 1.1, false},
                                           LengthCase{0.5, false, 1.9, true}, LengthCase{0.5, false, 2.1, false},
                                           LengthCase{0, false, 5, true}, LengthCase{1, true, 5, true}));

TEST_F(AudioFixture, PauseHoldsThePlaceAndStopEndsEverything) {
  source->Play();
  engine.RunFor(0.5);
  source->Pause();
  engine.RunFor(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 0.02);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // The 2 s of pause do not count: 0.5 played before it and 0.4 after make 0.9, and a further 0.2
  // passes the end at 1 s.
  engine.RunFor(0.4);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(MakeClip("reload", 2.f));
  EXPECT_EQ(source->clip, shot);
  engine.RunFor(1.5);
  EXPECT_TRUE(source->isPlaying());  // the one-shot is still going
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, ADisabledOrInactiveSourcePlaysNothing) {
  // Otherwise enabling the source below would record a play of its own and spoil the count of one.
  source->playOnAwake = false;
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(shot);
  EXPECT_FALSE(source->isPlaying());

  source->SetEnabled(true);
  source->Play();
  object.SetActive(false);  // going away stops it
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(output.plays().size(), 1u);
}

TEST_F(AudioFixture, TheOutputRecordsWhatIsHeardUnderTheListenerVolume) {
  std::vector<AudioPlay> heard;
  output.onPlay = [&](const AudioPlay& p) { heard.push_back(p); };
  object.SetTag("Enemy");
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  AudioListener::SetVolume(0.5f);
  source->SetVolume(0.5f);
  engine.RunFor(1);
  source->PlayOneShot(shot, 0.4f);
  source->mute = true;
  source->loop = true;
  source->Play();

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].object, "Enemy");
  EXPECT_EQ(heard[0].tag, "Enemy");
  EXPECT_EQ(heard[0].clip, "shot");
  EXPECT_TRUE(heard[0].oneShot);
  // 0.5 for the source times 0.4 for the one-shot; the listener's 0.5 comes in only in
  // heardVolume, which makes 0.1.
  EXPECT_FLOAT_EQ(heard[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(heard[0].heardVolume(), 0.1f);
  EXPECT_NEAR(heard[0].time, 1.0, 0.02);
  EXPECT_TRUE(heard[1].loop);
  EXPECT_EQ(heard[1].heardVolume(), 0.f);  // muted
  EXPECT_EQ(output.plays().size(), 2u);
}

TEST_F(AudioFixture, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  GameObject& music = engine.CreateObject("Music");
  // Inactive while the source is added, so that its clip is in place before the first enabling.
  music.SetActive(false);
  AudioSource* bg = music.AddComponent<AudioSource>();
  bg->clip = shot;
  music.SetActive(true);
  EXPECT_TRUE(bg->isPlaying());
  bg->SetEnabled(false);
  bg->SetEnabled(true);
  EXPECT_EQ(output.plays().size(), 2u);
}

}  // namespace
}  // namespace kestrel::testing
