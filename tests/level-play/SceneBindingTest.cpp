/*
 * Checks the path from registering a component type to having its dependencies injected in a
 * scene. The fixture registers the types through the catalog, which fills the component registry
 * and the injector table; a scene context built on the game context then binds the components
 * beside each SceneBinding and injects the Pilot. Objects, components and binding ids must all be
 * in place before BuildFor runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level-play/SceneBinding.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/Context.h"
#include "platform/di/Id.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/Optional.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {
namespace {

// What a lower folder asks for, served by a component of a higher one.
class IRunControl {
 public:
  virtual ~IRunControl() = default;
  virtual int Launches() const = 0;
};

class Launchpad : public Component, public IRunControl {
 public:
  explicit Launchpad(int launches = 0) : launches(launches) {}
  int Launches() const override { return launches; }
  int launches;
};

class Pilot : public Component {
 public:
  // Takes its dependencies in three forms: a plain interface, the same interface under the id
  // "Spare", and an optional concrete type. They are kept as pointers so that the test can compare
  // addresses.
  void Inject(IRunControl& control, di::Id<"Spare", IRunControl> spare, di::Optional<Launchpad> pad) {
    this->control = &control;
    this->spare = spare;
    this->pad = pad;
  }
  IRunControl* control = nullptr;
  IRunControl* spare = nullptr;
  Launchpad* pad = nullptr;
};

// No Inject: the catalog gives it no injector.
class Marker : public Component {};

struct SceneBindingTest : ::testing::Test {
  ComponentRegistry registry;
  di::InjectorTable injectors;
  Engine engine;
  // Declared after the injector table, because it is constructed with a reference to it and
  // members are initialised in declaration order.
  di::Context game{"Game", injectors};
  Scene* scene = nullptr;

  void SetUp() override {
    di::ComponentCatalog components(registry, injectors);
    components.Register<SceneBinding>("SceneBinding");
    components.Register<Launchpad>("Launchpad").BindsAs<IRunControl>();
    components.Register<Pilot>("Pilot");
    components.Register<Marker>("Marker");
    game.BindInstance(registry);
    scene = &engine.SetActiveScene(std::make_unique<Scene>("1", 1));
  }
  // Members are destroyed in reverse order, so the game context would go before the engine.
  // Swapping in an empty scene first lets go of the scene whose context was built on it.
  void TearDown() override { engine.SetActiveScene(std::make_unique<Scene>("Empty")); }
};

TEST_F(SceneBindingTest, OneRegistrationGivesTheInjectorOnlyToComponentsThatInject) {
  EXPECT_TRUE(injectors.Contains<Pilot>());
  EXPECT_FALSE(injectors.Contains<Marker>());
  // Launchpad has no Inject either; declaring an interface with BindsAs adds to its registry entry
  // but gives it no injector.
  EXPECT_FALSE(injectors.Contains<Launchpad>());
  ASSERT_NE(registry.Find("Launchpad"), nullptr);
  EXPECT_EQ(registry.Find("Launchpad")->interfaces.size(), 1u);
}

TEST_F(SceneBindingTest, AComponentIsBoundToItsTypeAndItsInterfacesUnderTheBindingsId) {
  GameObject& main = scene->CreateObject("Level");
  main.AddComponent<SceneBinding>();
  // The launch counts 3 and 7 tell the two pads apart: the request without an id must reach 3, the
  // one for "Spare" 7.
  auto& pad = main.AddComponent<Launchpad>(3);
  GameObject& spareObject = scene->CreateObject("Spare");
  spareObject.AddComponent<SceneBinding>().id = "Spare";
  auto& spare = spareObject.AddComponent<Launchpad>(7);
  auto& pilot = scene->CreateObject("Pilot").AddComponent<Pilot>();

  scene->AddSystem<di::Context>("1", game).BuildFor(*scene);
  scene->StartScene();

  ASSERT_NE(pilot.control, nullptr);
  EXPECT_EQ(pilot.control->Launches(), 3) << "the interface resolves to the component itself";
  // Launchpad has two bases, so the cast yields the address of its IRunControl part, the one an
  // injected interface reference has.
  EXPECT_EQ(pilot.control, static_cast<IRunControl*>(&pad));
  ASSERT_NE(pilot.spare, nullptr);
  EXPECT_EQ(pilot.spare, static_cast<IRunControl*>(&spare)) << "the id binds the interface too";
  EXPECT_EQ(pilot.pad, &pad);
}

}  // namespace
}  // namespace bw
