/*
 * Plays the game's draggable pieces from end to end: a scene is put together as JSON, loaded, and
 * worked by a scripted finger whose presses, moves and lifts are queued against frame numbers.
 * PieceLevel holds that setup, and queued input takes effect as its Frames runs the game, so the
 * tests run some frames between a gesture and the look at its result. They follow a piece from its
 * tray entry through drag, drop, refusal and return to the pool, then through turns with the
 * handle, a launched ball and a replaced set of rules. Positions in the tests are world units,
 * turned into screen points just before they reach the pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/CollisionDetection.h"
#include "level-play/LevelHarness.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/PiecePolicy.h"
#include "pieces/RotationSystemManager.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw::test {
namespace {

// The tray strip is 300 canvas units tall at the bottom of a 16-unit-high view: its entries sit
// at y = -8 + 150 / 120 in world units, 240 canvas units (2 world units) apart.
constexpr float kTrayY = -6.75f;
// The x of these three must agree with the anchors the PieceLevel constructor gives its entries:
// 120 canvas units make one world unit, so -240, 0 and 240 become -2, 0 and 2. Change one side
// alone and the finger comes down beside the entry.
const Vec2 kRectEntry{-2.0f, kTrayY};
const Vec2 kSecondRectEntry{0.0f, kTrayY};
const Vec2 kMobileEntry{2.0f, kTrayY};
// The same colour as the Image override in Entry. The label starts out as #FF8000 instead, so a
// label found in this colour must have taken it from the image.
const Color kTint{0.34f, 0.71f, 0.91f, 1.0f};

// A fixed block right of the middle, a goal far off, nothing under the ball's platform.
const std::string kBlock = R"({"name": "Block", "position": [2, 0], "components": {
    "BoxCollider2D": {"size": [2, 1]}}})";
// Its top edge is at 2 + 0.2 = 2.2. It is a trigger, so it reports the ball without holding it up.
const std::string kObstacleUnderPlatform = R"({"name": "Obstacle", "position": [0, 2], "components": {
    "BoxCollider2D": {"size": [3, 0.4], "isTrigger": true}, "Obstacle": {}}})";

// Builds one tray entry as JSON by joining strings. Nothing is escaped, so name and kind must hold
// no quotes or backslashes; x is written by std::to_string, as in -240.000000, which is a valid
// JSON number.
std::string Entry(const std::string& name, const std::string& kind, float x) {
  return R"({"name": ")" + name + R"(", "prefab": "TrayItem", "components": {
      "RectTransform": {"anchoredPosition": [)" +
         std::to_string(x) + R"(, 0]}, "DraggableUIItem": {"_draggableType": ")" + kind + R"("}},
      "overrides": {"Icon": {"components": {"Image": {"color": [0.34, 0.71, 0.91, 1]}}},
                    "Label": {"components": {"Text": {"color": "#FF8000"}}}}})";
}

// The whole game on a level with two rectangle entries and a mobile one in the tray, driven by
// fingers pushed through the input system.
class PieceLevel {
 public:
  // `moreEntries`: further tray entries, each led by a comma.
  explicit PieceLevel(const std::string& elements, bool vibration = true,
                      const std::string& moreEntries = "") {
    // The entries go into the shell prefab as overrides, while `elements` are objects beside the
    // shell. The comma before `elements` is added only when there are some, since a trailing comma
    // would make the JSON invalid.
    std::string scene = R"({"objects": [
      {"name": "Shell", "prefab": "LevelShell", "overrides": {
        "GameManager": {"components": {"GameManager": {"levelSettings": {"MaxTries": 3, "MaxDuration": 60},
                                                       "maxGameDuration": 10}}},
        "Canvas/Tray/Entries": {"children": [)" +
                        Entry("Rect A", "Rect", -240) + "," + Entry("Rect B", "Rect", 0) + "," +
                        Entry("Mobile", "MobileRect", 240) + moreEntries + R"(]}}})" +
                        (elements.empty() ? "" : ",\n" + elements) + "\n]}";
    // Set before the scene loads, so that whatever reads the preference on loading finds the
    // wanted value.
    level.app->Devices().Prefs().SetInt("VibrationEnabled", vibration ? 1 : 0);
    level.app->Loader().AddFile("scenes/7.json", scene);
    loaded = level.app->LoadScene("7");
    // After a failed load `game` is not set here and `pointer` stays null, so a test must assert
    // `loaded` before it uses any gesture.
    if (!loaded) return;
    level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
    pointer = std::make_unique<ScriptedPointer>(level.app->Input().View());
    level.app->Input().AddSource(*pointer);
    Frames(5);
  }
  // The input system was given a reference to the pointer, and `pointer`, declared after `level`,
  // is destroyed before it. Unregistering here keeps the input from holding a source that is gone.
  // After a failed load there is no pointer to remove.
  ~PieceLevel() {
    if (pointer) level.app->Input().RemoveSource(*pointer);
  }

  void Frames(int n) { level.Frames(n); }
  long Now() const { return level.app->Input().Frame(); }
  // A drag in world units that rests a few frames at its end before the finger lifts, as a
  // player's finger does: the physics steps in between report what the piece left.
  void Drag(Vec2 from, Vec2 to, int frames = 12) {
    // Takes frames + 3 frames for the way and the rest, then 3 more for the lift: 18 with the
    // default of 12. Tests that race the falling ball pass a smaller number.
    DragAndHold(from, to, frames);
    Release();
  }
  // Lets the finger go at `to` only when `Release` is called: for looks in the middle of a drag.
  void DragAndHold(Vec2 from, Vec2 to, int frames = 12) {
    // The start frame is read once, because the whole path is queued before a single frame runs.
    // With 12 frames, move 6 lands halfway and move 12 exactly on `to`; without the cast to float,
    // i / frames would be 0 until the last move.
    long start = Now();
    pointer->Down(Screen(from), start);
    for (int i = 1; i <= frames; ++i)
      pointer->Move(Screen(from + (to - from) * (float(i) / frames)), start + i);
    // Kept so that Release lifts the finger where it rests; lifting it elsewhere would add a last
    // movement to the drag.
    _held = to;
    Frames(frames + 3);
  }
  void Release() {
    pointer->Up(Screen(_held), Now());
    Frames(3);
  }
  void Tap(Vec2 at) {
    pointer->TapWorld(at, Now(), 2);
    Frames(6);
  }
  // One finger circling `center`: down at an angle, moved from angle to angle, then up.
  void BeginTurn(Vec2 center, float degrees) {
    // Has to come first, since OnCircle in the next line already measures from this centre.
    _center = center;
    pointer->Down(Screen(OnCircle(degrees)), Now());
    _angle = degrees;
    Frames(2);
  }
  void TurnTo(float degrees) {
    // Angles are absolute places on the circle, not amounts to turn by. The two frames after each
    // move let it be handled by itself, which matters because the handle answers one big jump
    // differently from several small ones.
    pointer->Move(Screen(OnCircle(degrees)), Now());
    _angle = degrees;
    Frames(2);
  }
  void EndTurn() {
    // Lifts at the last angle reached, so that the end of a turn adds no further turning.
    pointer->Up(Screen(OnCircle(_angle)), Now());
    Frames(2);
  }
  // Counted counterclockwise from the right: 0 degrees is 0.8 units to the right of the centre, 90
  // degrees is 0.8 above it, and negative angles run clockwise.
  Vec2 OnCircle(float degrees) const {
    float r = degrees * 3.14159265f / 180.0f;
    return _center + Vec2{std::cos(r), std::sin(r)} * kTurnRadius;
  }
  Vec2 Screen(Vec2 world) const { return level.app->Input().WorldToScreen(world); }

  GameObject* Find(const std::string& path) const { return level.app->GetEngine().ActiveScene()->Find(path); }
  // The name must be that of an entry the scene was built with, as the lookup is dereferenced
  // without a check. The same holds for the other lookups here that return references.
  DraggableUIItem& TrayEntry(const std::string& name) const {
    return *Find("Shell/Canvas/Tray/Entries/" + name)->GetComponent<DraggableUIItem>();
  }
  di::Context& Context() const { return *level.app->GetEngine().ActiveScene()->GetSystem<di::Context>(); }
  // Factories of one type are told apart by a string id, and each test reads pool counts through
  // the id of the kind it means.
  DraggableItem::Factory& Factory(const char* id) const {
    return Context().Resolve<DraggableItem::Factory>(id);
  }
  RotationSystemManager& Rotation() const {
    return *Find("Shell/RotationSystem")->GetComponent<RotationSystemManager>();
  }
  GameObject& Handle() const { return *Find("Shell/Canvas/RotationHandle"); }
  GameObject& OverlapPanel() const { return *Find("Shell/Canvas/OverlapPanel"); }
  PreferenceStore& Prefs() const { return level.app->Devices().Prefs(); }
  // Relies on the harness having installed the recording implementation; the cast gives null for
  // another one.
  RecordingHaptics& Haptics() const {
    return *dynamic_cast<RecordingHaptics*>(level.app->Devices().Services().Haptics);
  }
  // Places a rectangle from entry "Rect A" with the finger ending at `finger`.
  DraggableItem& PlaceRect(Vec2 finger) {
    // For a first drag to a free place only: the entry must still hold its piece, and a refused
    // drop may leave no spawned item to refer to. The piece comes to rest 0.6 above the finger, so
    // a finger at y = -2.6 puts it at -2.0.
    Drag(kRectEntry, finger);
    return *TrayEntry("Rect A").SpawnedItem();
  }

  static constexpr float kTurnRadius = 0.8f;

  LevelHarness level;
  bool loaded = false;
  std::unique_ptr<ScriptedPointer> pointer;

 private:
  Vec2 _held{};
  Vec2 _center{};
  float _angle = 0.0f;
};

// A piece in the hand, or under the open handle, looks for overlaps and has its solid collider
// off. Placed asks for the opposite of both, so a piece that switched only one of the two counts
// as neither.
bool Lifted(const DraggableItem& piece) {
  return piece._collisionDetection->GetGameObject().ActiveSelf() && !piece._interactionCollider->Enabled();
}
bool Placed(const DraggableItem& piece) {
  return !piece._collisionDetection->GetGameObject().ActiveSelf() && piece._interactionCollider->Enabled();
}
// The default tolerance suits places reached by a finger, which pass through screen coordinates.
// Tests that want a piece exactly where it was ask for 1e-4.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.02f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
float Alpha(const DraggableUIItem& entry) { return entry._itemAvailableImage->color.a; }

TEST(TrayEntry, ADropOnAFreePlaceLeavesThePieceAboveTheFingerAndSpendsTheEntry) {
  PieceLevel level(kBlock);
  ASSERT_TRUE(level.loaded);
  DraggableUIItem& entry = level.TrayEntry("Rect A");
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumInactive(), 2u) << "two rectangles wait in their pool";
  // Drops the pulses played so far, so the list compared below holds those of this one drag. It is
  // compared whole, and an extra pulse fails the test as a missing one does.
  level.Haptics().Clear();

  DraggableItem& piece = level.PlaceRect({-2.0f, -1.0f});
  ExpectNear(piece.GetTransform().Position(), {-2.0f, -0.4f});
  EXPECT_TRUE(piece.GetGameObject().ActiveSelf());
  EXPECT_TRUE(Placed(piece));
  EXPECT_FALSE(entry.ItemAvailable());
  EXPECT_FLOAT_EQ(Alpha(entry), 0.25f);
  EXPECT_EQ(entry._itemText->color, (Color{kTint.r, kTint.g, kTint.b, 0.25f}))
      << "the label takes the image's colour";
  EXPECT_EQ(piece._spriteRenderers[0]->color, kTint) << "a white sprite takes the entry's colour";
  EXPECT_EQ(level.Haptics().Presets(),
            (std::vector<EHapticPreset>{EHapticPreset::SoftImpact, EHapticPreset::SoftImpact}));
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 1u);
  EXPECT_EQ(level.Factory("RectMobileFactory").Pool()->NumActive(), 0u);

  level.Haptics().Clear();
  // The place is free and a second rectangle waits in the pool, so the spent entry is the one
  // reason left for nothing to come out. Had it handed out a piece, the active count would be 2.
  level.Drag(kRectEntry, {-2.0f, 3.0f});
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 1u) << "a spent entry hands out nothing";
  EXPECT_TRUE(level.Haptics().Pulses().empty());
  ExpectNear(piece.GetTransform().Position(), {-2.0f, -0.4f});
}

TEST(TrayEntry, ADropOnAnOccupiedPlaceGivesThePieceBackAndExplainsItOnce) {
  PieceLevel level(kBlock);
  ASSERT_TRUE(level.loaded);
  DraggableUIItem& entry = level.TrayEntry("Rect A");
  EXPECT_FALSE(level.OverlapPanel().ActiveSelf());

  // Carried 0.6 above the finger, the piece is at (2, 0), the middle of the block. Holding it
  // there allows a look at the red state before the drop takes it away.
  level.DragAndHold(kRectEntry, {2.0f, -0.6f});
  DraggableItem* piece = entry.SpawnedItem();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(Lifted(*piece));
  EXPECT_TRUE(piece->OverlapsItem());
  EXPECT_EQ(piece->_spriteRenderers[0]->color, Color::Red());
  level.Release();

  EXPECT_FALSE(piece->GetGameObject().ActiveSelf()) << "back in its pool";
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 0u);
  EXPECT_TRUE(entry.ItemAvailable());
  EXPECT_FLOAT_EQ(Alpha(entry), 1.0f);
  EXPECT_EQ(entry._itemText->color, kTint);
  EXPECT_TRUE(level.OverlapPanel().ActiveSelf());
  // The stored flag is what keeps the notice from coming back on the second refused drop below.
  EXPECT_EQ(level.Prefs().GetInt("OverlapPanelShown", 0), 1);

  // Its close button sits 200 canvas units (1.67 world units) below the middle of the screen.
  level.Frames(30);
  level.Tap({0.0f, -200.0f / 120.0f});
  EXPECT_FALSE(level.OverlapPanel().ActiveSelf()) << "closed by its button";
  level.Drag(kRectEntry, {2.0f, -0.6f});
  EXPECT_FALSE(level.OverlapPanel().ActiveSelf()) << "the notice comes once per installation";

  // The pool hands out last the piece returned last, so the same object comes back and leftovers
  // from its first use would show. A tint multiplied onto the old one, for instance, would make
  // red 0.34 * 0.34 = 0.12 instead of 0.34.
  DraggableItem& again = level.PlaceRect({-2.0f, 1.0f});
  EXPECT_EQ(&again, piece) << "the entry gets the piece it gave back";
  EXPECT_EQ(again._spriteRenderers[0]->color, kTint) << "default colours restored, tinted once";
  EXPECT_FALSE(again.OverlapsItem());
  EXPECT_TRUE(Placed(again));

  // The comparison adds 1 for a tap on this very piece. A handler still attached from before the
  // return to the pool would report the same tap twice and make the count 2.
  int taps = 0;
  auto subscription = level.Context().Resolve<di::SignalBus>().GetStream<DraggableTapped>().Subscribe(
      [&](const DraggableTapped& tapped) { taps += tapped.DraggableItem == &again; });
  level.Tap(again.GetTransform().Position());
  EXPECT_EQ(taps, 1) << "no handler left over from its first use";
}

// Goes through the acts that could pulse, namely a tray drag, a refused drop, opening the handle,
// a step and a closing tap, and expects silence from all of them together.
TEST(TrayEntry, WithVibrationOffPiecesPlayNoHaptics) {
  PieceLevel level(kBlock, /*vibration=*/false);
  ASSERT_TRUE(level.loaded);
  DraggableItem& piece = level.PlaceRect({-2.0f, -2.6f});
  // On the board a piece is lifted 0.5 above the finger, so this one is held at (2, 0) on the
  // block and the drop is refused.
  level.Drag(piece.GetTransform().Position(), {2.0f, -0.5f});
  // The refused drop has brought up the notice. It is hidden directly, so that the taps that
  // follow reach the board.
  level.OverlapPanel().SetActive(false);
  level.Tap(piece.GetTransform().Position());
  level.Frames(20);
  level.BeginTurn(piece.GetTransform().Position(), 0.0f);
  // 20 degrees give one step of 15. The check on the rotation below proves that the turn took
  // place; without it, the empty pulse list could also mean that no gesture had worked.
  level.TurnTo(20.0f);
  level.EndTurn();
  level.Tap(piece.GetTransform().Position() + Vec2{0.0f, 0.3f});
  EXPECT_NEAR(piece.GetTransform().LocalRotation(), 15.0f, 1e-3f) << "the handle did open and turn";
  EXPECT_TRUE(level.Haptics().Pulses().empty());
}

