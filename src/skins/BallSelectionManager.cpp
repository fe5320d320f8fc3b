/*
 * Runs the skin shop: builds its panel from prefabs, slides it in and out, and writes selections
 * and unlocks to the save. Start builds the panel before subscribing, since the subscriptions hang
 * on its parts. A tap enters through ItemTapped, which either selects the skin or opens the
 * confirmation panel; that panel's unlock signal comes back to UnlockItem, which changes the save
 * and then notifies listeners. Show, Hide and LateUpdate share IsVisible and _slide, so that a
 * resting closed panel can be repositioned without disturbing a slide.
 */
#include "skins/BallSelectionManager.h"

#include <algorithm>

#include "persistence/DataCtrl.h"
#include "persistence/GamePrefs.h"
#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsEvents.h"
#include "skins/BallItem.h"

namespace bw {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Edge offsets as the panel's layout speaks of them, kept in the anchored position and size the
// rect transform stores.
Vec2 OffsetMin(const RectTransform& r) {
  // A stretched panel can have a negative size, and the formula still holds. With pivot 0.5,
  // position -1975 and size -250, the lower edge is -1975 + 125 = -1850.
  return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x, r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y};
}
Vec2 OffsetMax(const RectTransform& r) {
  // The same panel's upper edge is -1975 - 125 = -2100, measured from the upper anchor rather than
  // the lower one.
  return {r.anchoredPosition.x + r.sizeDelta.x * (1.0f - r.pivot.x),
          r.anchoredPosition.y + r.sizeDelta.y * (1.0f - r.pivot.y)};
}
// Inverse of the two readers above. The size must be set first because the position is derived
// from it: edges -1850 and -2100 give size -250, then position -1850 - 125 = -1975 at pivot 0.5.
void SetOffsets(RectTransform& r, Vec2 min, Vec2 max) {
  r.sizeDelta = {max.x - min.x, max.y - min.y};
  r.anchoredPosition = {min.x + r.sizeDelta.x * r.pivot.x, min.y + r.sizeDelta.y * r.pivot.y};
}

// Finds a required part below the prefab's root, either the object itself or a component on it. It
// throws instead of returning null, so BuildPanel can look up several parts in a row and handle a
// broken prefab in one catch.
template <typename T>
T* Part(GameObject& root, const char* path) {
  GameObject* object = root.Find(path);
  if (!object) throw std::runtime_error(std::string("has no object \"") + path + "\"");
  if constexpr (std::is_same_v<T, GameObject>) {
    return object;
  } else {
    T* component = object->GetComponent<T>();
    if (!component)
      throw std::runtime_error(std::string("\"") + path + "\" lacks the part the shop needs there");
    return component;
  }
}

// Injects a whole object tree, parents before their children. A component already marked is
// skipped, and the mark is set only after its injection has returned, so one that throws stays
// unmarked.
void InjectAll(di::Context& context, GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = *object.ComponentAt(i);
    if (c.Injected()) continue;
    context.InjectComponent(c);
    c.MarkInjected();
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) InjectAll(context, *object.Child(i));
}

}  // namespace

void BallSelectionManager::Inject(di::Optional<IAnalytics> analytics, di::Optional<SceneManager> scenes) {
  _analytics = analytics;
  _scenes = scenes;
}

void BallSelectionManager::Awake() {
  // Requested here, ahead of Start, because BuildPanel adopts the panel into whatever scene this
  // object belongs to by then.
  if (Engine* engine = GetEngine()) engine->DontDestroyOnLoad(GetGameObject());
}

void BallSelectionManager::Start() {
  // Must come first: the null checks below skip a part that is not set yet, and nothing subscribes
  // to it later.
  BuildPanel();
  if (closeButton) closeButton->OnClick().Subscribe([this] { Hide(); }).AddTo(_subscriptions);
  if (confirmationPanel) {
    if (auto* view = confirmationPanel->GetComponent<ConfirmationView>()) {
      view->OnItemUnlocked()
          .Subscribe([this](const BallScriptableObject& item) { UnlockItem(item); })
          .AddTo(_subscriptions);
      view->OnItemDisposed()
          .Subscribe([this] {
            if (confirmationPanel) confirmationPanel->SetActive(false);
          })
          .AddTo(_subscriptions);
    }
  }
  RefreshStars();
  // The first scene may have opened before the shop could hear scene loads.
  if (starsCountContainer) starsCountContainer->SetActive(ActiveSceneName() == kHomeScene);
  if (_scenes) {
    // This listener is not held in _subscriptions, so the watch is what keeps a late scene load
    // from calling into a destroyed shop.
    _scenes->AddSceneLoadedListener([this, watch = Watch()](Scene& scene) {
      if (watch.Alive()) OnSceneLoaded(scene);
    });
  }
}

