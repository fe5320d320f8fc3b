/*
 * Checks the lists of enabled components that the engine keeps by type, and the choices that build
 * on them. A component enters its roster when it becomes enabled in a started scene and leaves
 * when it, its object or a parent is switched off, or when its scene is unloaded. The roster's
 * version changes along with that. Picking the main camera also depends on tree order, so the last
 * test checks that order on its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRoster.h"

namespace bw {
namespace {

// Compares addresses in a linear scan, so the answer does not depend on where in the roster the
// component stands.
bool Listed(const ComponentRoster& roster, const Component& c) {
  for (std::size_t i = 0; i < roster.Size(); ++i)
    if (roster.At(i) == &c) return true;
  return false;
}

// What the render system finds without searching: every enabled renderer, whatever turned it on
// or off, and nothing that has gone.
TEST(ComponentRoster, ARendererIsListedExactlyWhileItIsEnabledAndLive) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Roster"));
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = parent.CreateChild("Child");
  auto& renderer = child.AddComponent<SpriteRenderer>();
  // Fetched once and held by reference; the checks below see later changes through it without
  // asking the engine again.
  const ComponentRoster& renderers = engine.Roster<Renderer>();
  EXPECT_FALSE(Listed(renderers, renderer)) << "a scene not started enables nothing";

  scene.StartScene();
  EXPECT_TRUE(Listed(renderers, renderer));
  const auto version = renderers.Version();

  // Each case switches the renderer off in one way and back on in the same way, so the next case
  // starts with it listed again.
  const struct {
    const char* change;
    std::function<void()> off, on;
  } cases[] = {
      {"the component disabled", [&] { renderer.SetEnabled(false); }, [&] { renderer.SetEnabled(true); }},
      {"its object deactivated", [&] { child.SetActive(false); }, [&] { child.SetActive(true); }},
      {"a parent deactivated", [&] { parent.SetActive(false); }, [&] { parent.SetActive(true); }},
  };
  for (const auto& c : cases) {
    c.off();
    EXPECT_FALSE(Listed(renderers, renderer)) << c.change;
    c.on();
    EXPECT_TRUE(Listed(renderers, renderer)) << c.change << ", undone";
  }
  // The roster holds the same renderer as before, yet the version differs. Comparing contents
  // would miss that it left and came back.
  EXPECT_NE(renderers.Version(), version) << "every change is seen by whoever keeps an order";

  // Kept across scene loads: it moves to the lasting scene and stays listed.
  engine.DontDestroyOnLoad(parent);
  EXPECT_TRUE(Listed(renderers, renderer));
  GameObject::Destroy(parent);
  // Destruction in a running scene waits for the end of the frame, so one frame is run before the
  // roster is read.
  engine.RunFrames(1);
  EXPECT_EQ(renderers.Size(), 0u) << "destroyed with its object";
}

TEST(ComponentRoster, AnUnloadedSceneLeavesNothingBehind) {
  Engine engine;
  Scene& first = engine.SetActiveScene(std::make_unique<Scene>("First"));
  first.CreateObject("Camera").AddComponent<Camera>();
  first.CreateObject("Sprite").AddComponent<SpriteRenderer>();
  first.StartScene();
  EXPECT_EQ(engine.Roster<Camera>().Size(), 1u);
  EXPECT_EQ(engine.Roster<Renderer>().Size(), 1u);
  // Replacing the active scene empties both rosters straight away; no frame is run in between.
  engine.SetActiveScene(std::make_unique<Scene>("Second")).StartScene();
  EXPECT_EQ(engine.Roster<Camera>().Size(), 0u);
  EXPECT_EQ(engine.Roster<Renderer>().Size(), 0u);
}

// The main camera is the one on the first tagged object in the tree, however the cameras were
// enabled, and the camera of the active scene comes before one kept across loads.
TEST(ComponentRoster, TheMainCameraIsTheFirstTaggedOneInTreeOrder) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Cameras"));
  GameObject& holder = scene.CreateObject("Holder");
  GameObject& first = holder.CreateChild("First");
  GameObject& second = scene.CreateObject("Second");
  GameObject& kept = engine.LastingScene().CreateObject("Kept");
  for (GameObject* o : {&first, &second, &kept}) o->SetTag(Camera::kMainCameraTag);
  auto& keptCamera = kept.AddComponent<Camera>();
  auto& secondCamera = second.AddComponent<Camera>();
  // Switched off before it gets its camera, so starting the scene does not enable that camera and
  // Second is the first candidate.
  first.SetActive(false);
  auto& firstCamera = first.AddComponent<Camera>();
  scene.StartScene();
  EXPECT_EQ(Camera::Main(engine), &secondCamera);

  first.SetActive(true);  // enabled last, but first in the tree
  EXPECT_EQ(Camera::Main(engine), &firstCamera);
  EXPECT_EQ(Camera::Main(engine), Camera::Main(scene)) << "the engine and its active scene agree";

  second.SetParent(&holder);  // still after First among Holder's children
  EXPECT_EQ(Camera::Main(engine), &firstCamera);
  // Without a parent First goes behind the existing roots, and the walk becomes Holder, Second,
  // First.
  first.SetParent(nullptr);  // now the last root
  EXPECT_EQ(Camera::Main(engine), &secondCamera);
  EXPECT_EQ(Camera::Main(engine), Camera::Main(scene));

  // With both cameras of the active scene off, the search falls back to the tagged one in the
  // lasting scene.
  firstCamera.SetEnabled(false);
  secondCamera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), &keptCamera) << "no enabled main camera in the active scene";
}

TEST(Scene, TreeOrderIsADepthFirstWalk) {
  Scene scene("Order");
  GameObject& a = scene.CreateObject("A");
  GameObject& a1 = a.CreateChild("A1");
  GameObject& a2 = a.CreateChild("A2");
  GameObject& a11 = a1.CreateChild("A11");
  GameObject& b = scene.CreateObject("B");
  // The expected walk: a parent comes before its children, and a whole subtree before the next
  // sibling, so A11 stands ahead of A2.
  const GameObject* walk[] = {&a, &a1, &a11, &a2, &b};
  for (std::size_t i = 0; i < std::size(walk); ++i) {
    for (std::size_t j = 0; j < std::size(walk); ++j) {
      // Tries all 25 pairs in both directions. An object compared with itself must give false, as
      // a sort comparison requires.
      EXPECT_EQ(Scene::TreeOrderLess(*walk[i], *walk[j]), i < j)
          << walk[i]->Name() << " / " << walk[j]->Name();
    }
  }
  const auto version = scene.HierarchyVersion();
  // Moving A11 under B changes the walk to A, A1, A2, B, A11, so it now follows both A2 and its
  // new parent.
  a11.SetParent(&b);
  EXPECT_NE(scene.HierarchyVersion(), version);
  EXPECT_TRUE(Scene::TreeOrderLess(b, a11));
  EXPECT_TRUE(Scene::TreeOrderLess(a2, a11));
}

}  // namespace
}  // namespace bw