TEST(BoardPiece, OverAnotherItTurnsRedAndADropThereSendsItBackWhereTheDragBegan) {
  PieceLevel level(kBlock);
  ASSERT_TRUE(level.loaded);
  DraggableItem& piece = level.PlaceRect({-2.0f, -2.6f});
  Vec2 start = piece.GetTransform().Position();

  level.DragAndHold(start, {2.0f, -0.5f});
  EXPECT_TRUE(Lifted(piece));
  EXPECT_TRUE(piece.OverlapsItem());
  EXPECT_EQ(piece._spriteRenderers[0]->color, Color::Red());
  level.Release();
  ASSERT_TRUE(level.OverlapPanel().ActiveSelf()) << "the first overlapping drop is explained";
  level.OverlapPanel().SetActive(false);
  // The tight tolerance tells a true return to the starting place from a drop somewhere near it.
  ExpectNear(piece.GetTransform().Position(), start, 1e-4f);
  EXPECT_EQ(piece._spriteRenderers[0]->color, kTint);
  EXPECT_FALSE(piece.OverlapsItem());
  EXPECT_TRUE(Placed(piece));

  // In and out again before the drop: tinted as soon as it is clear, and put down where it is.
  level.pointer->Down(level.Screen(start), level.Now());
  // Queued three frames after the press, and the eight frames run next cover both. The piece is
  // then centred at (1, -0.5), the lower left corner of the block, and so reaches into it.
  level.pointer->Move(level.Screen({1.0f, -1.0f}), level.Now() + 3);
  level.Frames(8);
  EXPECT_EQ(piece._spriteRenderers[0]->color, Color::Red());
  level.pointer->Move(level.Screen({-2.0f, 2.0f}), level.Now() + 1);
  level.Frames(4);
  EXPECT_EQ(piece._spriteRenderers[0]->color, kTint);
  level.pointer->Up(level.Screen({-2.0f, 2.0f}), level.Now());
  level.Frames(3);
  // Lifted 0.5 above the finger.
  ExpectNear(piece.GetTransform().Position(), {-2.0f, 2.5f});
}

