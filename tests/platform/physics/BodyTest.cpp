/*
 * Puts rigid bodies through a physics world and checks their motion, rest, mass and the exchange
 * of poses with transforms. The tests build objects with the PhysicsScene helpers, run whole
 * frames and compare the bodies with values worked out by hand. Two small components act from
 * FixedUpdate, before the world's step, to push a body or turn a parent. The last test builds a
 * larger scene twice and compares the end states bit by bit.
 */
#include <bit>
#include <cmath>
#include <cstdint>

#include "PhysicsScene.h"
#include "platform/core/MathUtil.h"

namespace bw::test {
namespace {

// Each frame in these tests runs one physics step of this length, a sixtieth of a second, so frame
// counts below are also step counts.
constexpr float kDt = Time::kFixedDeltaTime;

using BodyFixture = PhysicsScene;

TEST_F(BodyFixture, BallFallingOnStaticBoxComesToRestOnIt) {
  StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& ball = Ball("Ball", {0.3f, 5});
  // The ball falls 4 units, which takes about 0.9 s. The 5 s run here leave it time to settle and
  // fall asleep.
  engine.RunFrames(300);

  Rigidbody2D& rb = Body(ball);
  // The floor's top is at 0.5; a ball of radius 0.5 rests with its centre near 1.
  EXPECT_NEAR(rb.Position().y, 1.0f, 0.02f);
  EXPECT_NEAR(rb.Position().x, 0.3f, 1e-3f);
  EXPECT_LT(rb.Velocity().Length(), 1e-3f);
  EXPECT_TRUE(rb.IsSleeping()) << "a ball lying still is put to rest";
  EXPECT_EQ(ball.GetTransform().Position(), rb.Position()) << "the pose is written back into the transform";
}

TEST_F(BodyFixture, GravityActsOnlyOnDynamicBodiesWithScale) {
  struct Case {
    const char* name;
    RigidbodyType2D type;
    float gravityScale;
    bool falls;
  } cases[] = {
      {"dynamic", RigidbodyType2D::Dynamic, 1.0f, true},
      {"dynamic, gravity scale 0", RigidbodyType2D::Dynamic, 0.0f, false},
      {"kinematic", RigidbodyType2D::Kinematic, 1.0f, false},
      {"static", RigidbodyType2D::Static, 1.0f, false},
  };
  std::vector<GameObject*> objects;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Three units apart, so balls of radius 0.5 cannot touch and disturb each other.
    GameObject& o = Ball(cases[i].name, {3.0f * static_cast<float>(i), 10}, 0.5f, cases[i].gravityScale);
    Body(o).SetBodyType(cases[i].type);
    objects.push_back(&o);
  }
  engine.RunFrames(60);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    float y = objects[i]->GetTransform().Position().y;
    if (cases[i].falls) {
      // Sixty steps of semi-implicit Euler: the drop is g·dt²·(1 + 2 + … + 60).
      EXPECT_NEAR(y, 10.0f - 9.81f * kDt * kDt * 1830.0f, 1e-3f) << cases[i].name;
    } else {
      // Compared exactly: a body that does not fall must not drift at all.
      EXPECT_EQ(y, 10.0f) << cases[i].name;
    }
  }
}

