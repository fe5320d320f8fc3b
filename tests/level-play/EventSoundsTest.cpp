/*
 * Checks that each game event in a table plays its clip, with the player's sound switch on and
 * then off. For each pass a fresh SoundLevel builds a one-rectangle level around the case's
 * elements, and `prepare` sets the stage without sounding the clip. `drive` then brings the event
 * about by finger or by a call on the game, frames run until the clip is heard or the case's limit
 * is reached, and the plays on the recording device are counted. The result panel's clips are
 * expected in both passes, the others only with sound on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "LevelHarness.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "platform/di/Context.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace bw::test {
namespace {

using ECall = RecordingAudioDevice::ECall;

constexpr float kTrayY = -6.75f;
// World position of the tray entry that the constructor puts at x = -240 on the canvas. PlaceRect
// grabs the entry here, so the two must change together.
const Vec2 kRectEntry{-2.0f, kTrayY};

// The whole game on a level with one rectangle in the tray, driven by a finger through the
// input system, with the headless sound device's record at hand.
class SoundLevel {
 public:
  SoundLevel(const std::string& elements, bool sound) {
    std::string scene = R"({"objects": [
      {"name": "Shell", "prefab": "LevelShell", "overrides": {
        "GameManager": {"components": {"GameManager": {"levelSettings": {"MaxTries": 3, "MaxDuration": 60},
                                                       "maxGameDuration": 10}}},
        "Canvas/Tray/Entries": {"children": [{"name": "Rect A", "prefab": "TrayItem", "components": {
          "RectTransform": {"anchoredPosition": [-240, 0]}, "DraggableUIItem": {"_draggableType": "Rect"}}}]}}})" +
                        (elements.empty() ? "" : ",\n" + elements) + "\n]}";
    level.app->Loader().AddFile("scenes/7.json", scene);
    loaded = level.app->LoadScene("7");
    if (!loaded) return;
    // The scene is loaded through the app and not through the harness's Load, so the fixture sets
    // level.game itself; the drives need it.
    level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
    level.app->Devices().Prefs().SetInt("SoundEnabled", sound ? 1 : 0);
    pointer = std::make_unique<ScriptedPointer>(level.app->Input().View());
    level.app->Input().AddSource(*pointer);
    level.Frames(5);
    // Sounds from the start of the level are thrown away, so Played counts only what comes after
    // the constructor.
    Audio().ClearCalls();
  }
  ~SoundLevel() {
    // The input system must let go of the pointer before it is destroyed; after a failed load
    // there is none to remove.
    if (pointer) level.app->Input().RemoveSource(*pointer);
  }

  RecordingAudioDevice& Audio() {
    return static_cast<RecordingAudioDevice&>(*level.app->Devices().Services().Audio);
  }
  int Played(const std::string& clip) {
    int n = 0;
    for (const auto& call : Audio().CallsOf(ECall::Play)) n += call.clip == clip;
    return n;
  }
  long Now() const { return level.app->Input().Frame(); }
  Vec2 Screen(Vec2 world) const { return level.app->Input().WorldToScreen(world); }
  // In the level, or else among what outlives it (the shop).
  GameObject* Find(const std::string& path) const {
    GameObject* found = level.app->GetEngine().ActiveScene()->Find(path);
    return found ? found : level.app->GetEngine().LastingScene().Find(path);
  }

  void Drag(Vec2 from, Vec2 to) {
    constexpr int kFrames = 12;
    // All moves are stamped ahead, one for each of the next 12 frames, and the 15 frames run
    // afterwards play them out. From y = -6.75 to -1 the sixth move is at -3.875. The finger then
    // rests on the target for the last frames before it lifts.
    long start = Now();
    pointer->Down(Screen(from), start);
    for (int i = 1; i <= kFrames; ++i)
      pointer->Move(Screen(from + (to - from) * (float(i) / kFrames)), start + i);
    level.Frames(kFrames + 3);
    pointer->Up(Screen(to), Now());
    level.Frames(3);
  }
  void TapWorld(Vec2 at) {
    pointer->TapWorld(at, Now(), 2);
    level.Frames(6);
  }
  // A tap on the middle of a UI element, as a finger gives it.
  void TapUi(const std::string& path) {
    Vec2 centre = Find(path)->GetComponent<RectTransform>()->ScreenRect().Center();
    pointer->Tap(centre, Now(), 2);
    level.Frames(6);
  }
  void PlaceRect(Vec2 at) { Drag(kRectEntry, at); }
  // The piece the tray entry gave out.
  DraggableItem& Piece() const {
    return *Find("Shell/Canvas/Tray/Entries/Rect A")->GetComponent<DraggableUIItem>()->SpawnedItem();
  }
  // One finger circling `centre` from 0 to `degrees`.
  void Turn(Vec2 centre, float degrees) {
    // Turns degrees into a point on a world circle of radius 0.8, starting to the right of the
    // centre.
    auto onCircle = [&](float d) {
      float r = d * 3.14159265f / 180.0f;
      return Screen(centre + Vec2{std::cos(r), std::sin(r)} * 0.8f);
    };
    pointer->Down(onCircle(0), Now());
    level.Frames(2);
    // Steps of 5 degrees, two frames each: a turn of 50 degrees takes 10 moves and 20 frames.
    for (float d = 5; d <= degrees; d += 5) {
      pointer->Move(onCircle(d), Now());
      level.Frames(2);
    }
    pointer->Up(onCircle(degrees), Now());
    level.Frames(2);
  }
  void SpawnPiece(EDraggableType kind, Vec2 at) {
    auto* spawner =
        level.app->GetEngine().ActiveScene()->GetSystem<di::Context>()->TryResolve<DraggableSpawner>();
    DraggableItem& piece = spawner->SpawnDraggable(kind);
    piece.GetTransform().SetPosition(at);
    piece.EnableItem(true);
    level.Frames(3);
  }

  LevelHarness level;
  bool loaded = false;
  std::unique_ptr<ScriptedPointer> pointer;
  // Set by a drive that counts its own events, for how often the clip must sound.
  int eventsSeen = -1;
};

struct SoundCase {
  const char* event;
  const char* clip;
  std::string elements;
  // Brings the event about; what it does before the event must not sound the clip.
  std::function<void(SoundLevel&)> prepare;
  std::function<void(SoundLevel&)> drive;
  // Frames the clip may take to come once the event is under way.
  int within;
  // False for the result panel, which sounds whatever the player's switch says.
  bool followsSoundSwitch = true;
  // How often the clip sounds; 0 where the event may come any number of times (a bouncing ball).
  int times = 1;
};

// GoogleTest finds this by argument lookup and names the case by its event; without it the
// parameter would be printed as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.event; }

// These strings are copied into kCases while the program starts, so they must stay above it: such
// objects are initialized in the order they are defined.
const std::string kFloor =
    R"({"name": "Floor", "position": [0, 5], "components": {"BoxCollider2D": {"size": [3, 0.4]}}})";
const std::string kGoal = R"({"name": "Goal", "prefab": "Goal", "position": [0, 1]})";
const std::string kBlock =
    R"({"name": "Block", "position": [2, 0], "components": {"BoxCollider2D": {"size": [2, 1]}}})";

void Nothing(SoundLevel&) {}
void StartRun(SoundLevel& l) { l.level.game->StartGame(); }

// Events caused directly get 2 frames after the drive; those that wait for the ball or for the
// result panel get 90 to 600.
const SoundCase kCases[] = {
    {"the ball touches something", "Contact", kFloor, Nothing, StartRun, 90, true, 0},
    {"a try is lost", "Lose", "", Nothing, [](SoundLevel& l) { l.level.game->ObstacleHit(); }, 2},
    {"the ball reaches the goal", "Goal", kGoal, Nothing, StartRun, 180},
    {"a launcher fires", "Launch",
     R"({"name": "Launcher", "prefab": "Elements/Launcher45", "position": [0, 3]})", Nothing, StartRun, 400},
    {"a spring kicks", "Spring", R"({"name": "Spring", "prefab": "Elements/Spring", "position": [0, 2]})",
     Nothing, StartRun, 180},
    {"the result panel counts", "Count", kGoal, Nothing, StartRun, 400, false},
    {"the result panel rewards a full star", "Reward", kGoal, Nothing, StartRun, 600, false},
    {"a button is clicked", "Click", "", Nothing,
     [](SoundLevel& l) { l.TapUi("Shell/Canvas/SafeArea/ShopButton"); }, 2},
    {"a breakable block shatters", "Shatter", "",
     [](SoundLevel& l) {
       l.SpawnPiece(EDraggableType::Breakable, {0, 3});
     },
     StartRun, 180},
    {"the ball enters a portal", "Portal",
     R"({"name": "Portals", "prefab": "Elements/Portals", "overrides": {"PortalA": {"position": [0, 3]},
         "PortalB": {"position": [2.5, 0]}}})",
     Nothing, StartRun, 180},
    {"a piece is dropped from the tray", "Place", "", Nothing,
     [](SoundLevel& l) {
       l.PlaceRect({-2, -1});
     },
     2},
    {"a piece is moved on the board", "Place", kBlock,
     [](SoundLevel& l) {
       l.PlaceRect({-2, -1});
       // Dropping the piece from the tray plays Place too, so that play is wiped before the move
       // is tested.
       l.Audio().ClearCalls();
     },
     [](SoundLevel& l) {
       l.Drag(l.Piece().GetTransform().Position(), {-2, 2});
     },
     2},
    {"a piece is turned a step", "Rotate", kBlock,
     [](SoundLevel& l) {
       l.PlaceRect({-2, -2.6f});
       l.TapWorld(l.Piece().GetTransform().Position());
       l.level.Frames(20);
       l.Audio().ClearCalls();
     },
     // One tick for each 15-degree step the piece turned.
     [](SoundLevel& l) {
       Transform& piece = l.Piece().GetTransform();
       float before = piece.LocalRotation();
       l.Turn(piece.Position(), 50);
       // Rounding keeps a rotation a hair under a full step from losing one: 44.999 / 15 gives 3,
       // where a plain cast would give 2.
       l.eventsSeen = static_cast<int>(std::lround(std::abs(piece.LocalRotation() - before) / 15.0f));
       EXPECT_GE(l.eventsSeen, 2) << "a turn of 50 degrees takes more than one step";
     },
     2},
    {"a skin is bought", "Unlock", "",
     [](SoundLevel& l) {
       // The stars are put straight into the save, and the purchase stops one tap short, so that
       // Unlock is left to the drive's tap on the purchase button.
       l.level.Save().AvailableStars = 10;
       l.TapUi("Shell/Canvas/SafeArea/ShopButton");
       l.level.Frames(30);
       l.TapUi("ShopPanel/Panel/Grid/Cell Tennis");
     },
     [](SoundLevel& l) { l.TapUi("ShopPanel/Confirmation/Window/PurchaseButton"); }, 2},
    {"the game is paused", "Pause", "", Nothing,
     [](SoundLevel& l) { l.TapUi("Shell/Canvas/SafeArea/PauseButton"); }, 2},
};

class EventSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(EventSound, PlaysItsClipOnTheSoundDevice) {
  const SoundCase& c = GetParam();
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    SoundLevel l(c.elements, sound);
    ASSERT_TRUE(l.loaded);
    c.prepare(l);
    ASSERT_EQ(l.Played(c.clip), 0) << "nothing before the event plays " << c.clip;
    c.drive(l);
    // With sound on this ends once the clip is heard, so later repeats are not counted. With sound
    // off, a clip that follows the switch never ends it early, and the whole window is watched for
    // silence.
    l.level.FramesUntil([&] { return l.Played(c.clip) > 0; }, c.within);
    if (sound || !c.followsSoundSwitch) {
      // A count taken by the drive wins over the table's: a piece that turned 45 degrees must have
      // ticked exactly 3 times.
      int times = l.eventsSeen >= 0 ? l.eventsSeen : c.times;
      if (times > 0) {
        EXPECT_EQ(l.Played(c.clip), times) << c.event << " plays " << c.clip;
      } else {
        EXPECT_GE(l.Played(c.clip), 1) << c.event << " plays " << c.clip;
      }
    } else {
      EXPECT_EQ(l.Played(c.clip), 0) << c.event << " is silent with sound off";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, EventSound, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace bw::test