TEST(RotationHandle, ATapOpensItAndFingerTurnsBecome15DegreeSteps) {
  PieceLevel level(kBlock);
  ASSERT_TRUE(level.loaded);
  DraggableItem& piece = level.PlaceRect({-2.0f, -2.6f});
  Vec2 at = piece.GetTransform().Position();
  // The pulses of the tray drag are dropped here, so that the count at the end covers the time
  // with the handle.
  level.Haptics().Clear();

  level.Tap(at);
  // The handle grows to full size over some frames. Its scale and place are compared after that,
  // with a wider tolerance for the place, which goes from canvas to screen to world.
  level.Frames(20);
  RotationSystemManager& rotation = level.Rotation();
  ASSERT_TRUE(rotation.RotationOpened());
  EXPECT_TRUE(level.Handle().ActiveSelf());
  EXPECT_NEAR(level.Handle().GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(Lifted(piece));
  ExpectNear(
      level.level.app->Input().ScreenToWorld(level.Handle().GetComponent<RectTransform>()->ScreenPivot()), at,
      0.05f);

  // Both numbers are absolute: where the finger is on the circle, and the rotation the piece
  // should then have. The rows build on one another, so their order cannot be changed.
  struct Step {
    float fingerAt, expected;
    const char* what;
  };
  const Step steps[] = {{5.2f, 15, "the first step comes after 5 degrees"},
                        {19, 15, "then 15 more degrees are needed"},
                        {21, 30, "past 15 it steps again"},
                        {17, 30, "4 back is no step"},
                        {21, 30, "and 4 forth again none"},
                        {61, 45, "a sudden 40 degrees is one step, the rest is dropped"},
                        {51, 45, "10 back is no step"},
                        {45, 30, "a further 6 back make more than 15: one step back"}};
  // From 5.2, a finger at 19 has gone 13.8 and 21 has gone 15.8, hence the second step. The jump
  // to 61 takes one step and counting starts afresh there: 51 is 10 back, 45 is 16 back. Had the
  // rest of the jump been kept, counting would go on from 21 + 15 = 36, and 51 would already be
  // another step forward.
  level.BeginTurn(at, 0.0f);
  for (const Step& s : steps) {
    level.TurnTo(s.fingerAt);
    EXPECT_NEAR(piece.GetTransform().LocalRotation(), s.expected, 1e-3f) << s.what;
    EXPECT_NEAR(level.Handle().GetTransform().LocalRotation(), s.expected, 1e-3f) << s.what;
  }
  level.EndTurn();
  EXPECT_TRUE(rotation.RotationOpened()) << "a turn is no tap";
  int emphases = 0;
  for (const auto& pulse : level.Haptics().Pulses())
    emphases += pulse.kind == RecordingHaptics::EKind::Emphasis;
  // One for each step of the table: forward at 5.2, 21 and 61, and back at 45. Moves that cause no
  // step play none.
  EXPECT_EQ(emphases, 4);

  // Off the middle but still on the handle: a short touch closes it, where a moving finger would
  // turn it.
  level.Tap(at + Vec2{0.0f, 0.3f});
  EXPECT_FALSE(rotation.RotationOpened());
  EXPECT_TRUE(Lifted(piece)) << "put down only when the handle has shrunk";
  level.Frames(20);
  EXPECT_FALSE(level.Handle().ActiveSelf());
  EXPECT_FALSE(level.Find("Shell/Canvas/RotationBackground")->ActiveSelf());
  EXPECT_TRUE(Placed(piece));
  EXPECT_NEAR(piece.GetTransform().LocalRotation(), 30.0f, 1e-3f) << "a free turn stays";
}

TEST(RotationHandle, ATurnThatLeavesThePieceOverlappingIsUndoneAtClosing) {
  PieceLevel level(kBlock);
  ASSERT_TRUE(level.loaded);
  // Lies flat just above the block; standing up it reaches into it.
  DraggableItem& piece = level.PlaceRect({2.0f, 0.3f});
  // The piece rests at 0.3 + 0.6 = 0.9, which is 0.4 above the block's top edge at 0.5. That is
  // room enough lying down and too little standing up.
  Vec2 at = piece.GetTransform().Position();
  ASSERT_TRUE(Placed(piece));
  level.Tap(at);
  level.Frames(20);
  ASSERT_TRUE(level.Rotation().RotationOpened());
  level.BeginTurn(at, 0.0f);
  // Passes the early threshold of 5 degrees for the first step, to -15. The five moves of 16
  // degrees after it are each just over a full step and bring the piece to -15 - 5 * 15 = -90. A
  // single jump would have counted as one step.
  level.TurnTo(-6.0f);
  for (int i = 1; i <= 5; ++i) level.TurnTo(-6.0f - 16.0f * i);
  level.EndTurn();
  EXPECT_NEAR(piece.GetTransform().LocalRotation(), -90.0f, 1e-3f);
  EXPECT_TRUE(piece.OverlapsItem());
  EXPECT_EQ(piece._spriteRenderers[0]->color, Color::Red());

  // A touch on a tray entry closes the handle too.
  level.Tap(kSecondRectEntry);
  EXPECT_FALSE(level.Rotation().RotationOpened());
  // The old rotation is back before the handle has finished shrinking, so the piece is already
  // clear of the block when it is put down.
  EXPECT_NEAR(piece.GetTransform().LocalRotation(), 0.0f, 1e-3f);
  level.Frames(20);
  EXPECT_TRUE(Placed(piece));
  EXPECT_FALSE(piece.OverlapsItem());
  EXPECT_EQ(piece._spriteRenderers[0]->color, kTint);
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 1u) << "a tap on an entry spawns nothing";
}