TEST_F(BodyFixture, KinematicBodyMovesByItsVelocityOnly) {
  GameObject& o = Ball("Paddle", {0, 0});
  Rigidbody2D& rb = Body(o);
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  rb.SetVelocity({2, 0});
  rb.AddForce({1000, 1000});  // ignored: kinematic bodies are not pushed
  engine.RunFrames(30);
  // 2 units a second for 30 frames, half a second, is 1 unit.
  EXPECT_NEAR(o.GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(o.GetTransform().Position().y, 0.0f);
  EXPECT_EQ(rb.Velocity(), (Vec2{2, 0}));
}

// Pushes once, from the fixed update that runs just before the world's step.
class Pusher : public Component {
 public:
  Vec2 force;
  ForceMode2D mode = ForceMode2D::Force;
  int pushes = 1;

 protected:
  void FixedUpdate() override {
    // pushes falls below zero on later steps and the test stays false, so the default of 1 gives
    // exactly one push.
    if (pushes-- > 0) GetComponent<Rigidbody2D>()->AddForce(force, mode);
  }
};

TEST_F(BodyFixture, ForceChangesVelocityOverOneStepAndImpulseAtOnce) {
  struct Case {
    ForceMode2D mode;
    float expectedDeltaV;  // for a force of 10 on a mass of 2
  } cases[] = {{ForceMode2D::Force, 10.0f * kDt / 2.0f}, {ForceMode2D::Impulse, 10.0f / 2.0f}};
  for (const Case& c : cases) {
    // Gravity is off, so the push is the only thing that can change the velocity.
    GameObject& o = Ball("Pushed", {0, 0}, 0.5f, 0.0f);
    Rigidbody2D& rb = Body(o);
    rb.SetMass(2.0f);
    rb.SetAngularDrag(0.0f);
    auto& pusher = o.AddComponent<Pusher>();
    pusher.force = {10, 0};
    pusher.mode = c.mode;
    engine.RunFrames(1);
    EXPECT_NEAR(rb.Velocity().x, c.expectedDeltaV, 1e-6f);
    EXPECT_EQ(rb.Velocity().y, 0.0f);
    // Pusher adds nothing in this step. If the first force were still there, the velocity would
    // reach 0.167.
    engine.RunFrames(1);
    EXPECT_NEAR(rb.Velocity().x, c.expectedDeltaV, 1e-6f)
        << "a force is spent in the step after it was added";
    GameObject::Destroy(o);
    engine.RunFrames(1);
  }
}

TEST_F(BodyFixture, MassComesFromTheFieldOrFromDensity) {
  GameObject& fixed = Ball("Fixed", {0, 0}, 0.5f, 0.0f);
  Body(fixed).SetMass(3.0f);
  GameObject& automatic = Ball("Auto", {5, 0}, 0.5f, 0.0f);
  automatic.GetComponent<CircleCollider2D>()->SetDensity(4.0f);
  Body(automatic).SetUseAutoMass(true);
  world->SyncTransforms();
  EXPECT_FLOAT_EQ(Body(fixed).Mass(), 3.0f);
  // Area times density: π · 0.5² · 4 is about 3.14.
  EXPECT_NEAR(Body(automatic).Mass(), math::kPi * 0.25f * 4.0f, 1e-4f);

  CapturedLog log;
  // A negative mass is refused with an error and the earlier value of 3 stays.
  Body(fixed).SetMass(-1.0f);
  EXPECT_FLOAT_EQ(Body(fixed).Mass(), 3.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "mass"));
}

// Turns its object a little every physics step.
class Spinner : public Component {
 public:
  float degreesPerStep = 3.0f;

 protected:
  void FixedUpdate() override {
    Transform& t = GetTransform();
    // Adds to the current angle, so an error in the pose written back after a step would build up
    // and show at the end.
    t.SetLocalRotation(t.LocalRotation() + degreesPerStep);
  }
};

