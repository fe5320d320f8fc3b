/*
 * Plays the shop in the full game, from the opener button to the save. A test sets up the save,
 * opens the panel and taps cells and buttons through scripted touches, then compares the save, the
 * counter and the cells' badges. The three ways to unlock a skin, by stars, by video and by link,
 * all pass through the same confirmation window, which shows just the button that fits. Further
 * tests follow the sliding panel, the ball in the level and the stars counter across scenes. The
 * panel lives in the lasting scene and outlasts level changes, so what one step leaves open
 * affects the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/RewardedBall.h"
#include "level-play/LevelHarness.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skins/BallSelectionManager.h"
#include "skins/ConfirmationPanel.h"

namespace bw {
namespace {

constexpr const char* kLevel = "7";
constexpr const char* kOpener = "Shell/Canvas/SafeArea/ShopButton";

// The real game with its real shop, opened from a level by the opener button, every cell and
// button pressed by a scripted finger at the point where it is drawn.
struct ShopPanelTest : ::testing::Test {
  test::LevelHarness level;
  BallSelectionManager* shop = nullptr;

  void SetUp() override {
    // The shop belongs to the game-wide objects, so this pointer stays good when tests load other
    // scenes.
    shop = &level.app->GameWide().Shop();
    ASSERT_TRUE(level.Load(kLevel, ""));
    level.Frames(2);
    ASSERT_NE(shop->ballSelectionPanel, nullptr) << "the shop built no panel";
  }

  // A missing child is recorded as a failure and the panel's root is returned in its place, so the
  // caller still gets an object to work on.
  GameObject& Panel(const std::string& path) {
    GameObject* root = level.app->GetEngine().LastingScene().Find(BallSelectionManager::kPanelPrefab);
    GameObject* found = root ? root->Find(path) : nullptr;
    if (!found) ADD_FAILURE() << "no " << path << " in the shop panel";
    return found ? *found : *root;
  }
  GameObject& Cell(const std::string& id) { return Panel("Panel/Grid/Cell " + id); }
  ConfirmationPanel& Confirmation() { return *Panel("Confirmation").GetComponent<ConfirmationPanel>(); }

  // A finger tap on the middle of a UI element, as the player would do it.
  void Tap(GameObject& target) {
    Vec2 screen = target.GetComponent<RectTransform>()->ScreenPivot();
    ScriptCommand tap;
    // The touch is set for the next frame, since the current one has already been counted; the six
    // frames run afterwards carry out the tap and its effects.
    tap.frame = level.app->GetEngine().GetTime().FrameCount() + 1;
    // Scripted points are in world coordinates while UI elements know their place on the screen,
    // so the point goes back through the main camera.
    tap.point = level.app->Render().MainCamera()->ScreenToWorldPoint(screen);
    level.app->Script().Add(tap);
    level.Frames(6);
  }
  void Tap(const std::string& path) { Tap(Panel(path)); }
  void OpenShop() {
    Tap(*level.app->GetEngine().ActiveScene()->Find(kOpener));
    // Gives the slide time to finish, so that the cells are at rest when the next tap works out
    // where they are.
    level.Frames(30);
  }
  std::string Counter() { return shop->starsText->text; }
  bool Unlocked(const std::string& id) {
    const auto& list = level.Save().UnlockedBalls;
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(ShopPanelTest, StarsBuyASkinOnlyWithTheFullPrice) {
  const BallScriptableObject& skin = *shop->FindItem("Tennis");
  ASSERT_TRUE(skin.IsPurchasable());
  struct Case {
    int stars;
    bool bought;
  };
  // The refusal first: the cells keep what they showed while the shop lives.
  for (Case c : {Case{skin.Price - 1, false}, Case{skin.Price, true}}) {
    SCOPED_TRACE(c.stars);
    // Both passes run in one app, so stars, unlocked skins and selection are all set again. The
    // passes differ by a single star: one below the price, then the price itself.
    level.Save().AvailableStars = c.stars;
    level.Save().UnlockedBalls = {"Default"};
    level.Save().SelectedBall = "Default";
    OpenShop();
    EXPECT_EQ(Counter(), std::to_string(c.stars));
    Tap(Cell("Tennis"));
    // The window opens even when the stars fall short; the refusal comes at the purchase button.
    ASSERT_TRUE(Panel("Confirmation").ActiveSelf());
    EXPECT_EQ(Panel("Confirmation/Window/PurchaseButton/Price").GetComponent<Text>()->text,
              std::to_string(skin.Price));
    EXPECT_FALSE(Panel("Confirmation/Window/RewardButton").ActiveSelf());
    EXPECT_FALSE(Panel("Confirmation/Window/SocialButton").ActiveSelf());
    Tap("Confirmation/Window/PurchaseButton");

    EXPECT_EQ(Unlocked("Tennis"), c.bought);
    // The exact price leaves 0 stars, and a refused purchase leaves the count as it was.
    EXPECT_EQ(level.Save().AvailableStars, c.bought ? 0 : c.stars);
    EXPECT_EQ(level.Save().SelectedBall, c.bought ? "Tennis" : "Default");
    EXPECT_EQ(Counter(), c.bought ? "0" : std::to_string(c.stars));
    EXPECT_EQ(Panel("Confirmation").ActiveSelf(), !c.bought);
    // The bought cell loses its price and takes the mark from the cell selected before.
    EXPECT_EQ(Panel("Panel/Grid/Cell Tennis/PriceTag").ActiveSelf(), !c.bought);
    EXPECT_EQ(Panel("Panel/Grid/Cell Tennis/Selected").ActiveSelf(), c.bought);
    EXPECT_EQ(Panel("Panel/Grid/Cell Default/Selected").ActiveSelf(), !c.bought);
    // A refusal keeps the window open, so it has to be closed by hand here; after a purchase it is
    // already gone.
    if (!c.bought) Tap("Confirmation/Window/CloseButton");
    EXPECT_FALSE(Panel("Confirmation").ActiveSelf());
    Tap("Panel/CloseButton");
    // The panel must have slid out before the second pass looks for the opener button.
    level.Frames(30);
  }
}

TEST_F(ShopPanelTest, AVideoWatchedToTheEndUnlocksTheRewardedSkin) {
  level.Save().AvailableStars = 4;
  OpenShop();
  Tap(Cell("EightBall"));
  GameObject& button = Panel("Confirmation/Window/RewardButton");
  ASSERT_TRUE(button.ActiveSelf());
  EXPECT_FALSE(Panel("Confirmation/Window/PurchaseButton").ActiveSelf());
  EXPECT_EQ(Panel("Confirmation/Window/RewardButton/Text").GetComponent<Text>()->text,
            "0/" + std::to_string(shop->FindItem("EightBall")->RewardsNeeded));
  auto* video = button.GetComponent<RewardedBall>();
  // The button wakes up only when a video has loaded, so the test waits for that, up to 120
  // frames, before it taps.
  ASSERT_TRUE(level.FramesUntil([&] { return video->Interactable(); }, 120)) << "no video loaded";
  EXPECT_TRUE(button.GetComponent<Button>()->interactable);
  EXPECT_EQ(button.GetComponent<CanvasGroup>()->alpha, RewardedBall::kReadyAlpha);

  Tap(button);
  // The tap has run six frames by now: the video is playing, and the button stays dimmed and dead
  // meanwhile.
  EXPECT_FALSE(button.GetComponent<Button>()->interactable) << "one video could be asked for twice";
  EXPECT_EQ(button.GetComponent<CanvasGroup>()->alpha, RewardedBall::kDimmedAlpha);
  EXPECT_FALSE(Unlocked("EightBall")) << "unlocked before the video ended";
  // Up to 600 frames, ten seconds at 60 a second, for the video to run to its end and bring the
  // reward.
  ASSERT_TRUE(level.FramesUntil([&] { return Unlocked("EightBall"); }, 60 * 10));
  EXPECT_EQ(level.Save().SelectedBall, "EightBall");
  // Stars were set to 4 at the start so that a price wrongly taken would show.
  EXPECT_EQ(level.Save().AvailableStars, 4);
  EXPECT_FALSE(Panel("Confirmation").ActiveSelf());
  EXPECT_FALSE(Panel("Panel/Grid/Cell EightBall/VideoBadge").ActiveSelf());
  EXPECT_TRUE(Panel("Panel/Grid/Cell EightBall/Selected").ActiveSelf());
}

TEST_F(ShopPanelTest, TheSocialButtonOpensTheLinkAndUnlocksAtOnce) {
  const BallScriptableObject& skin = *shop->FindItem("Smiley");
  ASSERT_TRUE(skin.IsSocial);
  // The app hands out its link opener by its interface; the cast reaches the recorder behind it,
  // and the test stops if another kind is in place.
  auto* urls = dynamic_cast<RecordingUrlOpener*>(level.app->Devices().Services().Urls);
  ASSERT_NE(urls, nullptr);
  OpenShop();
  Tap(Cell("Smiley"));
  EXPECT_TRUE(Panel("Confirmation/Window/SocialButton").ActiveSelf());
  EXPECT_FALSE(Panel("Confirmation/Window/PurchaseButton").ActiveSelf());
  Tap("Confirmation/Window/SocialButton");

  EXPECT_THAT(urls->Opened(), ::testing::ElementsAre(skin.SocialUrl));
  EXPECT_THAT(skin.SocialUrl, ::testing::StartsWith("https://"));
  // No frames are waited for beyond those of the tap itself: opening the link is enough, and
  // nothing has to come back from it.
  EXPECT_TRUE(Unlocked("Smiley"));
  EXPECT_EQ(level.Save().SelectedBall, "Smiley");
  EXPECT_FALSE(Panel("Panel/Grid/Cell Smiley/SocialBadge").ActiveSelf());
}

TEST_F(ShopPanelTest, SelectingAnUnlockedSkinReskinsTheWaitingBall) {
  level.Save().UnlockedBalls = {"Default", "Dots"};
  OpenShop();
  Tap(Cell("Dots"));
  EXPECT_FALSE(Panel("Confirmation").ActiveSelf()) << "an unlocked skin asked to be unlocked again";
  EXPECT_EQ(level.Save().SelectedBall, "Dots");
  GameObject* ball = level.Ball();
  ASSERT_NE(ball, nullptr);
  // Loading the same name again must give the very sprite the ball now carries, so this compares
  // identity and not just looks. The ball was already waiting in the level, which means the change
  // came without a reload.
  EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sprite, level.app->Sprites().Load("Sprites/Balls/Dots"));
  EXPECT_TRUE(Panel("Panel/Grid/Cell Dots/Selected").ActiveSelf());
  EXPECT_FALSE(Panel("Panel/Grid/Cell Default/Selected").ActiveSelf());
}

TEST_F(ShopPanelTest, ThePanelSlidesInAndOutOnUnscaledTimeAlsoWhilePaused) {
  // Each Vec2 holds the two offsets of one position, the minimum in x and the maximum in y, in the
  // form PanelOffsets returns.
  const Vec2 closed{shop->closedOffsetMin, shop->closedOffsetMax};
  const Vec2 opened{shop->openedOffsetMin, shop->openedOffsetMax};
  // animSpeed is the length of the slide in seconds: 0.5 would give 30 frames at 60 a second.
  const int slideFrames = static_cast<int>(shop->animSpeed * 60.0f);
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    level.app->GetEngine().GetTime().SetTimeScale(timeScale);
    // Every pass ends with the panel closed, and the paused pass depends on that start.
    EXPECT_EQ(shop->PanelOffsets(), closed);
    Tap(*level.app->GetEngine().ActiveScene()->Find(kOpener));
    EXPECT_TRUE(shop->IsVisible);
    // Tap runs six frames, which puts the panel between its two ends. A slide shortened to about
    // that length would already be over here and break these checks.
    Vec2 midway = shop->PanelOffsets();
    EXPECT_GT(midway.y, closed.y);
    EXPECT_LT(midway.y, opened.y);
    level.Frames(slideFrames);
    EXPECT_EQ(shop->PanelOffsets(), opened);

    // A close halfway through an opening starts from where the panel is.
    Tap("Panel/CloseButton");
    // The close tap has the panel on its way out; Show turns it round and Hide turns it back two
    // frames later. A close that jumped to the opened position first, or straight to the closed
    // one, would not move smoothly from here.
    shop->Show();
    level.Frames(2);
    shop->Hide();
    level.Frames(1);
    EXPECT_FALSE(shop->IsVisible);
    EXPECT_GT(shop->PanelOffsets().y, closed.y);
    // One frame more than a full slide, enough to close from wherever the panel was.
    level.Frames(slideFrames + 1);
    EXPECT_EQ(shop->PanelOffsets(), closed);
  }
}

TEST_F(ShopPanelTest, TheStarsCounterStaysOnTheHomeScreenOnly) {
  // An empty scene stands in for the home screen; the counter belongs to the shop and does not
  // need anything in it.
  level.app->Loader().AddFile("scenes/Home.json", R"({"objects": []})");
  GameObject& counter = *shop->starsCountContainer;
  level.app->Scenes().LoadScene("Home");
  level.Frames(3);
  EXPECT_TRUE(counter.ActiveSelf());
  // Show and Hide follow each other with no frame between, so the counter must come through a
  // close that interrupts the opening.
  shop->Show();
  shop->Hide();
  EXPECT_TRUE(counter.ActiveSelf()) << "closing the shop at home hid the counter";

  level.app->Scenes().LoadScene(kLevel);
  level.Frames(3);
  EXPECT_FALSE(counter.ActiveSelf());
  OpenShop();
  // In a level the counter is tied to the open shop: hidden before, shown while it is open, and
  // hidden again by the close tap without waiting for the slide to end.
  EXPECT_TRUE(counter.ActiveSelf());
  Tap("Panel/CloseButton");
  EXPECT_FALSE(counter.ActiveSelf());
}

// A scripted run on a level whose goal lies under the ball earns the star; the result panel's
// home button then shows the new count on the home screen, with the shop never opened.
TEST_F(ShopPanelTest, AStarEarnedInALevelShowsOnTheHomeCounterAtOnce) {
  level.app->Scenes().LoadScene("Home");
  level.Frames(3);
  ASSERT_TRUE(shop->starsCountContainer->ActiveSelf());
  EXPECT_EQ(Counter(), "0");

  ASSERT_TRUE(level.Load(kLevel, R"({"name": "Goal", "prefab": "Goal", "position": [0, 1]})", 3, 90));
  level.Frames(2);
  ScriptCommand tap;
  tap.frame = level.app->GetEngine().GetTime().FrameCount() + 1;
  tap.point = {0.0f, 6.7f};
  level.app->Script().Add(tap);
  // Looked up after the load, because the panel is part of the level scene that was just built.
  GameObject* panel = level.app->GetEngine().ActiveScene()->Find("Shell/Canvas/LevelCompletedPanel");
  ASSERT_TRUE(level.FramesUntil([&] { return panel->ActiveSelf(); }, 600))
      << "the ball never reached the goal";
  // The star is granted and in the save before the home button is pressed, so the counter has only
  // to read it.
  EXPECT_TRUE(level.game->StarGranted());
  EXPECT_EQ(level.Save().AvailableStars, 1);
  level.Frames(90);
  level.app->GetEngine()
      .ActiveScene()
      ->Find("Shell/Canvas/LevelCompletedPanel/Panel/Home")
      ->GetComponent<Button>()
      ->Press();
  level.Frames(3);
  ASSERT_EQ(level.app->Scenes().ActiveSceneName(), "Home");
  EXPECT_TRUE(shop->starsCountContainer->ActiveSelf());
  // The count went from 0 to 1 with no call to Show, so arriving on the home screen must itself
  // refresh the text.
  EXPECT_EQ(Counter(), "1");
}

}  // namespace
}  // namespace bw