TEST(BoardPiece, PiecesAndTrayAreLockedFromTheLaunchToTheObstacleHit) {
  PieceLevel level(kObstacleUnderPlatform);
  ASSERT_TRUE(level.loaded);
  int hits = 0;
  auto subscription = level.level.game->OnObstacleHit().Subscribe([&] { ++hits; });
  // Three units to the side, out of the way of the ball that falls in the middle.
  DraggableItem& piece = level.PlaceRect({-3.0f, -2.6f});
  Vec2 at = piece.GetTransform().Position();

  level.level.game->StartGame();
  level.Frames(2);
  ASSERT_TRUE(piece.BallIsMoving());
  // Short drags keep all the attempts within the fall: 2 frames after the launch, 12 for this
  // drag, 6 for the tap and 12 for the tray drag make 32. The assertion on `hits` below confirms
  // that they came in time.
  level.Drag(at, {-3.0f, 3.0f}, 6);
  ExpectNear(piece.GetTransform().Position(), at, 1e-4f);
  level.Tap(at);
  EXPECT_FALSE(level.Rotation().RotationOpened());
  level.Drag(kSecondRectEntry, {0.0f, -2.0f}, 6);
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 1u);
  EXPECT_TRUE(level.TrayEntry("Rect B").ItemAvailable());
  ASSERT_EQ(hits, 0) << "all of that happened while the ball was falling";

  ASSERT_TRUE(level.level.FramesUntil([&] { return hits > 0; }, 300));
  level.Frames(2);
  // The same gestures as before, now after the hit, and they work. This shows that the refusals
  // came from the moving ball and not from badly aimed touches.
  level.Drag(at, {-3.0f, 0.0f});
  ExpectNear(piece.GetTransform().Position(), {-3.0f, 0.5f});
  level.Drag(kSecondRectEntry, {0.0f, -2.0f});
  EXPECT_FALSE(level.TrayEntry("Rect B").ItemAvailable());
  level.Tap(piece.GetTransform().Position());
  EXPECT_TRUE(level.Rotation().RotationOpened());
}