TEST_F(BodyFixture, BodyUnderARotatingParentTurnsWithIt) {
  for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    GameObject& pivot = Make("Pivot", {1, 1});
    pivot.AddComponent<Spinner>();
    // The position is relative to the pivot, so the arm starts at world (3, 1).
    GameObject& arm = Make("Arm", {2, 0}, &pivot);
    auto& rb = arm.AddComponent<Rigidbody2D>();
    rb.SetBodyType(type);
    // Without this the dynamic arm would fall away from the place the pivot gives it.
    rb.SetGravityScale(0.0f);
    arm.AddComponent<BoxCollider2D>().size = {1, 0.2f};
    engine.RunFrames(20);  // 60 degrees

    float expected = 60.0f;
    // (2, 0) turned by 60 degrees is (1, 1.732), which puts the arm at about (2, 2.732).
    Vec2 where = Vec2{1, 1} + math::Rotate({2, 0}, expected);
    EXPECT_NEAR(rb.Position().x, where.x, 1e-4f);
    EXPECT_NEAR(rb.Position().y, where.y, 1e-4f);
    EXPECT_NEAR(rb.Rotation(), expected, 1e-3f);
    // The world pose goes back into a transform whose parent has turned meanwhile. The local
    // position must come out unchanged, or the arm would creep along with each step.
    EXPECT_NEAR(arm.GetTransform().LocalPosition().x, 2.0f, 1e-4f)
        << "the body stays where it is in its parent";
    GameObject::Destroy(pivot);
    engine.RunFrames(1);
  }
}