void BallSelectionManager::BuildPanel() {
  // Parts set by hand (a test, a scene that carries its own panel) are kept as they are.
  if (ballSelectionPanel || confirmationPanel) return;
  Scene* lasting = GetScene();
  di::Context* context = lasting ? lasting->GetSystem<di::Context>() : nullptr;
  SceneLoader* loader = context ? context->TryResolve<SceneLoader>() : nullptr;
  // Without a scene, context or loader the shop goes on with no panel; the null checks in the
  // other methods allow for that.
  if (!loader) return;
  const std::string file = std::string("assets/prefabs/") + kPanelPrefab + ".json";
  try {
    std::unique_ptr<GameObject> panel = loader->LoadPrefab(kPanelPrefab);
    // The parts go into locals first. If a lookup, a cell or an injection throws, the members stay
    // null and the unique_ptr destroys the half-built panel.
    RectTransform* sliding = Part<RectTransform>(*panel, kPanelPath);
    GameObject* grid = Part<GameObject>(*panel, kGridPath);
    Button* close = Part<Button>(*panel, kCloseButtonPath);
    GameObject* confirmation = Part<GameObject>(*panel, kConfirmationPath);
    GameObject* stars = Part<GameObject>(*panel, kStarsCountPath);
    Text* text = Part<Text>(*panel, kStarsTextPath);
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::unique_ptr<GameObject> cell = loader->LoadPrefab(kCellPrefab);
      auto* item = cell->GetComponent<BallItem>();
      auto* rect = cell->GetComponent<RectTransform>();
      if (!item || !rect)
        throw std::runtime_error("assets/prefabs/ShopCell.json needs a BallItem and a RectTransform");
      cell->SetName("Cell " + items[i].Id);
      item->ballScriptableObject = items[i];
      // Rows fill from the top, left to right, each cell a step of its own size.
      const int column = static_cast<int>(i) % kGridColumns;
      // With four columns, item 5 lands in column 1, row 1. Its x is (1 - 1.5) steps, half a step
      // left of the centre, and its y is one row down. A cell 100 wide has a step of 115, so x is
      // -57.5.
      const int row = static_cast<int>(i) / kGridColumns;
      rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
      rect->pivot = {0.5f, 1.0f};
      const float step = rect->sizeDelta.x * 1.15f;
      rect->anchoredPosition = {(column - (kGridColumns - 1) / 2.0f) * step,
                                -row * rect->sizeDelta.y * 1.15f};
      grid->AdoptChild(std::move(cell));
    }
    // Runs after the cells have been adopted into the grid, so that the recursion reaches them
    // too.
    InjectAll(*context, *panel);
    // Set before ClosedOffsets is called, which finds the canvas through this member and would
    // otherwise return the unadjusted offsets.
    ballSelectionPanel = sliding;
    Vec2 closed = ClosedOffsets();
    SetOffsets(*sliding, {0.0f, closed.x}, {0.0f, closed.y});
    closeButton = close;
    confirmationPanel = confirmation;
    starsCountContainer = stars;
    starsText = text;
    // Ownership passes to the scene here; the members set above are plain pointers into the
    // adopted tree.
    lasting->Adopt(std::move(panel));
  } catch (const std::exception& e) {
    Log::Error(file + ": the skin shop has no panel: " + e.what());
  }
}

Vec2 BallSelectionManager::PanelOffsets() const {
  if (!ballSelectionPanel) return {};
  return {OffsetMin(*ballSelectionPanel).y, OffsetMax(*ballSelectionPanel).y};
}

Vec2 BallSelectionManager::ClosedOffsets() const {
  Vec2 closed{closedOffsetMin, closedOffsetMax};
  Canvas* canvas = ballSelectionPanel ? ballSelectionPanel->GetCanvas() : nullptr;
  if (!canvas) return closed;
  // On a screen taller than the layout the upper edge would still show: the whole panel goes
  // down until its upper edge meets the canvas's lower one.
  const float upperEdge = canvas->Size().y + closedOffsetMax;
  // With the default offsets, a canvas 2400 high leaves the upper edge at 2400 - 2100 = 300, so
  // both edges drop by 300 to -2150 and -2400. At 1920 the edge is already at -180 and nothing is
  // added.
  const float down = std::min(0.0f, -upperEdge);
  return {closed.x + down, closed.y + down};
}

void BallSelectionManager::LateUpdate() {
  // A closed panel stays below the screen when the screen changes shape.
  if (IsVisible || !ballSelectionPanel || _slide.IsActive()) return;
  Vec2 closed = ClosedOffsets();
  if (PanelOffsets() != closed) SetOffsets(*ballSelectionPanel, {0.0f, closed.x}, {0.0f, closed.y});
}

void BallSelectionManager::Show() {
  IsVisible = true;
  // Slide takes the upper edge first, whereas the Vec2 of ClosedOffsets holds the lower edge in x.
  // Hide therefore passes closed.y before closed.x.
  Slide(openedOffsetMax, openedOffsetMin);
  RefreshStars();
  if (starsCountContainer) starsCountContainer->SetActive(true);
}

