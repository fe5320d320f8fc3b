#include "PhysicsScene.h"

namespace bw::test {
namespace {

struct EffectorFixture : PhysicsScene {
  /// An object at the origin with a trigger circle of `radius` and a point effector on it.
  PointEffector2D& Well(float radius, float magnitude, EffectorForceMode2D mode, float drag = 0) {
    GameObject& well = Make("Well", {0, 0});
    auto& area = well.AddComponent<CircleCollider2D>();
    area.radius = radius;
    area.isTrigger = true;
    auto& effector = well.AddComponent<PointEffector2D>();
    effector.forceMagnitude = magnitude;
    effector.forceMode = mode;
    effector.drag = drag;
    return effector;
  }
};

TEST_F(EffectorFixture, PointEffectorPullsOrPushesBodiesInsideItsTrigger) {
  struct Case {
    const char* name;
    float magnitude;
    EffectorForceMode2D mode;
    bool enabled;
    float minX, maxX;  // where the ball, starting at x = 3, ends
  } cases[] = {
      {"negative pulls to the centre", -20, EffectorForceMode2D::Constant, true, -0.1f, 0.1f},
      {"positive pushes out of reach", 20, EffectorForceMode2D::Constant, true, 5.25f, 1e9f},
      {"disabled does nothing", -20, EffectorForceMode2D::Constant, false, 3.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointEffector2D& effector = Well(5, c.magnitude, c.mode, 3);
    GameObject& well = effector.GetGameObject();
    effector.SetEnabled(c.enabled);
    GameObject& ball = Ball("Ball", {3, 0}, 0.25f, 0.0f);
    GameObject& outsider = Ball("Outsider", {0, 8}, 0.25f, 0.0f);
    engine.RunFrames(300);
    Vec2 p = ball.GetTransform().Position();
    EXPECT_GE(p.x, c.minX);
    EXPECT_LE(p.x, c.maxX);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_EQ(outsider.GetTransform().Position(), (Vec2{0, 8}))
        << "bodies outside its trigger are left alone";
    GameObject::Destroy(well);
    GameObject::Destroy(ball);
    GameObject::Destroy(outsider);
    engine.RunFrames(1);
  }
}

TEST_F(EffectorFixture, OnlySolidCollidersFeelThePull) {
  // Arrows are dynamic bodies with a trigger collider only: they cross a goal or a launcher on
  // their line. A solid body on the same line is pulled and slowed.
  struct Case {
    const char* name;
    bool trigger;
    bool pulled;
  } cases[] = {
      {"a trigger-only body flies straight through", true, false},
      {"a solid body is pulled and slowed", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& well = Well(1, -30, EffectorForceMode2D::Constant, 4).GetGameObject();
    GameObject& dart = Make("Dart", {-2, 0.5f});
    dart.AddComponent<Rigidbody2D>().SetGravityScale(0);
    auto& shape = dart.AddComponent<BoxCollider2D>();
    shape.size = {0.8f, 0.2f};
    shape.isTrigger = c.trigger;
    engine.RunFrames(1);
    Body(dart).SetVelocity({4, 0});
    engine.RunFrames(30);  // half a second: well into the field and past its centre
    Vec2 v = Body(dart).Velocity();
    Vec2 p = dart.GetTransform().Position();
    if (c.pulled) {
      EXPECT_LT(v.x, 3.0f);
      EXPECT_LT(p.y, 0.45f);
    } else {
      EXPECT_NEAR(v.x, 4.0f, 1e-4f);
      EXPECT_NEAR(v.y, 0.0f, 1e-4f);
      EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    }
    GameObject::Destroy(well);
    GameObject::Destroy(dart);
    engine.RunFrames(1);
  }
}

TEST_F(EffectorFixture, ForceFallsOffWithDistanceByMode) {
  // One step on a unit mass from rest: the velocity gained is the force times dt.
  struct Case {
    EffectorForceMode2D mode;
    float distanceScale;
    float expectedForce;  // at a distance of 2
  } cases[] = {
      {EffectorForceMode2D::Constant, 1, 8},
      {EffectorForceMode2D::InverseLinear, 1, 4},
      {EffectorForceMode2D::InverseSquared, 1, 2},
      {EffectorForceMode2D::InverseLinear, 0.5f, 8},
  };
  for (const Case& c : cases) {
    PointEffector2D& effector = Well(5, -8, c.mode);
    GameObject& well = effector.GetGameObject();
    effector.distanceScale = c.distanceScale;
    GameObject& ball = Ball("Ball", {2, 0}, 0.25f, 0.0f);
    engine.RunFrames(1);  // the overlap is found after the first step
    EXPECT_EQ(Body(ball).Velocity(), Vec2{});
    engine.RunFrames(1);
    EXPECT_NEAR(Body(ball).Velocity().x, -c.expectedForce * Time::kFixedDeltaTime, 1e-5f);
    GameObject::Destroy(well);
    GameObject::Destroy(ball);
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace bw::test