TEST(PiecePools, EachKindHasItsOwnLastInFirstOutPool) {
  PieceLevel level("");
  ASSERT_TRUE(level.loaded);
  GameObject* group = level.Find("DraggableItemPool");
  ASSERT_NE(group, nullptr);
  // The pieces of the pools are children of one group and are made ahead of use, so the count
  // covers the sum of them before anything is spawned.
  EXPECT_EQ(group->ChildCount(), 19u);
  EXPECT_EQ(level.Factory("GravityModifierFactory").Pool()->NumTotal(), 1u);

  DraggableSpawner& spawner = level.Context().Resolve<DraggableSpawner>();
  DraggableItem& mobile = spawner.SpawnDraggable(EDraggableType::MobileRect);
  EXPECT_EQ(level.Factory("RectMobileFactory").Pool()->NumActive(), 1u);
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 0u);
  EXPECT_EQ(mobile.GetGameObject().Name(), "MobileRect");

  DraggableItem& a = spawner.SpawnDraggable(EDraggableType::Rect);
  // An unknown value falls back to a rectangle and draws on the same pool. With a and b the two
  // waiting pieces are used up, so c has to be made new.
  DraggableItem& b = spawner.SpawnDraggable(static_cast<EDraggableType>(42));
  DraggableItem& c = spawner.SpawnDraggable(EDraggableType::Rect);
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumTotal(), 3u)
      << "an out-of-range kind is a rectangle; the third grows the pool";
  // Returned in the order b, a, so that last in, first out gives a first and then b. Returned the
  // other way round, the next two checks would fail.
  b.Dispose();
  a.Dispose();
  EXPECT_EQ(&spawner.SpawnDraggable(EDraggableType::Rect), &a);
  EXPECT_EQ(&spawner.SpawnDraggable(EDraggableType::Rect), &b);
  EXPECT_TRUE(c.GetGameObject().ActiveSelf());

  const std::pair<EDraggableType, const char*> kinds[] = {
      {EDraggableType::Spring, "Spring"},         {EDraggableType::Breakable, "Breakable"},
      {EDraggableType::Launcher25, "Launcher25"}, {EDraggableType::Launcher45, "Launcher45"},
      {EDraggableType::Launcher90, "Launcher90"}, {EDraggableType::MovingPlatform, "MovingPlatform"},
      {EDraggableType::MovingRect, "MovingRect"}, {EDraggableType::GravityModifier, "GravityModifier"}};
  // The object's name shows which kind was made. MobileRect is missing from the list because its
  // name was checked above.
  for (auto [kind, name] : kinds) EXPECT_EQ(spawner.SpawnDraggable(kind).GetGameObject().Name(), name);
}

