/*
 * Checks queries, bodies, collisions and triggers by building small worlds from boxes, spheres and
 * capsules and comparing the answers with numbers worked out from their sizes. The base fixture
 * owns the engine and offers helpers to add objects and to run exact physics steps. The trigger
 * fixture builds on it with a resting zone and a kinematic mover, each carrying a log component
 * that writes down the events it receives. Some tests query straight after a change and others
 * step first, and that difference is often the very thing under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/TestTypes.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/TypeRegistry.h"

namespace kestrel {
namespace {

// Writes down the physics events its object receives; optionally acts on an enter.
class PhysicsEventLog : public Behaviour {
 public:
  static void describe(TypeBuilder<PhysicsEventLog>& t) { t.Base<Behaviour>(); }
  void OnTriggerEnter(Collider& other) override {
    events.push_back("enter " + other.gameObject().name);
    // The event is written down before the handler runs, so it stays in the log even when the
    // handler deactivates an object.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
  void OnCollisionEnter(Collision& c) override {
    events.push_back("collide " + c.gameObject()->name);
    // Each new collision overwrites the one before, so this holds the latest while the event list
    // keeps them all.
    lastCollision = c;
  }
  std::vector<std::string> events;
  std::function<void(Collider&)> onEnter;
  Collision lastCollision;
};
KESTREL_TEST_TYPE(PhysicsEventLog);

constexpr double kFixed = 0.02;  // one frame of this length runs exactly one physics step

class PhysicsTest : public ::testing::Test {
 protected:
  // Position and layer are set before the component is added, so a collider starts out where the
  // test wants it. A plain box is 1 m wide, which the expected distances below rely on.
  template <class C = BoxCollider>
  C& Add(const std::string& name, glm::vec3 position, int layer = 0) {
    GameObject& o = engine.CreateObject(name);
    o.transform().localPosition = position;
    o.SetLayer(layer);
    return *o.AddComponent<C>();
  }
  // The sphere's radius is set before the body is added. Its 0.25 m appears in the expected
  // numbers: a ball at rest on y = 0 has its centre at 0.25.
  Rigidbody& Body(const std::string& name, glm::vec3 position) {
    auto& sphere = Add<SphereCollider>(name, position);
    sphere.radius = 0.25f;
    return *sphere.gameObject().AddComponent<Rigidbody>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFixed);
  }
  Engine engine;
};

// A row of targets along +z: a trigger, a disabled box, a box on an inactive object, the
// nearest solid box on layer 0, and a far one on layer 8.
TEST_F(PhysicsTest, RaycastFiltersByLayerTriggerAndActivity) {
  Add("trigger", {0, 0, 2}).isTrigger = true;
  Add("disabled", {0, 0, 3}).SetEnabled(false);
  Add("inactive", {0, 0, 4}).gameObject().SetActive(false);
  Add("near", {0, 0, 6});
  Add("far", {0, 0, 10}, 8);

  struct Case {
    int mask;
    bool triggers;
    const char* expected;  // null: no hit
  };
  // Without layer 0 the ray passes "near" and meets "far" on layer 8. Layers 3 and 5 hold no
  // target, so that mask finds nothing, as does the empty mask even with triggers asked for.
  const Case cases[] = {
      {LayerMask::Everything, false, "near"},      {LayerMask::Everything, true, "trigger"},
      {LayerMask::GetMask({8}), false, "far"},     {~LayerMask::GetMask({0}), false, "far"},
      {LayerMask::GetMask({3, 5}), false, nullptr}, {LayerMask::Nothing, true, nullptr},
  };
  for (const Case& c : cases) {
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, c.mask, c.triggers);
    SCOPED_TRACE(std::to_string(c.mask) + (c.triggers ? " with triggers" : ""));
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, c.expected);
  }

  // The direction has length 2, yet the distance comes back in metres: the box at z = 6 begins at
  // 5.5, not at 2.75 direction lengths.
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
  EXPECT_EQ(hit->transform(), &hit->collider->transform());
  // The reach of 5 ends half a metre short of the box's face at 5.5.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.f));

  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  // The trigger is left out by default, and so are the disabled and inactive boxes, which leaves
  // two hits with the nearest first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject().name, "near");
  EXPECT_EQ(all[1].collider->gameObject().name, "far");
}

// A query that leaves a crowd's layer out takes its own way to the colliders of the other
// layers. It must find what a query of every layer finds there, in the same order (twins in one
// place tie, and the first met must stay first), also right after objects moved or changed layer.
TEST_F(PhysicsTest, QueriesThatLeaveALayerOutFindWhatEveryLayerFindsOnTheOthers) {
  constexpr int kCrowd = 5;
  std::vector<GameObject*> crowd;
  // The crowd stands in five rows of eight, x from -4 to 3 and z from 2 to 10, in front of the
  // twins at z = 12. A ray therefore has many chances to meet a crowd box before a twin.
  for (int i = 0; i < 40; ++i)
    crowd.push_back(&Add("crowd" + std::to_string(i), {float(i % 8) - 4, 0, float(i / 8) * 2 + 2}, kCrowd).gameObject());
  for (int i = 0; i < 4; ++i)
    for (const char* twin : {"a", "b"}) Add(std::string("twin") + twin + std::to_string(i), {float(i) * 2 - 3, 0, 12});
  const int mask = ~LayerMask::GetMask({kCrowd});
  auto describe = [](const RaycastHit& h) { return h.collider->gameObject().name + "@" + std::to_string(h.distance); };
  auto expectTheSame = [&](const char* when) {
    for (float x = -5; x <= 5; x += 0.5f) {
      // The rays lean towards the middle, so they also cross the rows at a slant. At x = -5 the
      // direction is (0.25, 0, 1).
      const glm::vec3 origin{x, 0, -1}, direction{-0.05f * x, 0, 1};
      std::vector<std::string> expected, found;
      // The expected list comes from a query of every layer with the crowd struck out by hand, so
      // it doesn't depend on how the masked query finds its way.
      for (const RaycastHit& h : Physics::RaycastAll(origin, direction))
        if (h.collider->gameObject().layer() != kCrowd) expected.push_back(describe(h));
      for (const RaycastHit& h : Physics::RaycastAll(origin, direction, Physics::kInfinity, mask))
        found.push_back(describe(h));
      SCOPED_TRACE(std::string(when) + ", ray from x " + std::to_string(x));
      EXPECT_EQ(found, expected);
      auto nearest = Physics::Raycast(origin, direction, Physics::kInfinity, mask);
      // The single nearest hit must be the first of the full list, also where two twins tie.
      EXPECT_EQ(nearest ? describe(*nearest) : "none", expected.empty() ? "none" : expected.front());
    }
  };
  Steps(1);
  expectTheSame("at rest");
  // Every third box moves and every fourth joins layer 0, so boxes 0, 12, 24 and 36 do both. Those
  // on layer 0 must now turn up in the masked query.
  for (int i = 0; i < 40; i += 3) crowd[std::size_t(i)]->transform().localPosition += glm::vec3(2.5f, 0, 0.7f);
  for (int i = 0; i < 40; i += 4) crowd[std::size_t(i)]->SetLayer(0);
  // Hands the new positions to the physics world without running a step, so the next comparison
  // sees the state between two steps.
  Physics::SyncTransforms();
  expectTheSame("moved and changed layer, before a step");
  Steps(3);
  expectTheSame("after steps");
}

// The same ray and sweep asked again after each change to what they meet answer for the world
// as it is now, not as it was when they were last asked. Each is asked three times after a
// change, so that the next change finds its answer remembered.
TEST_F(PhysicsTest, ARepeatedRayOrSweepAnswersForTheWorldAsItIsNow) {
  BoxCollider* ground = &Add("ground", {0, -0.5f, 0});
  ground->size = {10, 1, 10};
  GameObject* other = nullptr;
  Rigidbody* body = nullptr;
  constexpr int kLeftOut = 9;
  const int mask = ~LayerMask::GetMask({kLeftOut});
  // Two decimals hide the small error of a cast while still telling the cases apart. Name and
  // distance form one string, so a wrong collider fails as clearly as a wrong distance.
  auto describe = [](const std::optional<RaycastHit>& hit) {
    if (!hit) return std::string("none");
    char text[64];
    std::snprintf(text, sizeof text, "%s@%.2f", hit->collider->gameObject().name.c_str(), hit->distance);
    return std::string(text);
  };
  auto ray = [&] { return describe(Physics::Raycast({0, 2, 0}, {0, -1, 0}, 5, mask)); };
  // The sphere touches half a metre before its centre would arrive: with the ground's top at y = 0
  // it stops after 1.5, where the ray goes 2.
  auto sweep = [&] { return describe(Physics::SphereCast({0, 2, 0}, 0.5f, {0, -1, 0}, 5, mask)); };
  struct Change {
    const char* what;
    std::function<void()> change;
    std::string ray, sweep;
  };
  // The changes build on one another, so their order matters. Moving the centre to -1 puts the top
  // at -0.5 and the ray at 2.5; a height of 3 then lifts the top to 0.5 and the ray goes 1.5. The
  // second box (centre 0.75, half height 0.5) and the body's sphere (centre 1, radius 0.25) both
  // top out at 1.25, which gives 0.75.
  const Change changes[] = {
      {"as built", [] {}, "ground@2.00", "ground@1.50"},
      {"moved down", [&] { ground->transform().localPosition.y = -1; }, "ground@2.50", "ground@2.00"},
      {"made taller", [&] { ground->size.y = 3; }, "ground@1.50", "ground@1.00"},
      {"made a trigger", [&] { ground->isTrigger = true; }, "none", "none"},
      {"solid again", [&] { ground->isTrigger = false; }, "ground@1.50", "ground@1.00"},
      {"moved to a layer the queries leave out", [&] { ground->gameObject().SetLayer(kLeftOut); }, "none",
       "none"},
      {"back on the default layer", [&] { ground->gameObject().SetLayer(0); }, "ground@1.50", "ground@1.00"},
      {"deactivated", [&] { ground->gameObject().SetActive(false); }, "none", "none"},
      {"active again", [&] { ground->gameObject().SetActive(true); }, "ground@1.50", "ground@1.00"},
      {"a second box above it", [&] { other = &Add("step", {0, 0.75f, 0}).gameObject(); }, "step@0.75",
       "step@0.25"},
      {"the second box gone", [&] { engine.Destroy(other); }, "ground@1.50", "ground@1.00"},
      {"a body's sphere above it", [&] {
         body = &Body("body", {0, 1, 0});
         // Without gravity the sphere is still at y = 1 after the step that follows the change.
         body->useGravity = false;
       }, "body@0.75", "body@0.25"},
      {"the body moved aside", [&] { body->transform().localPosition.x = 3; }, "ground@1.50", "ground@1.00"},
      {"replaced by a new box where it was", [&] {
         GameObject& old = ground->gameObject();  // destroyed after, so that the new one lives elsewhere
         ground = &Add("new ground", {0, -1, 0});
         ground->size = {10, 3, 10};
         engine.Destroy(&old);
       }, "new ground@1.50", "new ground@1.00"},
  };
  for (const Change& c : changes) {
    c.change();
    Steps(1);
    SCOPED_TRACE(c.what);
    for (int asked = 0; asked < 3; ++asked) {
      EXPECT_EQ(ray(), c.ray) << "asked " << asked << " times before";
      EXPECT_EQ(sweep(), c.sweep) << "asked " << asked << " times before";
    }
  }
  // A collider's trigger flag counts at once, before the step that sees it.
  ground->isTrigger = true;
  // No step runs between the flag and the question, and the solid ground was the remembered answer
  // until now.
  EXPECT_EQ(ray(), "none");
  EXPECT_EQ(sweep(), "none");
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformAndActiveState) {
  BoxCollider& box = Add("box", {0, 0, 5});
  box.transform().localPosition = {3, 0, 5};
  box.transform().localScale = {1, 1, 4};
  Steps(1);
  // The box now spans x from 2.5 to 3.5, so a hit along x = 0 would mean its old place was still
  // in use.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  auto hit = Physics::Raycast({3, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // Half the scaled depth is 2, so the near face lies at 5 - 2 = 3.
  EXPECT_NEAR(hit->distance, 3.f, 1e-3f);  // the scale of 4 along z

  box.gameObject().SetActive(false);
  // Asked without a step in between: activity has to count at once, in both directions.
  EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
  box.gameObject().SetActive(true);
  EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
}

// A character's ceiling check casts up from inside its own capsule.
TEST_F(PhysicsTest, RayStartingInsideAColliderDoesNotHitIt) {
  Add<BoxCollider>("box", {0, 0, 0});
  Add<SphereCollider>("sphere", {10, 0, 0});
  Add<CapsuleCollider>("capsule", {20, 0, 0});
  Add<BoxCollider>("ceiling", {20, 4, 0});
  for (float x : {0.f, 10.f}) EXPECT_FALSE(Physics::Raycast({x, 0, 0}, {0, 1, 0}, 5.f)) << x;
  // The ray leaves the capsule it started in and goes on to the ceiling, whose lower face is at 4
  // - 0.5 = 3.5, within the reach of 5.
  auto hit = Physics::Raycast({20, 0, 0}, {0, 1, 0}, 5.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "ceiling");
}

TEST_F(PhysicsTest, HitsOnARigidBodyNameTheColliderStruck) {
  Rigidbody& body = Body("body", {0, 0, 5});
  body.useGravity = false;
  // A second collider on the same object gives one body two shapes. The capsule's centre is raised
  // by 2, so it covers y from 1.5 to 2.5 and a ray at y = 2 passes well over the sphere.
  auto& head = *body.gameObject().AddComponent<CapsuleCollider>();
  head.center = {0, 2, 0};
  head.radius = 0.3f;
  head.height = 1.f;
  Physics::SyncTransforms();

  auto low = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  auto high = Physics::Raycast({0, 2, 0}, {0, 0, 1});
  ASSERT_TRUE(low && high);
  EXPECT_TRUE(dynamic_cast<SphereCollider*>(low->collider.get()));
  EXPECT_EQ(high->collider.get(), &head);
  EXPECT_EQ(high->rigidbody(), &body);
  // The capsule's surface is its radius in front of the body: 5 - 0.3.
  EXPECT_NEAR(high->distance, 4.7f, 0.01f);  // ray casts on round shapes are good to about a centimetre
}

TEST_F(PhysicsTest, OverlapSphereFindsTriggersOnTheMaskOnly) {
  Add("solid", {0, 0, 0});
  // The centre lies 1.5 away but the box begins at x = 1, so the query sphere reaches well into
  // it. The box on layer 9 mirrors it on the other side.
  Add("trigger", {1.5f, 0, 0}).isTrigger = true;
  Add("other layer", {-1.5f, 0, 0}, 9);
  Add("far", {10, 0, 0});

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name);
    // Sorted because the check is about which colliders are found and not about their order.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f)),
            (std::vector<std::string>{"other layer", "solid", "trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f, ~LayerMask::GetMask({9}))),
            (std::vector<std::string>{"solid", "trigger"}));
  // This sphere covers x from 4 to 6, between the trigger's end at 2 and the far box's start at
  // 9.5.
  EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1.f).empty());
}

// Each mode applied once to a 2 kg body, without gravity, over one step.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expected;
  };
  // For 10 along z on 2 kg over 0.02 s: a force gives 0.1, an acceleration 0.2, an impulse 5 and a
  // velocity change 10. The first two scale with the step's length, the first and third with the
  // mass.
  const Case cases[] = {{ForceMode::Force, 10.f / 2.f * float(kFixed)},
                        {ForceMode::Acceleration, 10.f * float(kFixed)},
                        {ForceMode::Impulse, 10.f / 2.f},
                        {ForceMode::VelocityChange, 10.f}};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 4; ++i) {
    // Three metres apart, the spheres can't touch one another and disturb the result.
    Rigidbody& b = Body("b" + std::to_string(i), {float(i) * 3.f, 0, 0});
    b.useGravity = false;
    b.SetMass(2.f);
    b.AddForce({0, 0, 10}, cases[i].mode);
    bodies.push_back(&b);
  }
  Steps(1);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(bodies[i]->velocity().z, cases[i].expected, 1e-4f) << i;
}

// Power 10 (impulse) at the origin, radius 5, the centre lowered by 1 for the direction.
TEST_F(PhysicsTest, ExplosionPushesAwayAndUpFallingOffToNothingAtTheRadius) {
  struct Case {
    float x;
    float falloff;
  };
  // The falloff is 1 - x / 5: 0.8 at 1 m and 0.1 at 4.5 m. At 6 m the body is outside the radius
  // and gets nothing.
  const Case cases[] = {{1.f, 0.8f}, {4.5f, 0.1f}, {6.f, 0.f}};
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    Rigidbody& b = Body("at " + std::to_string(c.x), {c.x, 0, float(bodies.size()) * 3.f});
    b.useGravity = false;
    bodies.push_back(&b);
  }
  // Each explosion is centred at its body's own z, so the push lies in the x-y plane. Each body
  // gets one explosion of its own.
  for (Rigidbody* b : bodies)
    b->AddExplosionForce(10.f, {0, 0, b->transform().position().z}, 5.f, 1.f, ForceMode::Impulse);
  Steps(1);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // Lowering the centre by 1 makes the direction (x, 1, 0), while the falloff still uses the
    // plain distance x. At x = 1 the speed is 8, about 5.66 along each of x and y.
    const glm::vec3 away = glm::normalize(glm::vec3(cases[i].x, 1.f, 0.f));
    const glm::vec3 expected = away * (10.f * cases[i].falloff);
    EXPECT_NEAR(bodies[i]->velocity().x, expected.x, 1e-3f) << cases[i].x;
    EXPECT_NEAR(bodies[i]->velocity().y, expected.y, 1e-3f) << cases[i].x;
  }
  EXPECT_GT(glm::length(bodies[0]->velocity()), glm::length(bodies[1]->velocity()));
  EXPECT_EQ(bodies[2]->velocity(), glm::vec3(0.f));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformUntilReleasedToFall) {
  Rigidbody& body = Body("body", {0, 5, 0});
  body.SetIsKinematic(true);
  body.transform().localPosition = {2, 5, 0};
  Steps(10);
  EXPECT_EQ(body.transform().position(), glm::vec3(2, 5, 0));
  // Checks the physics side as well as the transform: the body itself must have been carried
  // along, and the ray below asks the same of its shape.
  EXPECT_NEAR(body.worldCenterOfMass().x, 2.f, 1e-4f);
  auto hit = Physics::Raycast({2, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // The top of the sphere is its radius above the centre, 5 + 0.25.
  EXPECT_NEAR(hit->point.y, 5.25f, 1e-3f);

  body.SetIsKinematic(false);
  Steps(25);  // half a second of free fall: about 1.2 m
  // The formula gives about 3.77. Summing the fall in 25 separate steps lands about 5 cm lower,
  // which the tolerance allows for.
  EXPECT_NEAR(body.transform().position().y, 5.f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(body.velocity().y, -4.f);

  body.SetIsKinematic(true);  // held again, then released: it falls from rest
  Steps(5);
  body.SetIsKinematic(false);
  Steps(1);
  // One step of gravity from rest gives about -0.2. The nearly 5 m/s of the earlier fall would
  // show here if it had been kept.
  EXPECT_NEAR(body.velocity().y, -9.81f * float(kFixed), 1e-3f);
}

TEST_F(PhysicsTest, DynamicBodyLandsRestsAndReportsOneCollision) {
  Add("floor", {0, -0.5f, 0}).size = {20, 1, 20};
  Rigidbody& body = Body("ball", {0, 2, 0});
  auto* log = body.gameObject().AddComponent<PhysicsEventLog>();
  Steps(150);
  // The floor's top is y = 0, so a ball at rest has its centre one radius above it.
  EXPECT_NEAR(body.transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(body.velocity().y, 0.f, 0.05f);
  EXPECT_EQ(log->events, std::vector<std::string>{"collide floor"});
  // The ball falls 1.75 m before it touches, which gives about 5.9 m/s, so a value over 5 shows
  // the speed was taken before the contact stopped the ball.
  EXPECT_GT(log->lastCollision.relativeVelocity.y, 5.f);  // as the ball sees it, the floor comes up at it
  EXPECT_GT(log->lastCollision.normal.y, 0.9f);
}

// Adds a 2 m wide trigger zone at the origin, covering -1 to 1, and a kinematic sphere that starts
// well outside it at x = -5. Tests move the sphere by its transform and then read both logs.
class TriggerTest : public PhysicsTest {
 protected:
  TriggerTest() {
    zone = &Add("zone", {0, 0, 0});
    zone->size = {2, 2, 2};
    zone->isTrigger = true;
    zoneLog = zone->gameObject().AddComponent<PhysicsEventLog>();
    mover = &Body("mover", {-5, 0, 0});
    mover->SetIsKinematic(true);
    moverLog = mover->gameObject().AddComponent<PhysicsEventLog>();
  }
  // One step for each position, so every stop on the way is seen by the trigger check.
  void MoveTo(float x) {
    mover->transform().localPosition.x = x;
    Steps(1);
  }
  BoxCollider* zone;
  Rigidbody* mover;
  PhysicsEventLog* zoneLog;
  PhysicsEventLog* moverLog;
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterAndOneExitOnBothSides) {
  // With a radius of 0.25 the sphere overlaps the zone from x = -1 to 1, which is five stops in a
  // row. They must give a single enter, and the exit comes at 1.5.
  for (float x = -5; x <= 5; x += 0.5f) MoveTo(x);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter mover", "exit mover"}));
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter zone", "exit zone"}));
}

TEST_F(TriggerTest, StaticCollidersInsideATriggerAreNotReported) {
  // The wall lies wholly inside the zone (x from 0 to 1) but has no body, and nothing moves it.
  Add("wall", {0.5f, 0, 0});
  Steps(3);
  EXPECT_TRUE(zoneLog->events.empty());
}

// A resting trigger hears of whatever moves through it (characters, bodies, a body's own
// trigger), never of a collider that is merely moved by its transform, nor of its own object's.
TEST_F(TriggerTest, ARestingTriggerMeetsEveryKindOfMoverAndNothingElse) {
  const std::vector<std::string> passed{"enter walker", "exit walker"};
  struct Case {
    const char* what;
    // A function and not a ready object, so that each walker exists during its own case and can't
    // add events to another.
    std::function<GameObject&()> make;  // the object that walks through the zone
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases{
      {"character", [this]() -> GameObject& { return Add<CharacterController>("walker", {-5, 0, 0}).gameObject(); },
       passed},
      {"dynamic body",
       [this]() -> GameObject& {
         Rigidbody& b = Body("walker", {-5, 0, 0});
         b.useGravity = false;
         return b.gameObject();
       },
       passed},
      {"trigger of a kinematic body",
       [this]() -> GameObject& {
         Rigidbody& b = Body("walker", {-5, 0, 0});
         b.SetIsKinematic(true);
         b.GetComponent<SphereCollider>()->isTrigger = true;
         return b.gameObject();
       },
       passed},
      {"collider moved by its transform", [this]() -> GameObject& { return Add("walker", {-5, 0, 0}).gameObject(); },
       {}},
      {"the zone's own character (last: it stays)",
       [this]() -> GameObject& {
         zone->gameObject().AddComponent<CharacterController>();
         // The object that walks has no collider here. What could be heard is the character on the
         // zone's own object, which overlaps the zone all the time.
         return engine.CreateObject("walker");
       },
       {}},
  };
  for (const Case& c : cases) {
    GameObject& walker = c.make();
    // Cleared after the walker is made, so the list holds what its walk alone caused.
    zoneLog->events.clear();
    for (float x = -5; x <= 5; x += 0.5f) {
      walker.transform().localPosition.x = x;
      Steps(1);
    }
    EXPECT_EQ(zoneLog->events, c.heard) << c.what;
    engine.Destroy(&walker);
    // Lets the world take the destroyed walker out before the next one of the same name arrives.
    Steps(1);
  }
}

// A trigger moved or resized by its own fields (no body) meets a character where it is now,
// and lets it go when put back.
TEST_F(TriggerTest, AMovedOrResizedTriggerMeetsWhatItNowCovers) {
  Add<CharacterController>("walker", {2.5f, 0, 0});
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The character stands at x = 2.5, beyond the zone's edge at 1. Moved, the zone covers 1.5 to
  // 3.5; with a size of 6, or a scale of 3 on a size of 2, it covers -3 to 3.
  const std::vector<Case> cases{
      {"moved onto it", [this] { zone->transform().localPosition.x = 2.5f; }},
      {"grown over it", [this] { zone->size = {6, 2, 2}; }},
      {"its object scaled over it", [this] { zone->transform().localScale = {3, 1, 1}; }},
  };
  for (const Case& c : cases) {
    // A settling step before the log is cleared, so the enter below can only come from this case's
    // change.
    Steps(1);
    zoneLog->events.clear();
    c.change();
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter walker"})) << c.what;
    // All three fields are put back whichever one was changed, so every case starts from the same
    // zone.
    zone->transform().localPosition.x = 0;
    zone->transform().localScale = {1, 1, 1};
    zone->size = {2, 2, 2};
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter walker", "exit walker"})) << c.what;
  }
}

TEST_F(TriggerTest, DeactivatedOrDestroyedColliderEndsItsPairWithoutExit) {
  MoveTo(0);
  mover->gameObject().SetActive(false);
  Steps(2);
  mover->gameObject().SetActive(true);
  Steps(1);
  // Going inactive ends the pair silently, and coming back inside the zone counts as a fresh
  // enter, so there are two enters and no exit between them.
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter mover", "enter mover"}));

  engine.Destroy(&mover->gameObject());
  Steps(3);
  // Still the two enters from above: destroying the mover inside the zone adds no exit either.
  EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST_F(TriggerTest, HandlerMayDeactivateEitherSideDuringDispatch) {
  zoneLog->onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
  MoveTo(0);
  EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter mover"});
  EXPECT_TRUE(moverLog->events.empty());  // its object went inactive before its turn
  EXPECT_FALSE(mover->gameObject().activeSelf());
  Steps(2);
  // The pair ended when the mover was deactivated, so later steps bring neither an exit nor a
  // second enter.
  EXPECT_EQ(zoneLog->events.size(), 1u);
}

// Bad values are refused or clamped with a logged error and the world keeps working.
TEST_F(PhysicsTest, BadInputIsLoggedAndNeverBreaksTheStep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  BoxCollider& flat = Add("flat", {0, 0, 5});
  // Both a zero and a negative extent on one box; z keeps a proper value, so the box still spans z
  // from 4 to 6.
  flat.size = {0, -1, 2};
  SphereCollider& ball = Add<SphereCollider>("ball", {5, 0, 5});
  ball.radius = nan;
  BoxCollider& lost = Add("lost", {0, 0, 0});
  lost.transform().localPosition = {nan, 0, 0};
  Rigidbody& body = Body("body", {0, 10, 0});
  body.SetMass(-1);
  body.AddForce({nan, 0, 0});
  body.AddExplosionForce(10, {0, 0, 0}, -1);
  Steps(3);

  // The refused mass leaves the body at 1 instead of storing the bad value.
  EXPECT_EQ(body.mass(), 1.f);
  EXPECT_TRUE(std::isfinite(body.transform().position().y));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
  // The ray ends at z = 0, before the flat box at 4. It would meet "lost" at -0.5 if a position
  // that isn't a number had placed that box at the origin.
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 5.f));
  // The smallest extent is a half size, so the full width is twice that.
  EXPECT_NEAR(flat.bounds().size().x, 2 * kMinShapeExtent, 1e-6f);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 1u);  // the flat box, clamped
  EXPECT_TRUE(Physics::OverlapSphere({5, 0, 5}, 1.f).empty());     // the ball, left out
  for (const char* text :
       {"'flat': the box size must be positive", "'ball': the sphere radius must be positive", "'lost'",
        "mass must be positive", "force is not a number", "explosion radius", "ray with a value that is not a number"})
    EXPECT_TRUE(engine.log().Contains(text)) << text;

  lost.transform().localPosition = {0, 0, 0};
  Steps(1);
  // With a proper position the box takes part again, and the ray from z = -5 meets it before the
  // flat one.
  auto hit = Physics::Raycast({0, 0, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), &lost);
}

}  // namespace
}  // namespace kestrel
