/*
 * Tests the game as a whole in two ways. The Ballworks tests mostly run the executable as a
 * separate process and judge its exit code, its output and the picture it saves. The App tests
 * create the application object in this process, load scenes, step frames and inspect engine, log
 * and preferences. Pictures are compared with a table of world positions and colours, turned into
 * pixels by a camera set up like the scene's. Each run gets a data folder of its own, so the
 * player's files stay out of it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ScratchFolder.h"
#include "app/App.h"
#include "platform/backend/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::GameRun;
using test::RunGame;

// An empty folder named after the running test, so it works only inside a test. A second call in
// the same test wipes what the first one held, which is why callers keep the path.
fs::path Scratch() {
  fs::path folder =
      fs::temp_directory_path() /
      ("bw-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

/// What the test scene shows where, in world units (see TestScene.h).
struct Expected {
  // Printed when the colour at this point is wrong.
  const char* what;
  Vec2 world;
  Rgba8 color;
};
// The half-transparent white in the table follows from this colour: halfway to 255 gives (26 +
// 255) / 2 = 140, (31 + 255) / 2 = 143 and (51 + 255) / 2 = 153.
constexpr Rgba8 kBackground{26, 31, 51, 255};
// Points are chosen to tell shapes and order apart. The one beside the disc is 0.85 from the
// disc's first point on each axis, about 1.2 in a straight line, so a square drawn in place of the
// disc would cover it. The four mirrored points each have a different colour, so a wrong flip
// shows.
const Expected kTestScene[] = {
    {"red square", {-2.5f, 4.5f}, {255, 0, 0, 255}},
    {"red square's corner", {-1.6f, 3.6f}, {255, 0, 0, 255}},
    {"green disc", {2.5f, 4.5f}, {0, 255, 0, 255}},
    {"outside the disc, inside its box", {3.35f, 5.35f}, kBackground},
    {"upright blue bar, top", {0, 2.2f}, {0, 0, 255, 255}},
    {"beside the upright bar", {1.2f, 1}, kBackground},
    {"magenta square alone", {-3.2f, -2}, {255, 0, 255, 255}},
    {"yellow over magenta", {-2, -2}, {255, 255, 0, 255}},
    {"yellow square alone", {-0.8f, -2}, {255, 255, 0, 255}},
    {"mirrored sprite, top left", {2.1f, -1.6f}, {0, 255, 0, 255}},
    {"mirrored sprite, top right", {2.9f, -1.6f}, {255, 0, 0, 255}},
    {"mirrored sprite, bottom left", {2.1f, -2.4f}, {255, 255, 255, 255}},
    {"mirrored sprite, bottom right", {2.9f, -2.4f}, {0, 0, 255, 255}},
    {"half-transparent white", {0, -5.5f}, {140, 143, 153, 255}},
    {"empty board", {0, 6.5f}, kBackground},
    {"empty board", {-4.3f, -7.8f}, kBackground},
};

// Compares a picture with the table, whatever its size. With 8 as half the view's height, 960
// pixels give 60 a unit and 640 give 40; both pictures are then 9 units wide, so the same points
// fit. For example, x = -2.5 lands at 270 - 150 = 120 in the larger one.
void ExpectTestScene(const Image& picture, int width, int height) {
  // The size is checked first, as the pixels below are read at positions worked out from it. A
  // failed assertion leaves only this function, not the calling test.
  ASSERT_EQ(picture.Width(), width);
  ASSERT_EQ(picture.Height(), height);
  auto view = GameObject::CreateDetached("View");
  auto& camera = view->AddComponent<Camera>();
  camera.orthographicSize = 8;
  camera.SetPixelSize(width, height);
  for (const Expected& e : kTestScene) {
    Vec2 screen = camera.WorldToScreenPoint(e.world);
    Rgba8 p = picture.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Three steps of tolerance on each channel absorb rounding when colours are blended and
    // stored.
    bool near =
        std::abs(p.r - e.color.r) <= 3 && std::abs(p.g - e.color.g) <= 3 && std::abs(p.b - e.color.b) <= 3;
    // The casts make the channels print as numbers rather than as characters.
    EXPECT_TRUE(near) << e.what << ": (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
  }
}

// Options for an App inside the test. The data folder is a fresh path that does not exist yet, and
// no frame count is set because the tests step the frames themselves.
AppOptions HeadlessOptions() {
  AppOptions options;
  options.headless = true;
  options.dataDir = test::ScratchFolder("bw-app-data").string();
  return options;
}

TEST(Ballworks, HeadlessRunDrawsTheLastFrameIntoAPicture) {
  std::string shot = (Scratch() / "shot.png").string();
  // No size is given, so the picture must come out at the default 540 by 960.
  GameRun run = RunGame("--headless --scene TestScene --frames 3 --screenshot '" + shot + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto picture = LoadImageFile(shot);
  ASSERT_TRUE(picture);
  ExpectTestScene(*picture, 540, 960);
}

TEST(Ballworks, WindowedRunDrawsTheSamePictureAtTheAskedSize) {
  std::string shot = (Scratch() / "window.png").string();
  // Without --headless the game takes its window path, but RunCommand selects the dummy video
  // driver, so no window appears on the screen.
  GameRun run = RunGame("--scene TestScene --frames 2 --width 360 --height 640 --screenshot '" + shot + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto picture = LoadImageFile(shot);
  ASSERT_TRUE(picture);
  ExpectTestScene(*picture, 360, 640);
}

TEST(Ballworks, BadInputEndsTheRunWithAReason) {
  fs::path folder = Scratch();
  // A tap without a position, which the second case expects to be reported as commands/0/at. The
  // temporary stream closes at the end of the statement, so the file is complete before the game
  // reads it.
  std::ofstream(folder / "script.json") << R"({"commands": [{"frame": 1, "action": "tap"}]})";
  std::string shot = (folder / "shot.png").string();
  struct Case {
    std::string arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {"--headless --frames 1 --scene Nowhere --screenshot '" + shot + "'", App::kExitBadInput,
       "scenes/Nowhere.json: no such scene file"},
      {"--headless --frames 1 --script '" + (folder / "script.json").string() + "'", App::kExitBadInput,
       "script.json: commands/0/at: missing"},
      {"--headless", 107, "--frames"},
  };
  // The reason must be in the output as well as in the exit code, so the player is told what to
  // correct.
  for (const Case& c : cases) {
    GameRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  // The first case asked for this screenshot; a run that fails must not leave a picture behind.
  EXPECT_FALSE(fs::exists(shot));
}

TEST(Ballworks, TheWindowIconIsAShippedPictureSmallEnoughToReachTheDisplay) {
  // The whole picture goes to the display in one request: a 512-pixel icon is refused by X11.
  std::string error;
  auto icon =
      LoadImageFile((std::filesystem::path(BALLWORKS_ASSETS_DIR) / App::kWindowIcon).string(), &error);
  ASSERT_TRUE(icon) << error;
  EXPECT_EQ(icon->Width(), icon->Height());
  EXPECT_GE(icon->Width(), 32);
  EXPECT_LE(icon->Width(), 256);
}

TEST(App, AHeadlessStartInALevelSpeaksTheStoredLanguage) {
  fs::path folder = Scratch();
  {
    // This first App only stores the language. It is destroyed at the end of the block, before the
    // second one opens the same folder.
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    App app(options);
    app.Devices().Prefs().SetString("SelectedLocale", "pl");
    app.Devices().Prefs().Save();
  }
  AppOptions options;
  options.headless = true;
  options.dataDir = folder.string();
  App app(options);
  // Loads the level directly, without passing through Home, so the language must be in place
  // without help from another scene.
  ASSERT_TRUE(app.LoadScene("1"));
  app.StepFrame();
  ASSERT_NE(app.Devices().Services().Locales->SelectedLocale(), nullptr);
  EXPECT_EQ(app.Devices().Services().Locales->SelectedLocale()->code, "pl");
  GameObject* first = app.GetEngine().ActiveScene()->Find("Shell/Canvas/LevelTexts/Step1Text");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<Text>()->text, "Przeciągnij deskę na zaznaczone miejsce");
  fs::remove_all(folder);
}

// Commands are added out of order, for frames 3, 0 and 9. The run lasts five frames, 0 to 4, so
// the first two arrive in frame order and the one for 9 is not delivered.
TEST(App, DeliversScriptedActionsAtTheirFrames) {
  struct Recorder : IScriptListener {
    App* app = nullptr;
    std::vector<std::pair<long, long>> heard;  // (command frame, engine frame about to run)
    void OnScriptCommand(const ScriptCommand& c) override {
      // The count is read while the command is delivered, so equal numbers in a pair mean it came
      // before its own frame ran.
      heard.emplace_back(c.frame, app->GetEngine().GetTime().FrameCount());
    }
  } recorder;
  AppOptions options;
  options.headless = true;
  options.dataDir = test::ScratchFolder("bw-app-data").string();
  options.frames = 5;
  App app(options);
  recorder.app = &app;
  app.SetScriptListener(&recorder);
  // The recorder is declared before the App, so it outlives the App that holds a pointer to it.
  for (long frame : {3L, 0L, 9L}) {
    ScriptCommand c;
    c.frame = frame;
    app.Script().Add(c);
  }
  ASSERT_EQ(app.Run(), App::kExitOk);
  EXPECT_EQ(recorder.heard, (std::vector<std::pair<long, long>>{{0, 0}, {3, 3}}));
}

TEST(App, HeadlessRunWithoutPictureStillKnowsWhatIsOnScreen) {
  AppOptions options;
  options.headless = true;
  options.dataDir = test::ScratchFolder("bw-app-data").string();
  options.width = 270;
  options.height = 480;
  App app(options);
  ASSERT_TRUE(app.OpenDevice());
  // Headless and with no screenshot asked for, the app opens no drawing backend, yet the camera
  // and visibility must still work.
  EXPECT_EQ(app.Backend(), nullptr);
  ASSERT_TRUE(app.LoadScene("TestScene"));
  ASSERT_TRUE(app.StepFrame());

  Scene& scene = *app.GetEngine().ActiveScene();
  Camera* camera = Camera::Main(scene);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->PixelWidth(), 270);
  auto* red = scene.Find("Red Square")->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(red->IsVisible());
  EXPECT_TRUE(app.Render().List().Empty()) << "nothing draws, so no draw list is built";
  // At 270 by 480 the view is 9 units wide and ends at x = -4.5. Moving the square's centre to -6
  // puts it beyond the left edge, so it must stop being visible after the next frame.
  red->GetTransform().SetLocalPosition({-6, 4.5f});
  app.StepFrame();
  EXPECT_FALSE(red->IsVisible());
  // With no backend there is nothing to read pixels from, so saving must report failure.
  EXPECT_FALSE(app.SaveScreenshot((Scratch() / "none.png").string()));
}

// A component whose reference is left out used to crash the game when the level started.
TEST(App, ALevelWithoutAReferenceItNeedsDoesNotLoadAndTheGameGoesOn) {
  App app(HeadlessOptions());
  ASSERT_TRUE(app.OpenDevice());
  // One scene leaves the reference out and the other sets it to null; the messages differ, but
  // both name file, object, component and field.
  struct Case {
    const char* scene;
    const char* text;
    const char* says;
  } cases[] = {
      {"BadLauncher", R"({"objects": [{"name": "BadLauncher", "components": {"Launcher": {}}}]})",
       "assets/scenes/BadLauncher.json: objects/BadLauncher/components/Launcher/body: missing: a Launcher "
       "cannot work without its body"},
      {"NullSpring", R"({"objects": [{"name": "S", "components": {"Spring": {"springCollider": null}}}]})",
       "assets/scenes/NullSpring.json: objects/S/components/Spring/springCollider: must name an object"},
  };
  for (const Case& c : cases) {
    // Gives the loader the scene's text under a file name, so nothing has to be written to the
    // assets.
    app.Loader().AddFile(std::string("scenes/") + c.scene + ".json", c.text);
    CapturedLog log;
    EXPECT_FALSE(app.LoadScene(c.scene));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.says)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
  // The same App must still load and run a good scene after both refusals.
  ASSERT_TRUE(app.LoadScene("Home"));
  EXPECT_TRUE(app.StepFrame());
  EXPECT_EQ(app.GetEngine().ActiveScene()->Name(), "Home");
}

// A sound or animation that does not load used to be named by its own path only; the designer
// also needs the scene, object and field that asked for it. Neither stops the level.
TEST(App, AMissingSoundOrAnimationNamesTheSceneObjectAndField) {
  App app(HeadlessOptions());
  ASSERT_TRUE(app.OpenDevice());
  app.Loader().AddFile("scenes/Quiet.json", R"({"objects": [
      {"name": "Speaker", "components": {"AudioSource": {"clip": "Nowhere/Sound"}}},
      {"name": "Dancer", "components": {"Animator": {"controller": "NoSuchDance"}}}]})");
  CapturedLog log;
  ASSERT_TRUE(app.LoadScene("Quiet"));
  // One frame is run before the log is read, so a message counts whether it is written while
  // loading or on the first frame.
  app.StepFrame();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "assets/scenes/Quiet.json: objects/Speaker/components/AudioSource/clip: the sound "
                           "\"Nowhere/Sound\" does not load"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "assets/scenes/Quiet.json: objects/Dancer/components/Animator/controller: "
                           "\"NoSuchDance\" does not load"));
}

}  // namespace
}  // namespace bw
