/*
 * Exercises the shop's rules without its real panel, in a small scene with a real save file in a
 * temporary folder. A tap on a skin either selects it or opens the confirmation, and an unlock
 * pays, saves, selects and reports. The tests watch the results from four sides: the file on disk,
 * the owner's data in memory, the shop's two event streams and the analytics recorder. Stars and
 * unlocked skins are set directly in the owner's data before the shop is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/DataCtrl.h"
#include "platform/core/Log.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempFolder.h"
#include "services/ComponentScene.h"
#include "skins/BallSelectionManager.h"

namespace bw {
namespace {

// Takes the place of the real confirmation view: it sits on the panel object and keeps the ids of
// the skins it was asked to show.
struct PanelLog : Component, BallSelectionManager::ConfirmationView {
  std::vector<std::string> shown;
  void SetPanel(const BallScriptableObject& item) override { shown.push_back(item.Id); }
};

// Builds a skin by its way of being unlocked: the price alone for a purchase, three rewards for a
// video skin, a link for a social one.
BallScriptableObject Skin(std::string id, int price, bool rewarded = false, bool social = false) {
  BallScriptableObject skin;
  skin.Id = std::move(id);
  skin.Price = price;
  skin.IsRewarded = rewarded;
  skin.RewardsNeeded = rewarded ? 3 : 0;
  skin.IsSocial = social;
  skin.SocialUrl = social ? "https://www.ballworks-game.com/community" : "";
  return skin;
}

struct ShopTest : ::testing::Test {
  CapturedLog log;
  test::TempFolder temp;
  DataFolder folder{temp.Path()};
  test::ComponentScene world{"Home"};
  // The assets folder does not exist on purpose; the scenes come from the empty files added in
  // SetUp.
  SceneLoader loader{world.registry, "/nonexistent-assets"};
  std::unique_ptr<SceneManager> scenes;
  DataCtrl* owner = nullptr;
  BallSelectionManager* shop = nullptr;
  PanelLog* panel = nullptr;
  GameObject* stars = nullptr;
  std::vector<std::string> events;
  // Declared last and so destroyed first, before the events list that the subscribed callbacks
  // write to.
  rx::CompositeDisposable subscriptions;

  void SetUp() override {
    for (const char* name : {"Home", "1"}) loader.AddFile(std::string("scenes/") + name + ".json", "{}");
    scenes = std::make_unique<SceneManager>(world.engine, loader, BuildOrder({"Home", "1"}));
    world.BindServices();
    world.context->BindInstance(folder);
    world.context->BindInstance(*scenes);
    owner = &world.Add<DataCtrl>("DataCtrl");
    shop = &world.Add<BallSelectionManager>("Shop");
    panel = &world.scene->CreateObject("ConfirmationPanel", &shop->GetGameObject()).AddComponent<PanelLog>();
    // The panel starts hidden, so a test that finds it active knows the shop opened it.
    panel->GetGameObject().SetActive(false);
    stars = &world.scene->CreateObject("Stars", &shop->GetGameObject());
    shop->confirmationPanel = &panel->GetGameObject();
    shop->starsCountContainer = stars;
    shop->items = {Skin("Default", 0), Skin("Marble", 2), Skin("EightBall", 0, true),
                   Skin("Moon", 0, false, true)};
    // Both streams write into one list, which lets the tests check the order between an unlock and
    // a selection.
    subscriptions.Add(shop->OnItemSelected().Subscribe(
        [this](const std::string& id) { events.push_back("selected " + id); }));
    subscriptions.Add(shop->OnItemUnlocked().Subscribe(
        [this](const std::string& id) { events.push_back("unlocked " + id); }));
    world.Start();
    world.engine.RunFrames(1);
  }
  // Reads the file afresh on every call, so it shows what was really saved, not what the owner
  // holds in memory.
  Data Saved() const { return Data::FromBytes(AtomicFile::Read(folder.FilePath("game.dat")).Value()); }
  // The id must be one of the four items above, as the result of the search is dereferenced
  // unchecked.
  const BallScriptableObject& Item(const char* id) const { return *shop->FindItem(id); }
};

TEST_F(ShopTest, TappingAnUnlockedSkinSelectsAndSavesItEvenWhenAlreadySelected) {
  owner->data.UnlockedBalls.push_back("Marble");
  shop->ItemTapped(Item("Marble"));
  EXPECT_EQ(Saved().SelectedBall, "Marble");
  // A second tap on the selected skin is not swallowed: three taps give three events.
  shop->ItemTapped(Item("Marble"));
  shop->ItemTapped(Item("Default"));
  EXPECT_EQ(Saved().SelectedBall, "Default");
  EXPECT_THAT(events, ::testing::ElementsAre("selected Marble", "selected Marble", "selected Default"));
  EXPECT_THAT(panel->shown, ::testing::IsEmpty());
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

TEST_F(ShopTest, TappingALockedSkinOnlyOpensTheConfirmationPanel) {
  shop->ItemTapped(Item("Marble"));
  EXPECT_THAT(panel->shown, ::testing::ElementsAre("Marble"));
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
  EXPECT_THAT(events, ::testing::IsEmpty());
  // The save still equals the default data, so opening the panel neither spends stars nor unlocks
  // anything.
  EXPECT_EQ(Saved(), Data::Default());
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNoStarsAndSelectsTheSkin) {
  owner->data.AvailableStars = 2;
  // The tap opens the panel first; without it, the check below that the purchase closed the panel
  // would pass on a panel that was never open.
  shop->ItemTapped(Item("Marble"));
  shop->UnlockItem(Item("Marble"));
  const Data saved = Saved();
  // Two stars less the price of 2 leave 0; having exactly the price is enough.
  EXPECT_EQ(saved.AvailableStars, 0);
  EXPECT_THAT(saved.UnlockedBalls, ::testing::ElementsAre("Default", "Marble"));
  EXPECT_EQ(saved.SelectedBall, "Marble");
  EXPECT_EQ(owner->data, saved);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_THAT(events, ::testing::ElementsAre("unlocked Marble", "selected Marble"));
  const auto& sent = world.services.Analytics().Events();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "ItemUnlocked");
  EXPECT_EQ(sent[0].params, (AnalyticsParams{{"ItemName", "Marble"}}));
}

TEST_F(ShopTest, VideoAndSocialSkinsCostNoStars) {
  owner->data.AvailableStars = 5;
  shop->UnlockItem(Item("EightBall"));
  shop->UnlockItem(Item("Moon"));
  // EightBall asks for three rewards, yet one call unlocks it: UnlockItem does not count videos.
  const Data saved = Saved();
  EXPECT_EQ(saved.AvailableStars, 5);
  EXPECT_THAT(saved.UnlockedBalls, ::testing::ElementsAre("Default", "EightBall", "Moon"));
  EXPECT_EQ(saved.SelectedBall, "Moon");
  EXPECT_THAT(world.services.Analytics().EventNames(),
              ::testing::ElementsAre("ItemUnlocked", "ItemUnlocked"));
}

TEST_F(ShopTest, AFailingAnalyticsServiceLeavesTheUnlockSaved) {
  // The recorder now throws on an event. The unlock must already be saved or survive the
  // exception, and the selection must still follow.
  world.services.Analytics().ThrowOnEvent("offline");
  shop->UnlockItem(Item("Moon"));
  EXPECT_THAT(Saved().UnlockedBalls, ::testing::ElementsAre("Default", "Moon"));
  EXPECT_THAT(events, ::testing::ElementsAre("unlocked Moon", "selected Moon"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "offline"));
}

TEST_F(ShopTest, StarsCounterShowsOnTheHomeScreenOnly) {
  scenes->LoadScene("1");
  // The scene change is given a frame to take effect before the counter is looked at.
  world.engine.RunFrames(1);
  EXPECT_FALSE(stars->ActiveSelf());
  scenes->LoadScene("Home");
  world.engine.RunFrames(1);
  EXPECT_TRUE(stars->ActiveSelf());
}

TEST_F(ShopTest, WithoutTheSavesOwnerNothingChanges) {
  GameObject::Destroy(owner->GetGameObject());
  // Destroying the owner also needs a frame to be carried out; the check after it makes sure the
  // shop really runs without one.
  world.engine.RunFrames(1);
  ASSERT_EQ(DataCtrl::instance, nullptr);
  shop->UnlockItem(Item("Moon"));
  shop->ItemTapped(Item("Default"));
  EXPECT_THAT(events, ::testing::IsEmpty());
  EXPECT_THAT(world.services.Analytics().Events(), ::testing::IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DataCtrl null"));
}

}  // namespace
}  // namespace bw