TEST(BoardPiece, OnlyCountedCollidersBlockItAndEachOfThemMustLeave) {
  const std::string elements = R"({"name": "Block", "position": [2, 0], "components": {
      "BoxCollider2D": {"size": [2, 1]}}},
    {"name": "Second block", "position": [3.5, 0], "components": {"BoxCollider2D": {"size": [2, 1]}}},
    {"name": "Hint ghost", "tag": "Hint", "position": [-2, 3], "components": {"BoxCollider2D": {"size": [2, 1]}}},
    {"name": "Touch area", "tag": "Touchable", "position": [-2, 3], "components": {
      "BoxCollider2D": {"size": [3, 2], "isTrigger": true}}})";
  PieceLevel level(elements);
  ASSERT_TRUE(level.loaded);
  // Lands at (-2, 3), inside both tagged colliders. One of them is solid and the other a trigger,
  // so it is the tag that exempts them.
  DraggableItem& piece = level.PlaceRect({-2.0f, 2.4f});
  EXPECT_TRUE(Placed(piece)) << "tagged colliders never block a drop";
  ExpectNear(piece.GetTransform().Position(), {-2.0f, 3.0f});
  EXPECT_EQ(piece._spriteRenderers[0]->color, kTint);

  // One place of the finger and whether the piece should be red there. The blocks cover x from 1
  // to 3 and from 2.5 to 4.5: a piece at x = 3 meets both, and at 0.5 it has left the second but
  // still reaches the first. Turning clear at the first exit would fail the second look.
  struct Look {
    Vec2 finger;
    bool red;
    const char* what;
  };
  // The finger is 0.5 below the lifted piece.
  const Look looks[] = {{{3.0f, -0.5f}, true, "over both blocks"},
                        {{0.5f, -0.5f}, true, "still over the first"},
                        {{-2.0f, -0.5f}, false, "clear of both"},
                        {{-2.0f, 2.5f}, false, "over tagged colliders only"}};
  level.pointer->Down(level.Screen(piece.GetTransform().Position()), level.Now());
  level.Frames(1);
  for (const Look& look : looks) {
    level.pointer->Move(level.Screen(look.finger), level.Now());
    // The finger jumps straight to each place, so several frames pass for the physics to report
    // what the piece entered and left.
    level.Frames(4);
    EXPECT_EQ(piece.OverlapsItem(), look.red) << look.what;
    EXPECT_EQ(piece._spriteRenderers[0]->color, look.red ? Color::Red() : kTint) << look.what;
  }
  level.pointer->Up(level.Screen({-2.0f, 2.5f}), level.Now());
  level.Frames(3);
  ExpectNear(piece.GetTransform().Position(), {-2.0f, 3.0f});
  EXPECT_TRUE(Placed(piece));
}

TEST(BoardPiece, APlankDroppedIntoAStreamOfArrowsIsTakenAndNeverTurnsRed) {
  // Dense arrows across the place where the player means to stand a shield.
  PieceLevel level(R"({"name": "Arrows", "components": {"ArrowSpawnerInstaller": {}}},
    {"name": "Spawner", "prefab": "Elements/ArrowSpawner", "position": [-3.5, 3],
     "components": {"ArrowSpawner": {"spawnDelay": 0.1, "arrowVelocity": 8}}})");
  ASSERT_TRUE(level.loaded);
  // Lets the stream fill before the plank is brought into it.
  level.Frames(30);
  level.DragAndHold(kRectEntry, {-1.0f, 2.5f}, 20);
  DraggableItem& piece = *level.TrayEntry("Rect A").SpawnedItem();
  Vec2 held = piece.GetTransform().Position();
  // The finger at 2.5 plus the carrying height of 0.6 gives 3.1, within the tolerance of the
  // spawner's height of 3. If this fails, the looks below would prove nothing about arrows.
  ASSERT_NEAR(held.y, 3.0f, 0.15f) << "the plank lies across the stream";
  // Looks after each single frame, since the touch of a passing arrow may be short and a flash of
  // red would slip through a check made at the end.
  for (int frame = 0; frame < 20; ++frame) {
    level.Frames(1);
    EXPECT_FALSE(piece.OverlapsItem()) << "frame " << frame;
    EXPECT_EQ(piece._spriteRenderers[0]->color, kTint) << "frame " << frame;
  }
  level.Release();
  EXPECT_TRUE(Placed(piece)) << "the drop in the stream is taken";
  ExpectNear(piece.GetTransform().Position(), held);
}

