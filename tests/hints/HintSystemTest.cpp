/*
 * Plays small levels through the hint system and checks which ghosts get shown, how clicks on the
 * hint button are gathered, when it highlights, and how a ghost notices a piece on its place. The
 * first three tests share HintLevel, which loads three invisible ghosts and swaps the app's
 * analytics for a recorder. A test presses a button or calls ShowHint, runs frames, and reads the
 * result from sprite alpha, HintsUsed and the recorded events. The frames in between matter,
 * because the button waits before it acts and the ghosts fade in.
 */
#include <gtest/gtest.h>

#include "../level-play/LevelHarness.h"
#include "hints/HintButton.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "platform/di/Context.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Scene.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/Button.h"

namespace bw::test {
namespace {

// The sprite starts with alpha 00, so an alpha above zero later means the ghost has been shown. It
// has no collider, so a test sets IsColliding itself.
std::string Ghost(int n, float x) {
  return R"({"name": "Hint)" + std::to_string(n) + R"(", "tag": "Hint", "position": [)" + std::to_string(x) +
         R"(, 0], "components": {"SpriteRenderer": {"color": "#FFFFFF00"},
      "HintItem": {"spriteRenderers": ["Hint)" +
         std::to_string(n) + R"("], "draggableType": "Rect"}}})";
}

// A level with three ghosts in solution order, the hint system and the hint button.
struct HintLevel {
  HintLevel() {
    std::string elements =
        R"({"name": "Hints", "components": {"HintSystemManager": {"hints": ["Hint1", "Hint2", "Hint3"]},
        "SceneBinding": {}}},
      {"name": "HintButtonObject", "components": {"Button": {}, "CanvasGroup": {}, "RewardedHint": {}, "HintButton": {}}},
      )" +
        Ghost(1, -2) + ",\n" + Ghost(2, 0) + ",\n" + Ghost(3, 2);
    ok = level.Load("7", elements);
    if (!ok) return;
    Scene& scene = *level.app->GetEngine().ActiveScene();
    system = scene.Find("Hints")->GetComponent<HintSystemManager>();
    for (int i = 1; i <= 3; ++i)
      ghosts.push_back(scene.Find("Hint" + std::to_string(i))->GetComponent<HintItem>());
    buttonObject = scene.Find("HintButtonObject");
    // The recorder goes in only after the load has worked, and the old pointer is kept for the
    // destructor. A failed load returns earlier and leaves `system` null.
    PlatformServices* services = ServicesOf(*system);
    previous = services->Analytics;
    services->Analytics = &analytics;
    level.Frames(2);
  }
  ~HintLevel() {
    // `analytics` is declared after `level` and so is destroyed first; without this the app would
    // still point at a dead recorder while it shuts down.
    if (system) ServicesOf(*system)->Analytics = previous;
  }
  std::vector<int> ShownOrder() const {
    std::vector<int> order;
    // HintNumber counts the hints used, not the ghost's place in the list: the first test shows
    // ghosts 1, 3, 2 and still expects 1, 2, 3 here.
    for (const AnalyticsEvent& e : analytics.Events())
      if (e.name == "HintUsed") order.push_back(e.Find("HintNumber")->Int());
    return order;
  }

  LevelHarness level;
  bool ok = false;
  HintSystemManager* system = nullptr;
  std::vector<HintItem*> ghosts;
  GameObject* buttonObject = nullptr;
  RecordingAnalytics analytics;
  IAnalytics* previous = nullptr;
};

TEST(Hints, TheFirstFreePlaceIsShownAndACoveredOneOnlyWhenNoneIsFree) {
  HintLevel h;
  ASSERT_TRUE(h.ok);
  ASSERT_NE(h.system, nullptr);
  h.ghosts[1]->IsColliding = true;  // a piece lies on the second place
  std::vector<HintItem*> shown;
  for (int press = 0; press < 3; ++press) {
    std::vector<bool> before;
    for (HintItem* g : h.ghosts)
      before.push_back(g->GetGameObject().ActiveSelf() && g->spriteRenderers[0]->color.a > 0);
    h.system->ShowHint("Test");
    h.level.Frames(70);  // the fade takes a second
    for (std::size_t i = 0; i < h.ghosts.size(); ++i)
      if (!before[i] && h.ghosts[i]->spriteRenderers[0]->color.a > 0) shown.push_back(h.ghosts[i]);
    EXPECT_EQ(h.level.game->HintsUsed, press + 1);
  }
  ASSERT_EQ(shown.size(), 3u);
  // The first press takes ghost 1, the second passes over covered ghost 2 for ghost 3, and the
  // third falls back on ghost 2, the only one left.
  EXPECT_EQ(shown[0], h.ghosts[0]);
  EXPECT_EQ(shown[1], h.ghosts[2]);
  EXPECT_EQ(shown[2], h.ghosts[1]);
  EXPECT_NEAR(h.ghosts[0]->spriteRenderers[0]->color.a, HintItem::kShownAlpha, 1e-3f);
  EXPECT_TRUE(h.system->HintsFinished());

  h.system->ShowHint("Test");
  EXPECT_EQ(h.level.game->HintsUsed, 3) << "a press after the last hint is ignored";
  EXPECT_EQ(h.ShownOrder(), (std::vector<int>{1, 2, 3}));
  ASSERT_FALSE(h.analytics.Events().empty());
  EXPECT_EQ(h.analytics.Events().front().Find("SceneName")->String(), "7");
  EXPECT_EQ(h.analytics.Events().front().Find("RewardReason")->String(), "Test");
}

