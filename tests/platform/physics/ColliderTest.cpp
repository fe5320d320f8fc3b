/*
 * Checks how collider components turn their fields and transforms into shapes, and which body
 * those shapes hang on. Tests build objects in the fixture's scene, change a field, scale or
 * parent, then ask the collider, the world or Box2D itself what lies at a point. Collider queries
 * such as OverlapPoint are expected to answer for the current fields without a step, while
 * Box2DShapeAt sees what the last step left, so a frame must run before it. Destroy is completed
 * by a frame, which is why loops that reuse the scene end with one.
 */
#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "PhysicsScene.h"
#include "platform/physics/WorldState.h"

namespace bw::test {
namespace {

using ColliderFixture = PhysicsScene;

// The outline runs counterclockwise, with arms one unit thick and a concave corner at (1, 1); the
// square from there to (3, 3) is the notch, inside the bounding box but outside the shape.
const std::vector<Vec2> kLShape = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST_F(ColliderFixture, MirroredConcavePolygonHasTheMirroredShape) {
  GameObject& l = Make("L", {0, 0});
  l.AddComponent<PolygonCollider2D>().points = kLShape;
  auto& shape = *l.GetComponent<PolygonCollider2D>();
  EXPECT_TRUE(shape.OverlapPoint({2.5f, 0.5f}));
  EXPECT_FALSE(shape.OverlapPoint({2.0f, 2.0f})) << "the notch of the L is outside";

  // A negative scale on one axis also flips the winding from counterclockwise to clockwise, so
  // both directions are covered.
  l.GetTransform().SetLocalScale({-1, 1});
  EXPECT_TRUE(shape.OverlapPoint({-2.5f, 0.5f}));
  EXPECT_TRUE(shape.OverlapPoint({-0.5f, 2.5f}));
  EXPECT_FALSE(shape.OverlapPoint({-2.0f, 2.0f}));
  EXPECT_FALSE(shape.OverlapPoint({2.5f, 0.5f}));
  // Mirroring swaps the sides: the corner at x = 3 becomes the left edge at -3, so the minimum has
  // to be found anew after scaling.
  Rect b = shape.Bounds();
  EXPECT_NEAR(b.x, -3.0f, 1e-5f);
  EXPECT_NEAR(b.XMax(), 0.0f, 1e-5f);
  EXPECT_NEAR(b.YMax(), 3.0f, 1e-5f);
}

TEST_F(ColliderFixture, BallLandsOnAMirroredPolygonWhereTheMirrorPutsIt) {
  for (float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    StaticBox("Floor", {0, -4}, {20, 1});
    GameObject& l = Make("L", {0, 0});
    l.GetTransform().SetLocalScale({mirror, 1});
    l.AddComponent<PolygonCollider2D>().points = kLShape;
    auto& log = l.AddComponent<ContactLog>();
    // Above the lower arm of the mirrored L, in the empty notch of the plain one.
    GameObject& ball = Ball("Ball", {-2, 2}, 0.4f);
    // Two seconds at 60 steps per second. The mirrored arm covers x from -3 to 0 under the ball,
    // so it rests at 1 + 0.4 = 1.4; the plain L starts at x = 0, so the ball drops to the floor's
    // top at -3.5 and rests at -3.1.
    engine.RunFrames(120);
    float y = ball.GetTransform().Position().y;
    if (mirror < 0) {
      EXPECT_NEAR(y, 1.4f, 0.03f) << "rests on the arm's top at y = 1";
      EXPECT_EQ(log.Count("CollisionEnter", "Ball"), 1);
    } else {
      EXPECT_NEAR(y, -3.1f, 0.03f) << "falls past to the floor";
      EXPECT_EQ(log.Count("CollisionEnter", "Ball"), 0);
    }
    // Testing before decrementing suits the unsigned index: the body sees size - 1 down to 0, and
    // an empty scene is skipped.
    for (std::size_t i = scene->RootCount(); i-- > 0;) GameObject::Destroy(*scene->Root(i));
    engine.RunFrames(1);
  }
}

TEST_F(ColliderFixture, ScaleChangesRebuildTheShape) {
  GameObject& o = Make("Disc", {1, 0});
  auto& circle = o.AddComponent<CircleCollider2D>();
  circle.offset = {1, 0};
  EXPECT_TRUE(circle.OverlapPoint({1.6f, 0}));
  o.GetTransform().SetLocalScale({2, 1});
  // Offset and radius scale with the object; an uneven scale takes the larger factor.
  EXPECT_FALSE(circle.OverlapPoint({1.6f, 0}));
  EXPECT_TRUE(circle.OverlapPoint({3.9f, 0}));
  // As far above the centre, now at 1 + 2 * 1 = 3, as the last point was beside it: the disc stays
  // round although y is not scaled.
  EXPECT_TRUE(circle.OverlapPoint({3, 0.9f}));
  o.GetTransform().SetLocalScale({0, 0});
  EXPECT_FALSE(circle.HasShape()) << "scaled to nothing, silently";
  o.GetTransform().SetLocalScale({1, 1});
  EXPECT_TRUE(circle.HasShape());
}

TEST_F(ColliderFixture, ColliderWithoutBodyJoinsTheNearestAncestorsBody) {
  StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& cart = Make("Cart", {0, 3});
  auto& rb = cart.AddComponent<Rigidbody2D>();
  GameObject& middle = Make("Middle", {0, 0}, &cart);
  // Middle has no body, so the search has to climb past it to Cart. The wheel's world position is
  // (0 + 1, 3 - 0.5) = (1, 2.5).
  GameObject& wheel = Make("Wheel", {1, -0.5f}, &middle);
  auto& shape = wheel.AddComponent<CircleCollider2D>();
  shape.radius = 0.5f;
  world->SyncTransforms();
  EXPECT_EQ(shape.AttachedRigidbody(), &rb);
  EXPECT_EQ(world->BodyCount(), 2u) << "the floor's static body and the cart's";

  engine.RunFrames(180);
  // The wheel, one unit right and half a unit below the cart, rests on the floor's top at 0.5.
  EXPECT_NEAR(wheel.GetTransform().Position().y, 1.0f, 0.03f);
  // The floor's top at 0.5 plus the radius 0.5 puts the wheel at 1.0, and the cart is 0.5 above
  // it, provided it lands without tilting.
  EXPECT_NEAR(cart.GetTransform().Position().y, 1.5f, 0.03f);
  EXPECT_NEAR(wheel.GetTransform().LocalPosition().x, 1.0f, 1e-5f) << "the child keeps its place on the body";

  rb.SetEnabled(false);
  world->SyncTransforms();
  EXPECT_EQ(shape.AttachedRigidbody(), nullptr);
  EXPECT_TRUE(shape.HasShape()) << "without the body it stands on a static body of its own";
  // The cart's body is gone and the wheel's static one has come, so the count is unchanged.
  EXPECT_EQ(world->BodyCount(), 2u);
}

TEST_F(ColliderFixture, ColliderMovedRelativeToItsBodyFollows) {
  GameObject& body = Make("Body", {0, 0});
  body.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  GameObject& part = Make("Part", {1, 0}, &body);
  auto& box = part.AddComponent<BoxCollider2D>();
  EXPECT_TRUE(box.OverlapPoint({1, 0}));
  // Neither the body's transform nor a collider field changes here, so the shape goes stale unless
  // its place relative to the body is watched as well.
  part.GetTransform().SetLocalPosition({0, 3});
  EXPECT_TRUE(box.OverlapPoint({0, 3}));
  EXPECT_FALSE(box.OverlapPoint({1, 0}));
}

TEST_F(ColliderFixture, InvalidGeometryIsReportedOnceAndLeavesNoShape) {
  // For each case, add builds a collider whose geometry cannot make a shape, fix repairs it
  // through the setter, and message is a fragment the error must contain.
  struct Case {
    const char* name;
    std::function<Collider2D&(GameObject&)> add;
    std::function<void(Collider2D&)> fix;
    const char* message;
  } cases[] = {
      {"circle",
       [](GameObject& o) -> Collider2D& {
         auto& c = o.AddComponent<CircleCollider2D>();
         c.radius = -1;
         return c;
       },
       [](Collider2D& c) { static_cast<CircleCollider2D&>(c).SetRadius(1); }, "CircleCollider2D.radius"},
      {"box",
       [](GameObject& o) -> Collider2D& {
         auto& c = o.AddComponent<BoxCollider2D>();
         c.size = {2, 0};
         return c;
       },
       [](Collider2D& c) {
         static_cast<BoxCollider2D&>(c).SetSize({2, 1});
       },
       "BoxCollider2D.size"},
      {"crossed polygon",
       [](GameObject& o) -> Collider2D& {
         auto& c = o.AddComponent<PolygonCollider2D>();
         // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5); the fix takes the same
         // corners in order around the square.
         c.points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
         return c;
       },
       [](Collider2D& c) {
         static_cast<PolygonCollider2D&>(c).SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
       },
       "crosses"},
      {"edge of one point",
       [](GameObject& o) -> Collider2D& {
         auto& c = o.AddComponent<EdgeCollider2D>();
         c.points = {{1, 1}, {1, 1}};
         return c;
       },
       [](Collider2D& c) {
         static_cast<EdgeCollider2D&>(c).SetPoints({{0, 0}, {1, 1}});
       },
       "2 distinct points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedLog log;
    GameObject& o = Make("Broken", {0, 0});
    Collider2D& collider = c.add(o);
    engine.RunFrames(3);
    // A move gives the collider another reason to rebuild; the error must not repeat for it.
    o.GetTransform().SetPosition({1, 0});
    engine.RunFrames(3);
    EXPECT_FALSE(collider.HasShape());
    ASSERT_EQ(log.Lines().size(), 1u) << "reported once, not every step";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("Physics: Broken"), std::string::npos) << "says where";
    c.fix(collider);
    EXPECT_TRUE(collider.HasShape());
    GameObject::Destroy(o);
    engine.RunFrames(1);
  }
}

// Whether Box2D itself holds a solid (or, with `sensor`, a trigger) shape over `point`, read
// straight from its world after a step, with no sync of the game's own on the way.
bool Box2DShapeAt(PhysicsWorld& world, Vec2 point, bool sensor = false) {
  const b2World& w = world.State().Box2DWorld();
  for (const b2Body* body = w.GetBodyList(); body; body = body->GetNext()) {
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      // The sensor flag has to match exactly, so a trigger over the point does not count as solid,
      // nor the reverse. Box2D's edge and chain shapes contain no points, so edge colliders cannot
      // be found this way.
      if (f->IsSensor() == sensor && f->TestPoint({point.x, point.y})) return true;
    }
  }
  return false;
}

// Scripts and animations write colliders' fields straight, without a setter: the next step
// still builds the new shape, for every field the shape is made of.
TEST_F(ColliderFixture, FieldsWrittenWithoutASetterReachBox2DAtTheNextStep) {
  // The explicit return type matters: plain deduction would return a copy instead of the component
  // on the object.
  auto square = [](GameObject& o) -> Collider2D& {
    auto& c = o.AddComponent<PolygonCollider2D>();
    c.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    return c;
  };
  struct Case {
    const char* name;
    std::function<Collider2D&(GameObject&)> add;
    std::function<void(Collider2D&)> change;
    bool sensorAfter;
  } cases[] = {
      {"box size", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
       [](Collider2D& c) {
         static_cast<BoxCollider2D&>(c).size = {4, 1};
       },
       false},
      {"circle radius", [](GameObject& o) -> Collider2D& { return o.AddComponent<CircleCollider2D>(); },
       [](Collider2D& c) { static_cast<CircleCollider2D&>(c).radius = 2; }, false},
      {"offset", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
       [](Collider2D& c) {
         c.offset = {1.5f, 0};
       },
       false},
      {"trigger", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
       [](Collider2D& c) {
         auto& box = static_cast<BoxCollider2D&>(c);
         box.size = {4, 1};
         box.isTrigger = true;
       },
       true},
      {"polygon point moved", square,
       [](Collider2D& c) {
         // The slanted side now runs from (3, -0.5) to (0.5, 0.5) and passes y = 0 at x = 1.75,
         // just beyond the probe.
         static_cast<PolygonCollider2D&>(c).points[1] = {3, -0.5f};
       },
       false},
      {"polygon point added", square,
       [](Collider2D& c) {
         auto& points = static_cast<PolygonCollider2D&>(c).points;
         // Goes between the two right-hand corners, making a tip at x = 2; appended at the end it
         // would cross the outline.
         points.insert(points.begin() + 2, Vec2{2, 0});
       },
       false},
  };
  // Outside the shapes the cases start with and inside the changed ones.
  const Vec2 probe{1.5f, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = Make("Changing", {0, 0});
    Collider2D& collider = c.add(o);
    engine.RunFrames(2);
    ASSERT_TRUE(Box2DShapeAt(*world, {0, 0}));
    EXPECT_FALSE(Box2DShapeAt(*world, probe, c.sensorAfter));
    c.change(collider);
    engine.RunFrames(1);
    EXPECT_TRUE(Box2DShapeAt(*world, probe, c.sensorAfter));
    EXPECT_FALSE(Box2DShapeAt(*world, probe, !c.sensorAfter)) << "the old shape is gone";
    GameObject::Destroy(o);
    engine.RunFrames(1);
  }
}

// A NaN written into a field is the same NaN at every later step: reported once, not rebuilt
// and reported again each step; a real value afterwards brings the shape back.
TEST_F(ColliderFixture, NaNWrittenIntoAFieldIsReportedOnce) {
  GameObject& o = Make("Disc", {0, 0});
  auto& circle = o.AddComponent<CircleCollider2D>();
  engine.RunFrames(2);
  CapturedLog log;
  circle.radius = std::nanf("");
  // NaN compares unequal to itself, so a plain comparison with the last radius seen would find a
  // change at each of these steps.
  engine.RunFrames(5);
  EXPECT_FALSE(circle.HasShape());
  EXPECT_EQ(log.Lines().size(), 1u);
  circle.radius = 1;
  engine.RunFrames(1);
  EXPECT_TRUE(Box2DShapeAt(*world, {0.8f, 0}));
}

TEST_F(ColliderFixture, WorldQueriesFindCollidersInTheOrderTheyWereEnabled) {
  StaticBox("Back", {0, 0}, {4, 4});
  StaticBox("Front", {0, 0}, {2, 2}, true);
  std::vector<Collider2D*> all;
  // Back reaches 2 units each way and Front, a trigger, 1 unit, so this point is in both and (1.5,
  // 1.5) in Back alone.
  world->OverlapPointAll({0.5f, 0.5f}, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->GetGameObject().Name(), "Back");
  EXPECT_EQ(all[1]->GetGameObject().Name(), "Front");
  EXPECT_EQ(world->OverlapPoint({1.5f, 1.5f})->GetGameObject().Name(), "Back");
  EXPECT_EQ(world->OverlapPoint({5, 5}), nullptr);
}

TEST_F(ColliderFixture, ComponentsWithoutAWorldSayWhatIsMissing) {
  Engine bare;
  Scene& s = bare.SetActiveScene(std::make_unique<Scene>("NoPhysics"));
  s.StartScene();
  CapturedLog log;
  GameObject& o = s.CreateObject("Lonely");
  auto& rb = o.AddComponent<Rigidbody2D>();
  auto& c = o.AddComponent<CircleCollider2D>();
  bare.RunFrames(1);
  EXPECT_FALSE(rb.HasBody());
  EXPECT_FALSE(c.HasShape());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PhysicsWorld"));
}

}  // namespace
}  // namespace bw::test