TEST_F(BodyFixture, CodeMovesBodiesOfEveryTypeBeforeTheStep) {
  for (RigidbodyType2D type :
       {RigidbodyType2D::Static, RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    GameObject& o = Ball("Moved", {0, 0}, 0.5f, 0.0f);
    Body(o).SetBodyType(type);
    // Lets the body take part in a step at its first place, so what follows is a move and not the
    // initial placement.
    engine.RunFrames(1);
    o.GetTransform().SetPosition({4, -2});
    o.GetTransform().SetRotation(30.0f);
    engine.RunFrames(1);
    // With no gravity and no velocity the step adds nothing, so the position must match exactly.
    EXPECT_EQ(Body(o).Position(), (Vec2{4, -2}));
    EXPECT_NEAR(Body(o).Rotation(), 30.0f, 1e-4f);
    GameObject::Destroy(o);
    engine.RunFrames(1);
  }
}

TEST_F(BodyFixture, MovePositionCarriesAKinematicBodyToTheTargetInOneStep) {
  GameObject& o = Ball("Lift", {0, 0});
  Rigidbody2D& rb = Body(o);
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  // Covering half a unit in a sixtieth of a second takes a velocity of 30 units a second, which
  // must be gone again after the step.
  rb.MovePosition({0.5f, 0.25f});
  rb.MoveRotation(10.0f);
  engine.RunFrames(1);
  EXPECT_EQ(rb.Position(), (Vec2{0.5f, 0.25f}));
  EXPECT_EQ(o.GetTransform().Position(), (Vec2{0.5f, 0.25f}));
  EXPECT_NEAR(rb.Rotation(), 10.0f, 1e-4f);
  EXPECT_EQ(rb.Velocity(), Vec2{}) << "the travel velocity does not outlast the move";
  // More frames without a new target: the body has to stay and not travel on.
  engine.RunFrames(5);
  EXPECT_EQ(rb.Position(), (Vec2{0.5f, 0.25f}));
}

TEST_F(BodyFixture, ChangedGravityWakesRestingBodies) {
  StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& ball = Ball("Ball", {0, 1.5f});
  engine.RunFrames(120);
  // Stops here if the ball is still awake, because the rest would then show nothing about waking.
  ASSERT_TRUE(Body(ball).IsSleeping());
  world->SetGravity({0, 9.81f});
  engine.RunFrames(30);
  // With gravity turned upwards the ball rises about 1.27 in 30 steps, from rest at 1 to about
  // 2.27.
  EXPECT_GT(ball.GetTransform().Position().y, 2.0f);
  EXPECT_EQ(world->Gravity(), (Vec2{0, 9.81f}));
}

TEST_F(BodyFixture, VelocitySurvivesTheBodyLeavingTheWorld) {
  GameObject& o = Ball("Ball", {0, 0}, 0.5f, 0.0f);
  Body(o).SetVelocity({1, 2});
  engine.RunFrames(1);
  // Takes the body out of the world, so the velocity read below must be kept by the component.
  o.SetActive(false);
  EXPECT_FALSE(Body(o).HasBody());
  EXPECT_EQ(Body(o).Velocity(), (Vec2{1, 2}));
  o.SetActive(true);
  EXPECT_EQ(Body(o).Velocity(), (Vec2{1, 2}));
}

// A small contraption with every kind of body, collider and contact, built the same way twice.
std::vector<std::uint32_t> RunContraption(int frames) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Contraption"));
  scene.AddSystem<PhysicsWorld>();
  scene.StartScene();
  auto box = [&](const char* name, Vec2 p, Vec2 size, float rot) {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPose(p, rot, {1, 1});
    o.AddComponent<BoxCollider2D>().size = size;
    return &o;
  };
  box("Floor", {0, -6}, {20, 1}, 0);
  box("Left", {-8, 0}, {1, 12}, 0);
  box("Right", {8, 0}, {1, 12}, 0);
  box("Ramp", {-3, -1}, {6, 0.3f}, -20);
  GameObject& paddle = *box("Paddle", {3, -3}, {4, 0.3f}, 0);
  paddle.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  // Turns at 90 degrees a second for the whole run, so it keeps stirring the balls that reach it.
  paddle.GetComponent<Rigidbody2D>()->SetAngularVelocity(90);
  GameObject& well = scene.CreateObject("Well");
  well.GetTransform().SetLocalPosition({0, -4});
  auto& wellShape = well.AddComponent<CircleCollider2D>();
  wellShape.radius = 2;
  wellShape.isTrigger = true;
  auto& pull = well.AddComponent<PointEffector2D>();
  // A negative magnitude pulls bodies towards the well's centre. The circle is a trigger, so it
  // does not hold them off.
  pull.forceMagnitude = -15;
  GameObject& wedge = scene.CreateObject("Wedge");
  // The scale of -1 mirrors the L-shaped outline below, which also reverses the direction in which
  // its points run.
  wedge.GetTransform().SetLocalPose({5, 2}, 0, {-1, 1});
  wedge.AddComponent<PolygonCollider2D>().points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 24; ++i) {
    GameObject& o = scene.CreateObject("Ball" + std::to_string(i));
    // The row runs from x = -6 to 6.65, between the walls. Neighbours start at least 0.626 apart,
    // just over the largest sum of two neighbouring radii, 0.32 + 0.30.
    o.GetTransform().SetLocalPosition(
        {-6.0f + 0.55f * static_cast<float>(i), 4.0f + 0.3f * static_cast<float>(i % 5)});
    auto& rb = o.AddComponent<Rigidbody2D>();
    // Every other ball takes its mass from its size, so both ways of setting the mass are part of
    // the run.
    rb.useAutoMass = i % 2 == 0;
    auto& c = o.AddComponent<CircleCollider2D>();
    c.radius = 0.2f + 0.02f * static_cast<float>(i % 7);
    c.bounciness = 0.3f;
    bodies.push_back(&rb);
  }
  engine.RunFrames(frames);
  std::vector<std::uint32_t> bits;
  for (Rigidbody2D* rb : bodies) {
    for (float v : {rb->Position().x, rb->Position().y, rb->Rotation(), rb->Velocity().x, rb->Velocity().y}) {
      // The raw bits make the comparison exact: 0 and -0 differ, though they are equal as floats.
      // They are also plain values that outlive the engine, which ends with this function.
      bits.push_back(std::bit_cast<std::uint32_t>(v));
    }
  }
  return bits;
}

TEST(PhysicsDeterminism, SameSceneRunTwiceEndsBitForBitAlike) {
  std::vector<std::uint32_t> first = RunContraption(600);
  std::vector<std::uint32_t> second = RunContraption(600);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first, second);
  EXPECT_NE(first, RunContraption(599)) << "the comparison must see motion to mean anything";
}

}  // namespace
}  // namespace bw::test
