/*
 * Checks pooled factories from binding to reuse. The fixture puts a Context into a scene and binds
 * a Ball pool of two copies; building the context makes those copies under a group object, and
 * once the scene runs, Create takes one out and Dispose gives it back. Ball writes the hooks it
 * receives into its own history, so a test can compare whole call sequences. The made counter,
 * shared with the template copier, shows when the pool had to grow. SetUp stops short of building
 * the context, so a test can still add bindings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/DiError.h"
#include "platform/di/IPoolable.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Engine.h"

namespace bw::di {
namespace {

class GameManager : public Component {};

// Keeps its own history: the pool's order of calls is what is under test.
class Ball : public Component, public IPoolable {
 public:
  class Factory : public PlaceholderFactory<Ball> {};

  void Inject(GameManager& manager, SignalBus& bus) {
    history.push_back("Inject");
    receivedManager = &manager;
    receivedBus = &bus;
  }
  // The text depends on the object's state at the moment of the call, so a hook run before
  // activation shows up as "OnSpawned inactive" in a comparison. The pool is kept for Dispose.
  void OnSpawned(IMemoryPool& pool) override {
    history.push_back(IsActiveAndEnabled() ? "OnSpawned active" : "OnSpawned inactive");
    receivedPool = &pool;
  }
  void OnDespawned() override {
    history.push_back(IsActiveAndEnabled() ? "OnDespawned active" : "OnDespawned");
  }
  // Works only after a first OnSpawned, as receivedPool is null until then. It is not cleared on
  // despawn, so a second Dispose reaches the pool again, which the double-despawn test relies on.
  void Dispose() { receivedPool->Despawn(*this); }

  std::vector<std::string> history;
  GameManager* receivedManager = nullptr;
  SignalBus* receivedBus = nullptr;
  IMemoryPool* receivedPool = nullptr;

 protected:
  void Awake() override { history.push_back("Awake"); }
  void OnEnable() override {
    history.push_back(receivedManager ? "OnEnable" : "OnEnable without collaborators");
  }
  void OnDisable() override { history.push_back("OnDisable"); }
};

class Piece : public Component {
 public:
  class Factory : public PlaceholderFactory<Piece> {};
  // Written by the template copier, so a test can tell which pool an instance came from.
  std::string kind;
};

// Takes two factories of one type, told apart by their identifiers only.
class PoolSpawner : public Component {
 public:
  void Inject(Id<"RectFactory", Piece::Factory> rects, Id<"SpringFactory", Piece::Factory> springs) {
    receivedRects = rects;
    receivedSprings = springs;
  }
  Piece::Factory* receivedRects = nullptr;
  Piece::Factory* receivedSprings = nullptr;
};

// Captures made by reference, so the counter must outlive the copier. The increment comes before
// the name is built: the first copy is "Ball 1", and made equals the number of copies so far.
MemoryPoolBase::TemplateCopier CopiesOfBall(int& made) {
  return [&made] {
    auto copy = GameObject::CreateDetached("Ball " + std::to_string(++made));
    copy->SetTag("Ball");
    copy->AddComponent<Ball>();
    return copy;
  };
}

// kind is captured by value because the parameter is gone by the time the pool calls the copier.
MemoryPoolBase::TemplateCopier CopiesOfPiece(std::string kind) {
  return [kind] {
    auto copy = GameObject::CreateDetached(kind);
    // The pooled component need not sit on the copy's root.
    copy->CreateChild("Body").AddComponent<Piece>().kind = kind;
    return copy;
  };
}

struct MemoryPoolFixture : ::testing::Test {
  InjectorTable table;
  Engine engine;
  Context game{"Game", table};
  Scene* scene = nullptr;
  Context* context = nullptr;
  GameManager* manager = nullptr;
  int made = 0;

  void SetUp() override {
    table.Register<Ball>();
    table.Register<PoolSpawner>();
    scene = &engine.SetActiveScene(std::make_unique<Scene>("1"));
    context = &scene->AddSystem<Context>("1", game);
    SignalBus::Install(*context);
    manager = &scene->CreateObject("GameManager").AddComponent<GameManager>();
    context->BindInstance(*manager);
    context->BindPooledFactory<Ball::Factory>(*scene, "BallPool", 2, CopiesOfBall(made));
  }

  // The build comes first so that the bindings and the first copies exist when the scene starts.
  void Start() {
    context->BuildFor(*scene);
    scene->StartScene();
    engine.RunFrames(1);
  }
  Ball::Factory& Factory() { return context->Resolve<Ball::Factory>(); }
  MemoryPool<Ball>& Pool() { return *Factory().Pool(); }
};

// Takes the steps of Start one by one to look at the copies between the build and the start of the
// scene.
TEST_F(MemoryPoolFixture, CopiesWaitInactiveUnderTheGroupInjectedButNeverWoken) {
  context->BuildFor(*scene);
  ASSERT_NE(scene->Find("BallPool"), nullptr);
  ASSERT_EQ(scene->Find("BallPool")->ChildCount(), 2u);
  EXPECT_EQ(scene->Find("BallPool")->Child(0)->GetComponent<Ball>()->history,
            (std::vector<std::string>{"Inject"}))
      << "injected as the pool makes it, before the scene starts";
  scene->StartScene();
  engine.RunFrames(1);
  GameObject* group = scene->Find("BallPool");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Parent(), nullptr);
  ASSERT_EQ(group->ChildCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    GameObject& copy = *group->Child(i);
    EXPECT_FALSE(copy.ActiveSelf());
    Ball& ball = *copy.GetComponent<Ball>();
    // After the start and a frame the history must still be a lone "Inject": an inactive copy gets
    // no Awake.
    EXPECT_EQ(ball.history, (std::vector<std::string>{"Inject"}));
    EXPECT_EQ(ball.receivedManager, manager);
    EXPECT_EQ(ball.receivedBus, &context->Resolve<SignalBus>());
  }

  Ball& ball = Factory().Create();
  EXPECT_TRUE(ball.GetGameObject().ActiveSelf());
  EXPECT_EQ(ball.GetGameObject().Parent(), group) << "a spawn stays under the group until someone moves it";
  EXPECT_EQ(ball.history, (std::vector<std::string>{"Inject", "Awake", "OnEnable", "OnSpawned active"}));
  EXPECT_EQ(ball.receivedPool, &Pool());
  EXPECT_EQ(Pool().NumActive(), 1u);
  EXPECT_EQ(Pool().NumInactive(), 1u);
}

TEST_F(MemoryPoolFixture, TheInstanceReturnedLastIsTakenFirstAndAnEmptyPoolGrowsByOne) {
  Start();
  Ball& a = Factory().Create();
  Ball& b = Factory().Create();
  EXPECT_EQ(made, 2);
  Ball& c = Factory().Create();
  EXPECT_EQ(made, 3) << "one copy more, not a batch";
  EXPECT_EQ(c.history, (std::vector<std::string>{"Inject", "Awake", "OnEnable", "OnSpawned active"}))
      << "a copy made during play is injected before it wakes";
  EXPECT_EQ(Pool().NumTotal(), 3u);
  EXPECT_EQ(Pool().NumInactive(), 0u);

  // Returned in the order a, c, b, so they must come out as b, c, a.
  a.Dispose();
  c.Dispose();
  b.Dispose();
  EXPECT_EQ(&Factory().Create(), &b);
  EXPECT_EQ(&Factory().Create(), &c);
  EXPECT_EQ(&Factory().Create(), &a);
  // All three are out again, so this fourth Create makes copy number 4.
  Factory().Create();
  EXPECT_EQ(made, 4);
  EXPECT_EQ(c.history.back(), "OnSpawned active");
  EXPECT_EQ(std::count(c.history.begin(), c.history.end(), "Inject"), 1) << "reuse never injects again";
}

TEST_F(MemoryPoolFixture, DespawnDeactivatesAndBringsTheObjectBackUnderTheGroup) {
  Start();
  GameObject& board = scene->CreateObject("Board");
  Ball& ball = Factory().Create();
  ball.GetGameObject().SetParent(&board);
  // Drops the entries from injection and spawning, leaving only those of the despawn to compare.
  ball.history.clear();

  ball.Dispose();
  EXPECT_EQ(ball.history, (std::vector<std::string>{"OnDespawned active", "OnDisable"}))
      << "the despawn hook runs while the object is still active";
  EXPECT_FALSE(ball.GetGameObject().ActiveSelf());
  EXPECT_EQ(ball.GetGameObject().Parent(), scene->Find("BallPool"));
  EXPECT_EQ(board.ChildCount(), 0u);
  // One is the ball just returned, the other the copy that was never taken.
  EXPECT_EQ(Pool().NumInactive(), 2u);
}

TEST_F(MemoryPoolFixture, ADoubleOrForeignDespawnIsRefusedAndThePoolStaysSound) {
  Start();
  Ball& a = Factory().Create();
  Ball& b = Factory().Create();
  b.Dispose();
  {
    CapturedLog log;
    // b is "Ball 1" in the message because the two first copies are handed out last made first: a
    // took Ball 2.
    b.Dispose();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "BallPool: Ball (BallPool/Ball 1) was despawned while already in"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
  }
  {
    CapturedLog log;
    Ball& stranger = scene->CreateObject("Stranger").AddComponent<Ball>();
    Pool().Despawn(stranger);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "did not make"));
    EXPECT_TRUE(stranger.GetGameObject().ActiveSelf());
  }
  // Only b waits: a is still out, and neither refused call added an entry.
  EXPECT_EQ(Pool().NumInactive(), 1u);
  EXPECT_EQ(std::count(b.history.begin(), b.history.end(), "OnDespawned active"), 1);

  // A corrupted stack would hand out b twice.
  Ball& first = Factory().Create();
  Ball& second = Factory().Create();
  EXPECT_EQ(&first, &b);
  EXPECT_NE(&second, &b);
  EXPECT_NE(&second, &a);
}

TEST_F(MemoryPoolFixture, AnInstanceDestroyedBehindThePoolsBackIsNeverHandedOut) {
  Start();
  // Child 1 is Ball 2, the copy the next Create would have taken.
  GameObject& top = *scene->Find("BallPool")->Child(1);
  GameObject::Destroy(top);
  engine.RunFrames(1);
  EXPECT_EQ(Pool().NumTotal(), 1u);
  Ball& ball = Factory().Create();
  EXPECT_EQ(ball.GetGameObject().Name(), "Ball 1");
  // Nothing is left to reuse, so the pool grows; made stood at 2, hence "Ball 3".
  Ball& grown = Factory().Create();
  EXPECT_EQ(grown.GetGameObject().Name(), "Ball 3");
}

TEST_F(MemoryPoolFixture, FactoriesUnderIdentifiersShareOneGroupAndFeedFromTheirOwnPools) {
  context->BindPooledFactory<Piece::Factory>(*scene, "DraggableItemPool", 2, CopiesOfPiece("Rect"))
      .WithId("RectFactory");
  context->BindPooledFactory<Piece::Factory>(*scene, "DraggableItemPool", 1, CopiesOfPiece("Spring"))
      .WithId("SpringFactory");
  auto& spawner = scene->CreateObject("DraggableSpawner").AddComponent<PoolSpawner>();
  Start();

  ASSERT_NE(spawner.receivedRects, nullptr);
  ASSERT_NE(spawner.receivedSprings, nullptr);
  EXPECT_NE(spawner.receivedRects, spawner.receivedSprings);
  EXPECT_EQ(context->TryResolve<Piece::Factory>(), nullptr) << "no plain piece factory was bound";
  GameObject* group = scene->Find("DraggableItemPool");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ChildCount(), 3u);
  EXPECT_EQ(spawner.receivedRects->Create().kind, "Rect");
  EXPECT_EQ(spawner.receivedSprings->Create().kind, "Spring");
  // The Spring pool held one copy and it is out, so this call grows that pool although a Rect copy
  // still waits in the shared group: 2 + 1 children become 4.
  EXPECT_EQ(spawner.receivedSprings->Create().kind, "Spring");
  EXPECT_EQ(group->ChildCount(), 4u);
}

TEST_F(MemoryPoolFixture, ATemplateWithoutThePooledComponentIsAWiringError) {
  context->BindPooledFactory<Piece::Factory>(*scene, "DraggableItemPool", 1,
                                             [] { return GameObject::CreateDetached("Empty Launcher"); });
  try {
    // Building already fills the pool, so the missing component is found here and the scene need
    // not start.
    context->BuildFor(*scene);
    FAIL() << "expected a wiring error";
  } catch (const DiError& e) {
    EXPECT_NE(
        std::string(e.what()).find("DraggableItemPool: the template copy \"Empty Launcher\" has no Piece"),
        std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace bw::di
