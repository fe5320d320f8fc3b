/*
 * Tests dependency injection through contexts that form a chain: a scene's context looks among its
 * own bindings first and then in the game's. Objects are bound by type, optionally with an
 * identifier, and Inject reads the parameter list of a class's Inject method, resolves each one
 * and calls it. Missing or ambiguous bindings raise DiError, whose text the tests check. Bound
 * instances belong to the caller, while objects created with Make belong to the context.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/di/Context.h"
#include "platform/di/DiError.h"
#include "platform/di/InjectorTable.h"

namespace bw::di {
namespace {

struct GameStatus {};
struct Panel {};
struct Tutorial {};
struct ISpawner {
  virtual ~ISpawner() = default;
};
struct IResetter {
  virtual ~IResetter() = default;
};
// A second base first in the layout, so that the interface pointer differs from the object's.
struct Spawner : IResetter, ISpawner {};

// Only its address matters: it marks a pointer that Inject has not yet written.
Tutorial kNotInjected;

// Receives one of each kind of parameter.
struct Receiver {
  Spawner* spawner = nullptr;
  ISpawner* asInterface = nullptr;
  IResetter* asResetter = nullptr;
  Panel* overlap = nullptr;
  Panel* plain = nullptr;
  Tutorial* tutorial = &kNotInjected;  // not null, so that an Inject writing null shows
  GameStatus* status = nullptr;
  int calls = 0;

  // The order matters to the error test below, which expects the panel with an identifier as
  // parameter 4 and GameStatus as parameter 7, counted from 1.
  void Inject(Spawner& s, ISpawner* i, const IResetter& r, Id<"OverlapPanel", Panel> o, Panel& p,
              Optional<Tutorial> t, GameStatus& g) {
    spawner = &s;
    asInterface = i;
    // The const is cast away only to store the address for comparison.
    asResetter = const_cast<IResetter*>(&r);
    overlap = o;
    plain = &p;
    tutorial = t;
    status = &g;
    ++calls;
  }
};

struct ContextFixture : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the table comes before the contexts
  // that use it, and the game before the scene that has it as parent.
  InjectorTable table;
  Context game{"Game", table};
  Context level{"1", game};
  GameStatus status;
  Panel overlap, plain;
  Spawner spawner;
};

TEST_F(ContextFixture, EveryKindOfParameterIsResolvedFromTheSceneThenTheGame) {
  game.BindInstance(status);
  level.BindInstance(plain);
  level.BindInstance(overlap).WithId("OverlapPanel");
  level.BindInterfacesAndSelfTo<Spawner, ISpawner, IResetter>(spawner);

  Receiver r;
  level.Inject(r);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.spawner, &spawner);
  // ISpawner is the second base, so its pointer differs from the object's address. Handing out the
  // stored address without converting it would fail here.
  EXPECT_EQ(r.asInterface, static_cast<ISpawner*>(&spawner));
  EXPECT_EQ(r.asResetter, static_cast<IResetter*>(&spawner));
  EXPECT_EQ(r.overlap, &overlap);
  EXPECT_EQ(r.plain, &plain);
  EXPECT_EQ(r.tutorial, nullptr) << "an optional parameter with nothing bound is null";
  EXPECT_EQ(r.status, &status) << "the scene falls back to the game-wide context";

  Tutorial tutorial;
  level.BindInstance(tutorial);
  // The same receiver is injected again, and the parameter that was null is now filled, so an
  // earlier empty answer is not kept.
  level.Inject(r);
  EXPECT_EQ(r.tutorial, &tutorial) << "an optional parameter takes what is bound";
}

TEST_F(ContextFixture, IdentifierBindingsAnswerOnlyTheirIdentifier) {
  level.BindInstance(overlap).WithId("OverlapPanel");
  EXPECT_EQ(level.TryResolve<Panel>("OverlapPanel"), &overlap);
  // With only an identified panel bound, a request without an identifier finds nothing, and the
  // next line shows that an identifier must match whole, not by its beginning.
  EXPECT_EQ(level.TryResolve<Panel>(), nullptr);
  EXPECT_EQ(level.TryResolve<Panel>("Overlap"), nullptr);

  level.BindInstance(plain);
  EXPECT_EQ(level.TryResolve<Panel>(), &plain);
  EXPECT_EQ(level.TryResolve<Panel>("OverlapPanel"), &overlap) << "a plain binding does not shadow an id";

  Context other{"2", game};
  other.BindInstance(plain);
  EXPECT_EQ(other.TryResolve<Panel>("OverlapPanel"), nullptr)
      << "an id parameter never takes a plain binding";
}

TEST_F(ContextFixture, TheSceneShadowsTheGameAndSiblingScenesDoNotSeeEachOther) {
  // A local object, so the scene's and the game's instances can be told apart by address.
  GameStatus sceneStatus;
  game.BindInstance(status);
  level.BindInstance(sceneStatus);
  Context sibling{"2", game};
  EXPECT_EQ(&level.Resolve<GameStatus>(), &sceneStatus);
  EXPECT_EQ(&sibling.Resolve<GameStatus>(), &status);
  EXPECT_EQ(&game.Resolve<GameStatus>(), &status);

  level.BindInstance(plain);
  EXPECT_EQ(sibling.TryResolve<Panel>(), nullptr);
  EXPECT_EQ(game.TryResolve<Panel>(), nullptr) << "the game never sees into a scene";
}

// GameStatus and the identified panel are left unbound. One error must list both, so all
// parameters are resolved before Inject is called, and the receiver stays untouched.
TEST_F(ContextFixture, FailedInjectionNamesEveryMissingParameterAndCallsNothing) {
  level.BindInterfacesAndSelfTo<Spawner, ISpawner, IResetter>(spawner);
  level.BindInstance(plain);
  Receiver r;
  try {
    level.Inject(r);
    FAIL() << "expected a wiring error";
  } catch (const DiError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("Receiver: "), std::string::npos) << message;
    // The message lists the contexts in the order they were searched, the scene before its parent.
    EXPECT_NE(message.find("nothing bound for Panel with id \"OverlapPanel\" (Inject parameter 4; looked in "
                           "\"1\", then \"Game\")"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("nothing bound for GameStatus (Inject parameter 7"), std::string::npos) << message;
    EXPECT_EQ(message.find("Tutorial"), std::string::npos)
        << "an optional parameter is no error: " << message;
  }
  EXPECT_EQ(r.calls, 0);

  try {
    (void)level.Resolve<GameStatus>();
    FAIL() << "expected a wiring error";
  } catch (const DiError& e) {
    EXPECT_NE(std::string(e.what()).find("Context \"1\": nothing bound for GameStatus"), std::string::npos)
        << e.what();
  }
}

TEST_F(ContextFixture, TwoInstancesUnderOneKeyAreAmbiguousButOneObjectTwiceIsNot) {
  level.BindInterfacesAndSelfTo<Spawner, ISpawner>(spawner);
  // Binds the same object under Spawner a second time. Two bindings that lead to one address are
  // no conflict.
  level.BindInstance(spawner);
  EXPECT_EQ(level.TryResolve<Spawner>(), &spawner);

  // A different object under the same type and identifier is a conflict, and it shows when the key
  // is resolved, not when it is bound.
  Panel second;
  level.BindInstance(overlap).WithId("OverlapPanel");
  level.BindInstance(second).WithId("OverlapPanel");
  try {
    (void)level.TryResolve<Panel>("OverlapPanel");
    FAIL() << "expected an ambiguity error";
  } catch (const DiError& e) {
    EXPECT_NE(std::string(e.what()).find("2 different bindings for Panel with id \"OverlapPanel\""),
              std::string::npos)
        << e.what();
  }
  // The parent is not consulted once the scene has an answer, even a bad one.
  game.BindInstance(plain).WithId("OverlapPanel");
  EXPECT_THROW((void)level.TryResolve<Panel>("OverlapPanel"), DiError);
}

TEST_F(ContextFixture, OwnedObjectsDieWithTheContextLastMadeFirst) {
  // Declared before the context, because the destructors of the owned objects still write to it.
  std::string order;
  struct Noisy {
    Noisy(std::string* log, char name) : log(log), name(name) {}
    std::string* log;
    char name;
    ~Noisy() { *log += name; }
  };
  {
    Context scene{"3", game};
    scene.BindInstance(scene.Make<Noisy>(&order, 'a'));
    // Made but not bound: the context owns it, yet Resolve still finds only 'a'. Being made last,
    // it is destroyed first, which gives "ba".
    scene.Make<Noisy>(&order, 'b');
    EXPECT_EQ(scene.Resolve<Noisy>().name, 'a');
    EXPECT_TRUE(order.empty());
  }
  EXPECT_EQ(order, "ba");
}

}  // namespace
}  // namespace bw::di
