#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Engine.h"

namespace bw {
namespace {

/// Something several kinds of component can be.
class ITinted {
 public:
  virtual ~ITinted() = default;
};

class Plain : public Component {};
class Tinted : public Component, public ITinted {};
class OtherTinted : public Component, public ITinted {};
template <int N>
class Kind : public Component {};

// Systems ask an object for the same components every frame; the answer must follow every
// component that comes or goes, in or out of a running scene.
TEST(ComponentLookup, AnswersFollowComponentsComingAndGoing) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Lookup", 0));
  scene.StartScene();
  GameObject& object = scene.CreateObject("Object");

  EXPECT_EQ(object.GetComponent<Plain>(), nullptr) << "asked before it exists";
  EXPECT_EQ(object.GetComponent<ITinted>(), nullptr);
  auto& plain = object.AddComponent<Plain>();
  EXPECT_EQ(object.GetComponent<Plain>(), &plain) << "found once added";
  EXPECT_EQ(object.GetComponent<ITinted>(), nullptr);

  auto& second = object.AddComponent<OtherTinted>();
  auto& first = object.AddComponent<Tinted>();
  EXPECT_EQ(object.GetComponent<ITinted>(), static_cast<ITinted*>(&second)) << "the first that is one";

  // In a running scene a component goes at the end of the frame, and is still found until then.
  GameObject::Destroy(second);
  EXPECT_EQ(object.GetComponent<OtherTinted>(), &second);
  engine.RunFrames(1);
  EXPECT_EQ(object.GetComponent<OtherTinted>(), nullptr);
  EXPECT_EQ(object.GetComponent<ITinted>(), static_cast<ITinted*>(&first)) << "the next one takes its place";

  // Outside any scene it goes at once.
  std::unique_ptr<GameObject> detached = GameObject::CreateDetached("Detached");
  auto& lone = detached->AddComponent<Tinted>();
  EXPECT_EQ(detached->GetComponent<ITinted>(), static_cast<ITinted*>(&lone));
  GameObject::Destroy(lone);
  EXPECT_EQ(detached->GetComponent<ITinted>(), nullptr);
  EXPECT_EQ(detached->GetComponent<Tinted>(), nullptr);
}

TEST(ComponentLookup, ManyKindsAskedInTurnAreAllAnsweredRight) {
  GameObject object("Object");
  auto& k0 = object.AddComponent<Kind<0>>();
  auto& k2 = object.AddComponent<Kind<2>>();
  auto& k4 = object.AddComponent<Kind<4>>();
  auto& k6 = object.AddComponent<Kind<6>>();
  auto& k8 = object.AddComponent<Kind<8>>();
  // More kinds than an object keeps answers for, present and absent ones mixed, several rounds.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(object.GetComponent<Kind<0>>(), &k0);
    EXPECT_EQ(object.GetComponent<Kind<1>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Kind<2>>(), &k2);
    EXPECT_EQ(object.GetComponent<Kind<3>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Kind<4>>(), &k4);
    EXPECT_EQ(object.GetComponent<Kind<5>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Kind<6>>(), &k6);
    EXPECT_EQ(object.GetComponent<Kind<7>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Kind<8>>(), &k8);
    EXPECT_EQ(object.GetComponent<Component>(), &k0);
  }
}

}  // namespace
}  // namespace bw