TEST(Hints, TheButtonActsOnceOnABurstOfClicksAndDisappearsWithTheLastHint) {
  HintLevel h;
  ASSERT_TRUE(h.ok);
  Button* button = h.buttonObject->GetComponent<Button>();
  button->Press();
  h.level.Frames(3);  // 0.05 s
  button->Press();
  // The second click restarts the wait: six frames after it only 0.1 s has gone by, and twelve
  // frames later 0.3 s.
  h.level.Frames(6);
  EXPECT_EQ(h.level.game->HintsUsed, 0) << "nothing before 0.15 s after the last click";
  h.level.Frames(12);
  EXPECT_EQ(h.level.game->HintsUsed, 1) << "two clicks 0.05 s apart are one";
  // Each wait of 0.2 s outlasts the 0.15 s delay, so both clicks count: 1 + 2 = 3 hints, the whole
  // list.
  button->Press();
  h.level.Frames(12);  // 0.2 s
  button->Press();
  h.level.Frames(12);
  EXPECT_EQ(h.level.game->HintsUsed, 3) << "clicks 0.2 s apart are two";
  EXPECT_FALSE(h.buttonObject->ActiveSelf()) << "gone with the last hint";
  EXPECT_EQ(h.analytics.Events().back().Find("RewardReason")->String(), "HintButton");
}

TEST(Hints, TheButtonHighlightsOnTheSixthTwelfthAndTwentiethLostRunOnly) {
  HintLevel h;
  ASSERT_TRUE(h.ok);
  auto* button = h.buttonObject->GetComponent<HintButton>();
  std::vector<int> highlightedAt;
  rx::Disposable watch =
      button->OnHighlight().Subscribe([&] { highlightedAt.push_back(button->AttemptsMade()); });
  // 24 runs go past the last expected mark, so a highlight repeated every six runs would show up
  // as 18 or 24.
  for (int i = 0; i < 24; ++i) {
    h.level.game->ObstacleHit();
    h.level.Frames(2);
  }
  watch.Dispose();
  EXPECT_EQ(highlightedAt, (std::vector<int>{6, 12, 20}));
}

TEST(Hints, TheShellsSkipButtonFinishesTheLevelWithoutAStarAndItsHintButtonGoesWithNoHints) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(2);
  Scene& scene = *level.app->GetEngine().ActiveScene();
  GameObject* hint = scene.Find("Shell/Canvas/SafeArea/HintButton");
  GameObject* skip = scene.Find("Shell/Canvas/SafeArea/SkipButton");
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(skip, nullptr);
  hint->GetComponent<Button>()->Press();
  // Twelve frames are 0.2 s, enough for the button's delay of 0.15 s.
  level.Frames(12);
  EXPECT_FALSE(hint->ActiveSelf()) << "a level without hints has them all out at the first press";
  EXPECT_EQ(level.game->HintsUsed, 0);
  skip->GetComponent<Button>()->Press();
  level.Frames(40);
  EXPECT_TRUE(level.game->Skipped());
  EXPECT_FALSE(level.game->StarGranted());
}

TEST(Hints, AGhostIsCoveredWhileAPieceLiesOnItsPlace) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", R"({"name": "Hint1", "tag": "Hint", "position": [0, 0], "components": {
      "BoxCollider2D": {"size": [2, 0.3125], "isTrigger": true}, "HintItem": {}}})"));
  level.Frames(3);
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* ghost = scene.Find("Hint1")->GetComponent<HintItem>();
  DraggableItem& piece =
      scene.GetSystem<di::Context>()->TryResolve<DraggableSpawner>()->SpawnDraggable(EDraggableType::Rect);
  // The ghost's box reaches 1 to each side of its centre, so a piece 0.2 off still covers it; it
  // need not lie exactly on the place.
  piece.GetTransform().SetPosition({0.2f, 0});
  piece.EnableItem(true);
  level.Frames(3);
  EXPECT_TRUE(ghost->IsColliding);
  piece.GetTransform().SetPosition({0, -4});
  level.Frames(3);
  EXPECT_FALSE(ghost->IsColliding) << "the piece was taken away";
}

}  // namespace
}  // namespace bw::test