TEST(BoardPiece, TheBallPushesAMobileRectButNotAPlainOne) {
  const std::string obstacleBelow = R"({"name": "Obstacle", "position": [0, -4], "components": {
      "BoxCollider2D": {"size": [8, 0.4], "isTrigger": true}, "Obstacle": {}}})";
  // Each kind gets a level of its own, so the second run starts with a fresh ball and full pools.
  for (const auto& [entry, moves] : {std::pair{kRectEntry, false}, std::pair{kMobileEntry, true}}) {
    PieceLevel level(obstacleBelow);
    ASSERT_TRUE(level.loaded);
    level.Drag(entry, {0.0f, 2.4f});
    GameObject* pool = level.Find("DraggableItemPool");
    DraggableItem* piece = nullptr;
    // The group holds the pieces of both kinds, so one search serves either entry. It is the
    // active child that counts: one piece has been handed out, and the rest wait inactive.
    for (std::size_t i = 0; i < pool->ChildCount(); ++i)
      if (pool->Child(i)->ActiveSelf()) piece = pool->Child(i)->GetComponent<DraggableItem>();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(Placed(*piece));
    level.level.game->StartGame();
    level.Frames(150);
    float y = piece->GetTransform().Position().y;
    if (moves) {
      EXPECT_LT(y, 2.9f) << "shoved down by the ball";
    } else {
      EXPECT_NEAR(y, 3.0f, 1e-4f) << "a plain rectangle stands firm";
    }
  }
}

TEST(BoardPiece, ABreakablePieceShattersOnTheBallAndIsBackAfterTheLostTry) {
  const std::string obstacleBelow = R"({"name": "Obstacle", "position": [0, -2], "components": {
      "BoxCollider2D": {"size": [8, 0.4], "isTrigger": true}, "Obstacle": {}}})";
  PieceLevel level(obstacleBelow);
  ASSERT_TRUE(level.loaded);
  int hits = 0;
  auto subscription = level.level.game->OnObstacleHit().Subscribe([&] { ++hits; });
  // No tray entry here hands out a breakable piece, so it is taken from the spawner, and the test
  // itself does the colouring, placing and enabling.
  DraggableItem& piece =
      level.Context().Resolve<DraggableSpawner>().SpawnDraggable(EDraggableType::Breakable);
  piece.SetColor(kTint);
  piece.GetTransform().SetPosition({0.0f, 3.0f});
  piece.EnableItem(true);
  level.Frames(2);
  level.level.game->StartGame();
  // The solid collider of this kind sits on an object other than the piece's own. Shattering
  // switches off that object, while the piece stays active and can bring it back.
  ASSERT_TRUE(
      level.level.FramesUntil([&] { return !piece._interactionCollider->GetGameObject().ActiveSelf(); }, 200))
      << "the ball shatters the block";
  EXPECT_TRUE(piece.GetGameObject().ActiveSelf()) << "the piece itself stays on the board";
  ASSERT_TRUE(level.level.FramesUntil([&] { return hits > 0; }, 300));
  // Looked at without running another frame after the hit was seen, so the block must be whole
  // again by the time the lost try is known.
  EXPECT_TRUE(piece._interactionCollider->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// An entry at the tray's right end that makes its plank from the scene's "Plank", an inactive
// template, rather than taking one from the pools.
const Vec2 kPlankEntry{4.0f, kTrayY};
// Starts with a comma because it is appended to the list of entries. Its anchor at 480 canvas
// units is 480 / 120 = 4 world units, matching kPlankEntry.
const std::string kPlankEntryJson = R"(, {"name": "Plank", "prefab": "TrayItem", "components": {
    "RectTransform": {"anchoredPosition": [480, 0]},
    "DraggableUIItem": {"_pieceTemplate": "Plank", "_draggableType": "Rect"}}})";
// The solid collider, sprite and gestures are on the plank itself, with the overlap area as a
// child that starts inactive, as on a placed piece. That area is smaller than the body, 1.94 by
// 0.25 against 2 by 0.3125, so a plank lying edge to edge with something does not count as
// overlapping it.
const std::string kPlank = R"({"name": "Plank", "active": false, "position": [0, -6.75], "components": {
    "Rigidbody2D": {"bodyType": "Kinematic"}, "BoxCollider2D": {"size": [2, 0.3125]},
    "SpriteRenderer": {"sprite": "Sprites/Pieces/Rect"}, "TransformGesture": {}, "TapGesture": {},
    "DraggableItem": {"_interactionCollider": "Plank", "_collisionDetection": "Plank/OverlapArea",
                      "_spriteRenderers": ["Plank"]}},
  "children": [{"name": "OverlapArea", "active": false, "components": {
    "BoxCollider2D": {"size": [1.94, 0.25], "isTrigger": true}, "CollisionDetection": {}}}]})";

// Rules of a level of its own: lower lifts, no early step, two switches, and a log of all it
// hears.
class RecordingRules : public PiecePolicy {
 public:
  // Both heights differ from the 0.5 and 0.6 seen under the board's own rules, so the place where
  // a piece lands tells which rules were in force.
  float DragLift() const override { return 0.25f; }
  float CarryLift() const override { return 0.3f; }
  bool EarlyFirstStep() const override { return false; }
  bool MayDrag() const override { return drag; }
  bool MayOpen() const override { return open; }
  bool EntryTouchClosesHandle() const override { return false; }
  bool NoticeOnRefusedDrag() const override { return false; }
  void PieceStarted(DraggableItem& piece) override {
    heard.push_back("started " + piece.GetGameObject().Name());
  }
  void PieceGone(DraggableItem& piece) override { heard.push_back("gone " + piece.GetGameObject().Name()); }
  void PieceDropped(DraggableItem& piece) override {
    heard.push_back("dropped " + piece.GetGameObject().Name());
  }
  void HandleOpened() override { heard.push_back("opened"); }
  void HandleClosed() override { heard.push_back("closed"); }