void BallSelectionManager::Hide() {
  IsVisible = false;
  Vec2 closed = ClosedOffsets();
  Slide(closed.y, closed.x);
  if (starsCountContainer && ActiveSceneName() != kHomeScene) starsCountContainer->SetActive(false);
}

void BallSelectionManager::Slide(float offsetMax, float offsetMin) {
  // The old sequence has to stop before a new one starts, or both would write the same panel's
  // offsets.
  if (_slide.IsActive()) _slide.Kill(false);
  if (!ballSelectionPanel) return;
  RectTransform* panel = ballSelectionPanel;
  // A player who asked for less motion gets the shop at once.
  const float seconds = GamePrefs::ReducedMotion(*this) ? 0.0f : animSpeed;
  _slide = Tweens::NewSequence(TweensOf(*this));
  // Two joined tweens move one edge each. Each setter rereads the opposite edge and passes it back
  // unchanged, so neither tween undoes the other's progress within a frame.
  _slide
      .Append(Tweens::To<Vec2>(
          TweensOf(*this), [panel] { return OffsetMax(*panel); },
          [panel](Vec2 v) { SetOffsets(*panel, OffsetMin(*panel), v); }, Vec2{0.0f, offsetMax}, seconds))
      .Join(Tweens::To<Vec2>(
          TweensOf(*this), [panel] { return OffsetMin(*panel); },
          [panel](Vec2 v) { SetOffsets(*panel, v, OffsetMax(*panel)); }, Vec2{0.0f, offsetMin}, seconds));
  // The shop also opens over a paused level, where game time stands still.
  _slide.SetUpdate(true).SetTarget(panel->GetGameObject().Watch());
}

void BallSelectionManager::RefreshStars() {
  if (starsText && DataCtrl::instance)
    starsText->text = std::to_string(DataCtrl::instance->data.AvailableStars);
}

std::string BallSelectionManager::ActiveSceneName() const {
  if (_scenes) return _scenes->ActiveSceneName();
  Engine* engine = GetEngine();
  Scene* active = engine ? engine->ActiveScene() : nullptr;
  // With no active scene the name is empty, which does not match kHomeScene, so the counter counts
  // as being away from home.
  return active ? active->Name() : std::string();
}

void BallSelectionManager::OnSceneLoaded(Scene& scene) {
  // Stars are earned in levels, out of the shop's sight: every screen that shows the counter
  // shows the saved count.
  RefreshStars();
  if (starsCountContainer) starsCountContainer->SetActive(scene.Name() == kHomeScene);
}

// The pointer refers into items and is valid only until that vector changes. If an id is repeated,
// the first entry wins.
const BallScriptableObject* BallSelectionManager::FindItem(const std::string& id) const {
  auto it =
      std::find_if(items.begin(), items.end(), [&](const BallScriptableObject& s) { return s.Id == id; });
  return it == items.end() ? nullptr : &*it;
}

void BallSelectionManager::ItemTapped(const BallScriptableObject& item) {
  DataCtrl* owner = DataCtrl::instance;
  if (!owner) {
    Log::Error("DataCtrl null in the skin shop; the tap on " + item.Id + " is ignored");
    return;
  }
  // The save decides whether a skin is unlocked, not the item passed in.
  if (Contains(owner->data.UnlockedBalls, item.Id)) {
    owner->data.SelectedBall = item.Id;
    owner->SaveData();
    _itemSelected.OnNext(item.Id);
    return;
  }
  if (!confirmationPanel) {
    Log::Error("the skin shop has no confirmation panel to offer " + item.Id);
    return;
  }
  // The panel is filled before it is shown, so it does not appear with the previous skin. Nothing
  // is unlocked or paid for at this point; that waits for the view's unlock signal.
  if (auto* view = confirmationPanel->GetComponent<ConfirmationView>()) view->SetPanel(item);
  confirmationPanel->SetActive(true);
}

void BallSelectionManager::UnlockItem(const BallScriptableObject& item) {
  DataCtrl* owner = DataCtrl::instance;
  if (!owner) {
    Log::Error("DataCtrl null in the skin shop; " + item.Id + " is not unlocked");
    return;
  }
  Data& data = owner->data;
  // Only a skin bought for stars costs anything: 50 stars and a price of 30 leave 20, while a
  // video or social skin leaves the balance as it is.
  if (item.IsPurchasable()) data.AvailableStars -= item.Price;
  // A second unlock of one skin cannot come from the shop; should one come, the list stays clean.
  if (!Contains(data.UnlockedBalls, item.Id)) data.UnlockedBalls.push_back(item.Id);
  data.SelectedBall = item.Id;
  // Saved before the signals go out, so a listener that reads the save already finds the new
  // unlock and selection.
  owner->SaveData();
  if (confirmationPanel) confirmationPanel->SetActive(false);
  _itemUnlocked.OnNext(item.Id);
  _itemSelected.OnNext(item.Id);
  RefreshStars();
  AnalyticsEvents::ItemUnlocked(_analytics, item.Id);
}

}  // namespace bw
