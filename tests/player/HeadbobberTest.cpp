/*
 * Checks the height and footstep timing of a head bob. The tests set the axes and call FixedUpdate
 * directly, so one call is exactly one advance of the phase. Height is read back from the local
 * position, footsteps from the plays recorded by the audio output.
 */
#include "player/Headbobber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace kestrel {
namespace {

// A bobber on an object at local (0.3, 2, -0.2), driven one physics step at a time.
class HeadbobberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& o = engine.CreateObject("soldier");
    o.transform().localPosition = {0.3f, 2, -0.2f};
    source = o.AddComponent<AudioSource>();
    // Keeps the recorded plays down to footsteps.
    source->playOnAwake = false;
    bob = o.AddComponent<Headbobber>();
  }
  glm::vec3 local() const { return bob->transform().localPosition; }
  std::size_t footsteps() { return engine.Module<AudioOutput>().plays().size(); }

  Engine engine;
  AudioSource* source = nullptr;
  Headbobber* bob = nullptr;
};

TEST_F(HeadbobberTest, AtRestSitsAtTheMidpointAndResetsThePhase) {
  bob->timer = 1;
  bob->midpoint = 1.5f;
  bob->FixedUpdate();
  EXPECT_EQ(bob->timer, 0);
  EXPECT_EQ(local(), glm::vec3(0.3f, 1.5f, -0.2f));
}

struct BobCase {
  float h, v;
  // The sum of the axes' magnitudes, capped at 1: 1 and 1 give 1, 0.25 and -0.25 give 0.5.
  float scale;  // of bobbingAmount
};
void PrintTo(const BobCase& c, std::ostream* os) { *os << "h " << c.h << ", v " << c.v; }

class Bob : public HeadbobberTest, public ::testing::WithParamInterface<BobCase> {};

TEST_P(Bob, HeightFollowsTheSineBeforeTheAdvanceScaledByTheClampedAxes) {
  bob->h = GetParam().h;
  bob->v = GetParam().v;
  for (int k = 0; k < 10; ++k) {
    // The phase before step k is 0.18k, so step 0 leaves the height at 2. Ten steps stay short of
    // a full turn.
    const float s = std::sin(0.18f * float(k));
    bob->FixedUpdate();
    EXPECT_NEAR(local().y, 2 + s * 0.2f * GetParam().scale, 1e-5) << "step " << k;
    EXPECT_FLOAT_EQ(local().x, 0.3f);
    EXPECT_FLOAT_EQ(local().z, -0.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, Bob,
                         ::testing::Values(BobCase{1, 1, 1}, BobCase{0, -1, 1}, BobCase{0.25f, -0.25f, 0.5f}));

TEST_F(HeadbobberTest, EachFullBobPlaysOneQuietFootstep) {
  engine.assets().AddClip({"step", 0.3f});
  bob->footsteps = {engine.assets().Clip("step")};
  bob->v = 1;
  // 34 x 0.18 = 6.12, still under two pi, about 6.283.
  for (int k = 0; k < 34; ++k) bob->FixedUpdate();
  EXPECT_EQ(footsteps(), 0u);
  bob->FixedUpdate();  // 35 x 0.18 passes two pi
  ASSERT_EQ(footsteps(), 1u);
  const AudioPlay& play = engine.Module<AudioOutput>().plays().back();
  EXPECT_EQ(play.clip, "step");
  EXPECT_GE(play.volume, 0.1f);
  EXPECT_LE(play.volume, 0.3f);
  // Wrapping subtracts a full turn and keeps the rest, 6.30 - 6.283 = about 0.017.
  EXPECT_NEAR(bob->timer, 35 * 0.18f - 6.2831855f, 1e-4);
  EXPECT_TRUE(engine.log().Contains("F steps"));
}

TEST_F(HeadbobberTest, WithoutFootstepClipsABobOnlyLogs) {
  bob->v = 1;
  // The same 35 steps that complete one bob, with an empty clip list.
  for (int k = 0; k < 35; ++k) bob->FixedUpdate();
  EXPECT_EQ(footsteps(), 0u);
  EXPECT_TRUE(engine.log().Contains("F steps"));
}

}  // namespace
}  // namespace kestrel