  // Switches that a test flips while the level runs; the rules are asked again at later gestures,
  // so no new SetPolicy is needed.
  bool drag = true;
  bool open = true;
  // Compared whole by the tests, so the order of the calls counts and an unexpected call shows up
  // as well.
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST(PieceRules, AnEntryWithATemplateMakesACopyPerDragAndHandsItItsRules) {
  RecordingRules rules;  // outlives the level, whose pieces hold it
  PieceLevel level(kBlock + ",\n" + kPlank, true, kPlankEntryJson);
  ASSERT_TRUE(level.loaded);
  DraggableUIItem& entry = level.TrayEntry("Plank");
  entry.SetPolicy(&rules);

  // Onto the block: the copy is refused and destroyed, the entry lights up again, and the tray's
  // notice shows whatever the rules say of drags on the board.
  level.Drag(kPlankEntry, {2.0f, -0.3f});
  EXPECT_EQ(entry.SpawnedItem(), nullptr);
  EXPECT_TRUE(entry.ItemAvailable());
  EXPECT_TRUE(level.OverlapPanel().ActiveSelf());
  // A refused copy is reported as gone and not as dropped. Carried 0.3 above the finger, it was at
  // (2, 0), the middle of the block.
  EXPECT_EQ(rules.heard, (Heard{"started Plank", "gone Plank"}));
  EXPECT_EQ(level.Factory("RectFactory").Pool()->NumActive(), 0u) << "the pools are not touched";
  level.OverlapPanel().SetActive(false);
  // Forgets that the notice was shown. Otherwise the stored flag alone would keep it away later,
  // and its absence after the refused board drag would say nothing about the rules.
  level.Prefs().SetInt("OverlapPanelShown", 0);

  // A free place: a new copy, carried at the rules' height above the finger.
  rules.heard.clear();
  level.Drag(kPlankEntry, {-2.0f, -1.0f});
  DraggableItem* plank = entry.SpawnedItem();
  ASSERT_NE(plank, nullptr);
  EXPECT_FALSE(level.Find("Plank")->ActiveSelf()) << "the template stays as it was";
  ExpectNear(plank->GetTransform().Position(), {-2.0f, -0.7f});
  EXPECT_TRUE(Placed(*plank));
  EXPECT_FALSE(entry.ItemAvailable());
  EXPECT_EQ(rules.heard, (Heard{"started Plank", "dropped Plank"}));

  // Dragged on the board, it is lifted by the rules' height, and refused drops show no notice.
  rules.heard.clear();
  Vec2 lying = plank->GetTransform().Position();
  level.Drag(lying, lying + Vec2{0.0f, 1.0f});
  // The finger moved up by 1 and the lift adds 0.25.
  ExpectNear(plank->GetTransform().Position(), lying + Vec2{0.0f, 1.25f});
  // The finger is at -0.55, which puts the plank at y = -0.3, inside the block that spans -0.5 to
  // 0.5.
  level.Drag(plank->GetTransform().Position(), {2.0f, -0.3f - 0.25f});
  // Refused: back where that drag began.
  ExpectNear(plank->GetTransform().Position(), lying + Vec2{0.0f, 1.25f});
  EXPECT_FALSE(level.OverlapPanel().ActiveSelf());
  // One entry for the drop that was taken and one for the drop that was refused: on the board,
  // both are reported as dropped.
  EXPECT_EQ(rules.heard, (Heard{"dropped Plank", "dropped Plank"}));

  // With dragging switched off it stays put and nothing is heard.
  rules.heard.clear();
  rules.drag = false;
  Vec2 held = plank->GetTransform().Position();
  level.Drag(held, held + Vec2{-1.0f, 0.0f});
  ExpectNear(plank->GetTransform().Position(), held);
  EXPECT_TRUE(rules.heard.empty());
}

TEST(PieceRules, TheHandleOpensTurnsAndClosesAsItsRulesSay) {
  // Declared before the level for the same reason as above: the objects holding its address are
  // destroyed first.
  RecordingRules rules;
  PieceLevel level(kBlock);
  ASSERT_TRUE(level.loaded);
  RotationSystemManager& rotation = level.Rotation();
  // Goes to the rotation handle alone. The piece from Rect A keeps the board's rules, which is why
  // the log at the end holds no drop.
  rotation.SetPolicy(&rules);
  DraggableItem& piece = level.PlaceRect({-2.0f, -2.6f});
  Vec2 at = piece.GetTransform().Position();

  rules.open = false;
  level.Tap(at);
  EXPECT_FALSE(rotation.RotationOpened());
  EXPECT_TRUE(Placed(piece));
  rules.open = true;
  level.Tap(at);
  level.Frames(20);
  ASSERT_TRUE(rotation.RotationOpened());

  // No early step: only full 15 degrees of the finger turn the piece.
  level.BeginTurn(at, 0.0f);
  // Under the board's rules 10 degrees would pass the early threshold of 5 and turn the piece;
  // here it takes the 16 that follow.
  level.TurnTo(10.0f);
  EXPECT_NEAR(piece.GetTransform().LocalRotation(), 0.0f, 1e-3f);
  level.TurnTo(16.0f);
  EXPECT_NEAR(piece.GetTransform().LocalRotation(), 15.0f, 1e-3f);
  level.EndTurn();

  // Whether a touch on an entry closes the handle is the entry's rule: under these rules it
  // stays open, under the board's it closes.
  level.TrayEntry("Rect B").SetPolicy(&rules);
  level.Tap(kSecondRectEntry);
  EXPECT_TRUE(rotation.RotationOpened());
  // This entry still has the board's rules, so the same touch now closes the handle.
  level.Tap(kMobileEntry);
  EXPECT_FALSE(rotation.RotationOpened());
  level.Frames(20);
  EXPECT_TRUE(Placed(piece));
  // One opening and one closing: neither the tap refused while `open` was false nor the touch on
  // Rect B left a trace.
  EXPECT_EQ(rules.heard, (Heard{"opened", "closed"}));
}

}  // namespace
}  // namespace bw::test
