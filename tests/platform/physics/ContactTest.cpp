/*
 * Checks which contact calls objects receive, how often and in what order, as bodies meet, part,
 * are removed or change. Tests attach a ContactLog to the objects they watch, run frames and
 * compare the recorded lines, often as a whole list so that a stray or repeated call fails too.
 * Enters come out of a step; a deactivation or disabling delivers the exits within the call
 * itself, while solid bodies that merely part get theirs after a short wait. Frames advance a
 * sixtieth of a second, which the distances and frame counts rely on.
 */
#include <functional>

#include "PhysicsScene.h"

namespace bw::test {
namespace {

using ContactFixture = PhysicsScene;

TEST_F(ContactFixture, BallPassingThroughATriggerEntersAndExitsOnceEach) {
  GameObject& zone = StaticBox("Zone", {0, 0}, {2, 2}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {-3, 0}, 0.5f, 0.0f);
  auto& ballLog = ball.AddComponent<ContactLog>();
  Body(ball).SetVelocity({3, 0});

  int enteredAt = -1;
  // The ball's rear edge leaves the zone at x = 1 after 4.5 units, or 90 steps, so 180 frames
  // leave ample room for the exit.
  for (int frame = 0; frame < 180; ++frame) {
    engine.RunFrames(1);
    if (enteredAt < 0 && zoneLog.Count("TriggerEnter") == 1) enteredAt = frame;
  }
  EXPECT_EQ(zoneLog.Lines(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
  EXPECT_EQ(ballLog.Lines(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
  // Edges meet when the ball has covered 1.5 units at 3 units per second: the 30th step.
  EXPECT_NEAR(enteredAt, 29, 1);
}

TEST_F(ContactFixture, ColliderOfManyFixturesMeetsAnotherOnce) {
  // Four segments and a concave outline are several Box2D fixtures, but one collider each.
  GameObject& floor = Make("Floor", {0, 0});
  floor.AddComponent<EdgeCollider2D>().points = {{-8, 0}, {-3, 0}, {-1, 0}, {1, 0}, {8, 0}};
  auto& floorLog = floor.AddComponent<ContactLog>();
  // With a radius of 0.5 the ball starts 0.01 deep in the floor, so it touches from the start
  // instead of dropping onto it.
  GameObject& ball = Ball("Ball", {-6, 0.49f});
  Body(ball).SetVelocity({6, 0});
  engine.RunFrames(120);  // rolls across every joint
  // Beyond the last joint at x = 1, so the ball has crossed the ones at -3, -1 and 1.
  EXPECT_GT(ball.GetTransform().Position().x, 2.0f);
  EXPECT_EQ(floorLog.Lines(), (std::vector<std::string>{"CollisionEnter Ball"}));
}

TEST_F(ContactFixture, BodiesThatPartGetTheirExitsAFewStepsLater) {
  GameObject& floor = StaticBox("Floor", {0, 0}, {10, 1});
  auto& floorLog = floor.AddComponent<ContactLog>();
  // The centre is at the floor's top 0.5 plus the radius 0.5: already touching, and the downward
  // velocity holds it there.
  GameObject& ball = Ball("Ball", {0, 1.0f}, 0.5f, 0.0f);
  auto& ballLog = ball.AddComponent<ContactLog>();
  Body(ball).SetVelocity({0, -1});
  engine.RunFrames(30);
  ASSERT_EQ(floorLog.Lines(), (std::vector<std::string>{"CollisionEnter Ball"}));
  Body(ball).SetVelocity({0, 3});
  int exitedAt = -1;
  for (int frame = 0; frame < 30 && exitedAt < 0; ++frame) {
    engine.RunFrames(1);
    if (floorLog.Count("CollisionExit") == 1) exitedAt = frame;
  }
  EXPECT_EQ(floorLog.Lines(), (std::vector<std::string>{"CollisionEnter Ball", "CollisionExit Ball"}));
  EXPECT_EQ(ballLog.Lines(), (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
  // A parted pair waits a tenth of a second for a touch that would keep it together.
  EXPECT_GE(exitedAt, 2);
  // A tenth of a second is 6 steps; frame counts from 0, so the range 2 to 8 stands for the 3rd to
  // the 9th step.
  EXPECT_LE(exitedAt, 8);
}

TEST_F(ContactFixture, CollisionRecordDescribesTheImpactFromEachSide) {
  GameObject& floor = StaticBox("Floor", {0, 0}, {10, 1});
  auto& floorLog = floor.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {0, 3});
  auto& ballLog = ball.AddComponent<ContactLog>();
  // Falling from 3 to the rest height of 1 takes about 0.64 seconds, some 39 steps, so the impact
  // lies well inside these 60.
  engine.RunFrames(60);
  ASSERT_EQ(ballLog.Count("CollisionEnter", "Floor"), 1);
  ASSERT_EQ(floorLog.Count("CollisionEnter", "Ball"), 1);

  EXPECT_EQ(ballLog.lastThis, "Ball");
  EXPECT_GE(ballLog.lastContactCount, 1);
  EXPECT_NEAR(ballLog.lastPoint.y, 0.5f, 0.05f) << "the point lies where the two meet";
  EXPECT_NEAR(ballLog.lastNormal.y, -1.0f, 1e-3f) << "from the ball towards the floor";
  EXPECT_NEAR(floorLog.lastNormal.y, 1.0f, 1e-3f);
  // Fallen two units: about 6.3 units per second, the ball downwards relative to the floor.
  EXPECT_NEAR(ballLog.lastRelativeVelocity.y, -6.2f, 0.3f);
  EXPECT_EQ(floorLog.lastRelativeVelocity, -ballLog.lastRelativeVelocity);
}

// Ends the ball's part in the scene in one of the ways a game does.
struct Removal {
  const char* name;
  // Takes the engine as well because a destroyed object goes when a frame runs, not within the
  // call.
  std::function<void(GameObject&, Engine&)> remove;
  bool ballSideLive;  // the ball's object still takes calls
  bool deactivated;   // and is inactive in its hierarchy
};

TEST_F(ContactFixture, RemovingABodyTellsTheOtherSidesAtOnceWithTheObjectInactive) {
  Removal removals[] = {
      {"object deactivated", [](GameObject& o, Engine&) { o.SetActive(false); }, false, true},
      {"parent deactivated", [](GameObject& o, Engine&) { o.Parent()->SetActive(false); }, false, true},
      {"object destroyed",
       [](GameObject& o, Engine& e) {
         // This entry leaves out deactivated, which is then false: a destroyed ball is expected to
         // be reported as not live, yet still active.
         GameObject::Destroy(o);
         e.RunFrames(1);
       },
       false},
      {"collider disabled", [](GameObject& o, Engine&) { o.GetComponent<Collider2D>()->SetEnabled(false); },
       true, false},
      {"rigid body disabled",
       [](GameObject& o, Engine&) { o.GetComponent<Rigidbody2D>()->SetEnabled(false); }, true, false},
      {"not simulated", [](GameObject& o, Engine&) { o.GetComponent<Rigidbody2D>()->SetSimulated(false); },
       true, false},
  };
  for (const Removal& r : removals) {
    SCOPED_TRACE(r.name);
    GameObject& floor = StaticBox("Floor", {0, 0}, {4, 1});
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& zone = StaticBox("Zone", {0, 1}, {3, 3}, true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& holder = Make("Holder", {0, 0});
    GameObject& ball = Make("Ball", {0, 1}, &holder);
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>();
    std::vector<ContactLog::Entry> ballHeard;
    // A log kept in the component would die with the ball when it is destroyed, so the entries go
    // to a vector that outlives it.
    ball.AddComponent<ContactLog>().external = &ballHeard;
    engine.RunFrames(10);
    ASSERT_EQ(floorLog.Lines(), (std::vector<std::string>{"CollisionEnter Ball"}));
    ASSERT_EQ(zoneLog.Lines(), (std::vector<std::string>{"TriggerEnter Ball"}));

    r.remove(ball, engine);
    ASSERT_EQ(floorLog.Count("CollisionExit", "Ball"), 1);
    ASSERT_EQ(zoneLog.Count("TriggerExit", "Ball"), 1);
    for (auto* log : {&floorLog, &zoneLog}) {
      EXPECT_EQ(log->entries.back().otherLive, r.ballSideLive);
      EXPECT_EQ(log->entries.back().otherActive, !r.deactivated);
    }
    ASSERT_EQ(ballHeard.size(), r.ballSideLive ? 4u : 2u) << "a dormant object hears nothing";
    if (r.ballSideLive) {
      EXPECT_EQ(ballHeard[2].what, "CollisionExit");
      EXPECT_EQ(ballHeard[3].what, "TriggerExit");
    }

    engine.RunFrames(5);
    // The two entries are the enter and the exit; a second exit for the same pair would make
    // three.
    EXPECT_EQ(floorLog.entries.size(), 2u) << "nothing more once it is gone";
    EXPECT_EQ(zoneLog.entries.size(), 2u);
    GameObject::Destroy(floor);
    GameObject::Destroy(zone);
    GameObject::Destroy(holder);
    // Lets the destructions finish before ballHeard goes out of scope, as the ball's log may still
    // point to it.
    engine.RunFrames(1);
  }
}

TEST_F(ContactFixture, ReenablingStartsContactsAnew) {
  GameObject& zone = StaticBox("Zone", {0, 0}, {3, 3}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {0, 0}, 0.5f, 0.0f);
  engine.RunFrames(1);
  // No frame runs between the two calls: the exit must come from the deactivation itself, and the
  // new enter waits for the next step.
  ball.SetActive(false);
  ball.SetActive(true);
  EXPECT_EQ(zoneLog.Lines(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
  engine.RunFrames(1);
  EXPECT_EQ(zoneLog.Count("TriggerEnter", "Ball"), 2);
}

// On its first trigger contact, takes one ball away and marks another for destruction.
class Saboteur : public Component {
 public:
  GameObject* deactivate = nullptr;
  GameObject* destroy = nullptr;
  void OnTriggerEnter2D(Collider2D&) override {
    // Takes effect inside this call, unlike Destroy below, which waits for the end of the frame;
    // the test relies on both.
    if (deactivate) deactivate->SetActive(false);
    if (destroy) GameObject::Destroy(*destroy);
    // Cleared so that later enters do nothing and no pointer to the destroyed ball is kept.
    deactivate = destroy = nullptr;
  }
};

TEST_F(ContactFixture, ContactsOfTheSameStepSurviveEarlierCallsRemovingTheirObjects) {
  GameObject& zone = StaticBox("Zone", {0, 0}, {6, 2}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  auto& saboteur = zone.AddComponent<Saboteur>();
  // The zone spans x from -3 to 3, so the three balls enter in the same step and are reported in
  // the order they were made: A's enter removes B before its turn.
  GameObject& a = Ball("A", {-2, 0}, 0.5f, 0.0f);
  GameObject& b = Ball("B", {0, 0}, 0.5f, 0.0f);
  GameObject& c = Ball("C", {2, 0}, 0.5f, 0.0f);
  auto& bLog = b.AddComponent<ContactLog>();
  saboteur.deactivate = &b;
  saboteur.destroy = &c;
  engine.RunFrames(2);
  // B left before its enter was delivered: the zone never hears of it. C is destroyed at the
  // end of the frame and leaves then.
  EXPECT_EQ(zoneLog.Lines(), (std::vector<std::string>{"TriggerEnter A", "TriggerEnter C", "TriggerExit C"}));
  EXPECT_TRUE(bLog.entries.empty());
  EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST_F(ContactFixture, RebuildsAndTypeChangesDoNotInterruptContacts) {
  StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& zone = StaticBox("Zone", {0, 1}, {4, 4}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {0, 1});
  auto& ballLog = ball.AddComponent<ContactLog>();
  engine.RunFrames(30);
  const std::vector<std::string> entered = {"CollisionEnter Floor", "TriggerEnter Zone"};
  ASSERT_EQ(ballLog.Lines(), entered);

  ball.GetComponent<CircleCollider2D>()->SetFriction(0.9f);  // rebuilds the fixture
  engine.RunFrames(10);
  // Kinematic for a single step, in which the floor contact stops touching; that is shorter than
  // the tenth of a second a parted pair waits, so no exit is due.
  Body(ball).SetBodyType(RigidbodyType2D::Kinematic);
  engine.RunFrames(1);
  Body(ball).SetBodyType(RigidbodyType2D::Dynamic);
  // Ten steps outlast that wait, so an exit held back by either change would have shown.
  engine.RunFrames(10);
  EXPECT_EQ(ballLog.Lines(), entered);

  // Kinematic against static never touches solidly: that contact really ends, the trigger stays
  // through a change of scale too.
  Body(ball).SetBodyType(RigidbodyType2D::Kinematic);
  engine.RunFrames(5);
  ball.GetTransform().SetLocalScale({1.5f, 1.5f});
  // Ten steps have passed since the change of type, so the wait is over and the floor's exit has
  // come; the scaled ball still lies inside the zone.
  engine.RunFrames(5);
  EXPECT_EQ(ballLog.Lines(),
            (std::vector<std::string>{"CollisionEnter Floor", "TriggerEnter Zone", "CollisionExit Floor"}));
  EXPECT_EQ(zoneLog.Lines(), (std::vector<std::string>{"TriggerEnter Ball"}));
}

TEST_F(ContactFixture, TriggersMeetWhatHasAMovingBodyOnOneSide) {
  struct Case {
    const char* name;
    bool otherTrigger;
    bool otherBody;  // on a kinematic rigid body rather than a static body of its own
    bool triggerBody;
    // True where either side is on a kinematic body. Box2D itself pairs two bodies only if at
    // least one is dynamic, so the kinematic cases need more than its own contacts.
    bool meet;
  } cases[] = {
      {"static trigger, static collider", false, false, false, false},
      {"static trigger, static trigger", true, false, false, false},
      {"static trigger, kinematic collider", false, true, false, true},
      {"static trigger, kinematic trigger", true, true, false, true},
      {"kinematic trigger, static collider", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = StaticBox("Zone", {0, 0}, {2, 2}, true);
    if (c.triggerBody) zone.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& log = zone.AddComponent<ContactLog>();
    GameObject& other = StaticBox("Other", {0.5f, 0}, {1, 1}, c.otherTrigger);
    if (c.otherBody) other.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    engine.RunFrames(2);
    EXPECT_EQ(log.Count("TriggerEnter", "Other"), c.meet ? 1 : 0);
    EXPECT_EQ(log.Count("CollisionEnter"), 0);
    GameObject::Destroy(zone);
    GameObject::Destroy(other);
    engine.RunFrames(1);
  }
}

// A trigger that stands still is told of each moving collider over it, in the order the
// colliders were made, whatever else stands still beside it; bodies not simulated are never met.
TEST_F(ContactFixture, AStandingTriggerMeetsWhatMovesOverItInTheOrderItWasMade) {
  GameObject& zone = StaticBox("Zone", {0, 0}, {4, 4}, true);
  auto& log = zone.AddComponent<ContactLog>();
  StaticBox("Wall", {1, 0}, {1, 1});
  StaticBox("Other zone", {-1, 0}, {1, 1}, true);
  auto mover = [&](const std::string& name, Vec2 at, bool trigger, bool simulated) -> GameObject& {
    GameObject& o = StaticBox(name, at, {0.5f, 0.5f}, trigger);
    auto& body = o.AddComponent<Rigidbody2D>();
    body.bodyType = RigidbodyType2D::Kinematic;
    body.simulated = simulated;
    return o;
  };
  // Made in the order C, A, B so that sorting by name would fail. A is a trigger itself, Far lies
  // outside the zone, which ends at x = 2, and Resting overlaps it but is not simulated.
  mover("C", {1.5f, 1.5f}, false, true);
  GameObject& a = mover("A", {-1.5f, -1.5f}, true, true);
  mover("Far", {8, 0}, false, true);
  mover("Resting", {0, 1}, false, false);
  mover("B", {0, -1}, false, true);
  engine.RunFrames(2);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TriggerEnter C", "TriggerEnter A", "TriggerEnter B"}));
  log.entries.clear();
  // One frame suffices for this exit: unlike solid bodies that part, a trigger's pair is expected
  // to end at the next step.
  a.GetTransform().SetPosition({8, 3});
  engine.RunFrames(1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TriggerExit A"}));
}

TEST_F(ContactFixture, TriggerMovedByCodeOntoARestingBallSeesIt) {
  StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& ball = Ball("Ball", {0, 1});
  engine.RunFrames(120);
  // The sleep is the point: Box2D refreshes a contact only while a body in it is awake and not
  // static, and here one is asleep and the other static.
  ASSERT_TRUE(Body(ball).IsSleeping());
  GameObject& zone = StaticBox("Zone", {6, 1}, {1, 1}, true);
  auto& log = zone.AddComponent<ContactLog>();
  engine.RunFrames(2);
  EXPECT_TRUE(log.entries.empty());
  zone.GetTransform().SetPosition({0, 1});  // as a drag would
  engine.RunFrames(1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TriggerEnter Ball"}));
  zone.GetTransform().SetPosition({6, 1});
  engine.RunFrames(1);
  EXPECT_EQ(log.Count("TriggerExit", "Ball"), 1);
}

// A standing trigger reshaped where it stands (a field, its scale, its offset) is judged by its
// new shape at the next step: it reaches a ball hanging beside it, and lets it go when it
// shrinks back.
TEST_F(ContactFixture, StandingTriggerReshapedInPlaceMeetsByItsNewShape) {
  struct Case {
    const char* name;
    // Each grow reaches the ball, which spans x from 2.1 to 2.9: a size or scale of 6 takes the
    // box to x = 3, and the offset of 2.5 moves it to between 2 and 3. Each shrink brings its
    // right edge back to 0.5.
    std::function<void(GameObject&, BoxCollider2D&)> grow;
    std::function<void(GameObject&, BoxCollider2D&)> shrink;
  } cases[] = {
      {"size field",
       [](GameObject&, BoxCollider2D& box) {
         box.size = {6, 1};
       },
       [](GameObject&, BoxCollider2D& box) {
         box.size = {1, 1};
       }},
      {"scale",
       [](GameObject& o, BoxCollider2D&) {
         o.GetTransform().SetLocalScale({6, 1});
       },
       [](GameObject& o, BoxCollider2D&) {
         o.GetTransform().SetLocalScale({1, 1});
       }},
      {"offset",
       [](GameObject&, BoxCollider2D& box) {
         box.offset = {2.5f, 0};
       },
       [](GameObject&, BoxCollider2D& box) {
         box.offset = {0, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = StaticBox("Zone", {0, 0}, {1, 1}, true);
    auto& box = *zone.GetComponent<BoxCollider2D>();
    auto& log = zone.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", {2.5f, 0}, 0.4f, 0.0f);
    engine.RunFrames(3);
    EXPECT_TRUE(log.entries.empty());
    c.grow(zone, box);
    engine.RunFrames(1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TriggerEnter Ball"}));
    c.shrink(zone, box);
    engine.RunFrames(1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    GameObject::Destroy(zone);
    GameObject::Destroy(ball);
    engine.RunFrames(1);
  }
}

TEST_F(ContactFixture, StaticShapeMovedUnderARestingBallLiftsIt) {
  StaticBox("Floor", {0, 0}, {10, 1});
  GameObject& ball = Ball("Ball", {0, 1});
  GameObject& block = StaticBox("Block", {5, 1}, {1, 1});
  engine.RunFrames(120);
  ASSERT_TRUE(Body(ball).IsSleeping());
  // The block now spans y from 0.3 to 1.3 and encloses the ball's centre at 1. Pushed out at the
  // top, the ball rests at 1.3 + 0.5 = 1.8; pushed out sideways it would end near 1 again.
  block.GetTransform().SetPosition({0, 0.8f});
  engine.RunFrames(60);
  EXPECT_GT(ball.GetTransform().Position().y, 1.7f) << "woken and pushed on top of the block";
}

}  // namespace
}  // namespace bw::test
