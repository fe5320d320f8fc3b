/*
 * Loads interface scenes through the scene loader and checks them at three depths: the values read
 * into components, the pixels they lead to, and the errors that bad values raise. Each test gets a
 * fresh fixture whose registry knows the interface components and whose loader has been given a
 * sprite cache. The drawing test builds its own engine, render system and backend, as the fixture
 * only loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "platform/backend/Backends.h"
#include "platform/render/SpriteCache.h"
#include "platform/scene/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

struct UiFiles : ::testing::Test {
  ComponentRegistry registry;
  SpriteCache sprites{std::string(BALLWORKS_ASSETS_DIR) + "/sprites"};
  // Declared last and so destroyed first, while the registry and the sprites it was given still
  // exist.
  std::unique_ptr<SceneLoader> loader;

  void SetUp() override {
    RegisterUiComponents(registry);
    loader = std::make_unique<SceneLoader>(registry, BALLWORKS_ASSETS_DIR);
    loader->Provide(sprites);
  }
};

TEST_F(UiFiles, TheUiTestScreenLoadsWithItsPicturesAndSettings) {
  auto scene = loader->LoadScene("UiTest");
  ASSERT_TRUE(scene);
  GameObject* canvas = scene->Find("Canvas");
  ASSERT_TRUE(canvas);
  auto* panel = canvas->Find("SafeArea/Panel")->GetComponent<UiImage>();
  // A sprite that is set shows that the path in the scene file led to a picture.
  ASSERT_TRUE(panel && panel->sprite);
  EXPECT_EQ(panel->type, EImageType::Sliced);
  auto* star = canvas->Find("SafeArea/Panel/StarFill")->GetComponent<UiImage>();
  EXPECT_EQ(star->fillMethod, EFillMethod::Radial360);
  EXPECT_FLOAT_EQ(star->fillAmount, 0.5f);
  EXPECT_FALSE(star->raycastTarget);
  EXPECT_EQ(canvas->Find("SafeArea/Panel/Title")->GetComponent<Text>()->text, "Ballworks");
  EXPECT_TRUE(canvas->Find("SafeArea/Panel/PlayButton")->GetComponent<Button>());
}

TEST_F(UiFiles, TheUiTestScreenShowsItsHalfFillsAndItsButton) {
  Engine engine;
  auto backend = Backends::CreateOffscreen(540, 960);
  ASSERT_TRUE(backend);
  RenderSystem render(engine);
  render.SetBackend(backend.get());
  {
    // Lives in its own block, so it is destroyed before the backend is taken away from the render
    // system.
    UiSystem ui(engine, render, BALLWORKS_ASSETS_DIR);
    Scene& scene = engine.SetActiveScene(loader->LoadScene("UiTest"));
    scene.StartScene();
    engine.RunFrames(2);
    render.BuildFrame();
    render.DrawFrame();
    Image picture;
    ASSERT_TRUE(backend->ReadPixels(picture));

    // These compare channels with one another or with wide limits, so shading in the artwork does
    // not matter.
    auto green = [](Rgba8 p) { return p.g > p.r + 80 && p.g > p.b; };
    auto yellow = [](Rgba8 p) { return p.r > 200 && p.g > 170 && p.b < 120; };
    auto grey = [](Rgba8 p) { return p.r > 150 && std::abs(p.r - p.b) < 40 && std::abs(p.r - p.g) < 25; };
    // At half scale the panel is 450 × 640 pixels around the centre; see UiTest.json.
    EXPECT_TRUE(green(picture.At(170, 705))) << "the button, beside its label";
    // The screen's middle is x 270. The star is sampled 25 pixels to each side of it and the bar
    // 120, each pair on one row, so the fill is what tells the two points apart.
    EXPECT_TRUE(yellow(picture.At(245, 430))) << "left half of the star, filled";
    EXPECT_TRUE(grey(picture.At(295, 430))) << "right half of the star, empty";
    EXPECT_TRUE(picture.At(150, 540).r > 200 && picture.At(150, 540).b < 100) << "left half of the bar";
    EXPECT_TRUE(grey(picture.At(390, 540))) << "right half of the bar";
  }
  render.SetBackend(nullptr);
}

TEST_F(UiFiles, BadUiFieldsSayWhichFieldAndWhy) {
  struct Broken {
    const char* components;
    const char* detail;
  };
  const Broken cases[] = {
      {R"({"Image": {"sprite": "Sprites/UI/NoSuchPicture"}})", "NoSuchPicture"},
      {R"({"Image": {"sprite": 12}})", "expected a sprite path"},
      {R"({"Image": {"type": "Tiled"}})", "one of"},
      {R"({"Text": {"alignment": "Centre"}})", "one of"},
  };
  for (const Broken& c : cases) {
    // The smallest scene that holds the component: a Widget under a Canvas. That nesting is where
    // the path `Canvas/Widget/components/` expected below comes from.
    std::string text =
        std::string(R"({"objects": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [)") +
        R"({"name": "Widget", "components": )" + c.components + "}]}]}";
    try {
      // The text is parsed directly; the file name passed along is there to be repeated by the
      // error.
      loader->ParseScene(text, "Broken", -1, "assets/scenes/Broken.json");
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << c.components << " loaded without complaint";
    } catch (const SceneLoadError& e) {
      EXPECT_EQ(e.File(), "assets/scenes/Broken.json");
      EXPECT_NE(e.Path().find("Canvas/Widget/components/"), std::string::npos) << e.Path();
      EXPECT_NE(e.Detail().find(c.detail), std::string::npos) << e.Detail();
    }
  }
}

}  // namespace
}  // namespace bw
