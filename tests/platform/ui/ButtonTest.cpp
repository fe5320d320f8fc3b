#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/input/HitArea.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTestScene.h"
#include "platform/input/ScreenTransformGesture.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/input/TapGesture.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

/// A 1080 × 1920 screen: a board object of 4 units (400 pixels) across at the centre, and a
/// 300 × 150 button with a label over the middle of it.
struct ButtonOverBoard : ::testing::Test {
  testing::UiScene ui;
  testing::TestView view;
  InputSystem input{ui.engine};
  ScriptedPointer finger{&view};
  TapGesture* boardTap = nullptr;
  Button* button = nullptr;
  int boardTaps = 0;
  int clicks = 0;
  int listenerCalls = 0;
  rx::CompositeDisposable subscriptions;

  void SetUp() override {
    input.SetView(&view);
    input.SetScreenDpi(254.0f);
    input.AddSource(finger);

    GameObject& board = ui.scene->CreateObject("Crate");
    board.AddComponent<HitArea>().radius = 2.0f;
    boardTap = &board.AddComponent<TapGesture>();
    boardTap->Tapped.Subscribe([this](const TapEvent&) { ++boardTaps; });

    RectTransform& rt = ui.Element("PlayButton");
    rt.sizeDelta = {300, 150};
    rt.GetGameObject().AddComponent<UiImage>();
    button = &rt.GetGameObject().AddComponent<Button>();
    RectTransform& label = ui.Element("Label", &rt.GetGameObject());
    label.SetStretch({0, 0}, {1, 1});
    label.GetGameObject().AddComponent<Text>().text = "Play";

    subscriptions.Add(button->OnClick().Subscribe([this] { ++clicks; }));
    button->AddListener([this] { ++listenerCalls; });
  }

  void Play() {
    input.RunFrames(static_cast<int>(finger.LastFrame() - ui.engine.GetTime().FrameCount()) + 2);
  }
  long Next() const { return ui.engine.GetTime().FrameCount() + 1; }
};

TEST_F(ButtonOverBoard, TheButtonTakesTheTapAndTheBoardBehindGetsNothing) {
  finger.Tap({540, 960}, Next(), 2);  // the button's centre, over the crate
  Play();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(boardTaps, 0);

  // Beside the button the crate is still there to tap.
  finger.Tap({540, 1120}, Next());
  Play();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(boardTaps, 1);
}

TEST_F(ButtonOverBoard, ClicksOncePerTapAndNotForADragOrAnotherSpot) {
  for (int i = 0; i < 3; ++i) finger.Tap({500 + 20.0f * i, 950}, Next() + 4 * i, 1);
  Play();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(listenerCalls, 3);

  finger.Drag({480, 960}, {480, 1400}, Next(), 10);  // slides off: not a tap
  finger.Tap({100, 100}, Next() + 14);               // nowhere near
  Play();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(listenerCalls, 3);

  // Disposed, the stream stops; the listener stays for the button's life.
  subscriptions.Dispose();
  finger.Tap({540, 960}, Next());
  Play();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(listenerCalls, 4);
}

TEST_F(ButtonOverBoard, TintsItsGraphicWhilePressed) {
  auto* picture = button->GetGameObject().GetComponent<UiImage>();
  auto* label = button->GetGameObject().Find("Label")->GetComponent<Text>();
  finger.Down({540, 960}, Next());
  Play();
  EXPECT_EQ(picture->EffectiveColor(), button->pressedColor);
  EXPECT_EQ(label->EffectiveColor(), Color::White()) << "only the button's own graphic is tinted";
  finger.Up({540, 960}, Next());
  Play();
  EXPECT_EQ(picture->EffectiveColor(), button->normalColor);
  EXPECT_EQ(clicks, 1);

  // Naming another graphic moves the tint there.
  button->targetGraphic = label;
  button->interactable = false;
  EXPECT_EQ(label->EffectiveColor(), button->disabledColor);
  EXPECT_EQ(picture->EffectiveColor(), Color::White());
}

struct GroupCase {
  const char* name;
  bool groupInteractable;
  bool blocksRaycasts;
  bool buttonInteractable;
  int clicks;
  int boardTaps;
};

TEST_F(ButtonOverBoard, CanvasGroupsAndTheButtonsOwnSwitchDecideWhoGetsTheTap) {
  const GroupCase cases[] = {
      {"group not interactable, still blocking", false, true, true, 0, 0},
      {"group letting touches through", true, false, true, 0, 1},
      {"group off and see-through", false, false, true, 0, 1},
      {"button switched off", true, true, false, 0, 0},
      {"all on", true, true, true, 1, 0},
  };
  // The group sits on a panel around the button, so it governs the button from above.
  GameObject& panel = ui.canvas->GetGameObject().CreateChild("Panel");
  panel.AddComponent<RectTransform>().SetStretch({0, 0}, {1, 1});
  button->GetGameObject().SetParent(&panel, false);
  auto& group = panel.AddComponent<CanvasGroup>();

  for (const GroupCase& c : cases) {
    group.interactable = c.groupInteractable;
    group.blocksRaycasts = c.blocksRaycasts;
    button->interactable = c.buttonInteractable;
    clicks = boardTaps = 0;
    finger.Tap({540, 960}, Next());
    Play();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(boardTaps, c.boardTaps) << c.name;
    if (!c.groupInteractable || !c.buttonInteractable)
      EXPECT_EQ(button->CurrentTint(), button->disabledColor) << c.name;
  }
}

TEST_F(ButtonOverBoard, AHigherCanvasTakesTheTapFirst) {
  GameObject& popup = ui.scene->CreateObject("Popup");
  popup.AddComponent<Canvas>().sortingOrder = 10;
  popup.AddComponent<RectTransform>();
  GameObject& shade = popup.CreateChild("Shade");
  shade.AddComponent<RectTransform>().SetStretch({0, 0}, {1, 1});
  shade.AddComponent<UiImage>().color = Color{0, 0, 0, 0.5f};
  ui.ui->Refresh();

  // The popup's shade lies over the button and takes the tap, board and button alike get
  // nothing; raised above the popup, the button's canvas wins though it comes first in the scene.
  finger.Tap({540, 960}, Next());
  Play();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(boardTaps, 0);

  ui.canvas->sortingOrder = 20;
  finger.Tap({540, 960}, Next());
  Play();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonOverBoard, AUiEntryStartsAScreenDragThatTheBoardNeverSees) {
  // A tray entry: a faded picture that carries a piece away under the finger.
  RectTransform& entry = ui.Element("TrayEntry");
  entry.anchorMin = entry.anchorMax = {0.5f, 0};
  entry.pivot = {0.5f, 0};
  entry.sizeDelta = {200, 200};
  entry.anchoredPosition = {0, 20};
  auto& picture = entry.GetGameObject().AddComponent<UiImage>();
  picture.color = Color{1, 1, 1, 0.25f};
  auto& drag = entry.GetGameObject().AddComponent<ScreenTransformGesture>();
  Vec2 began{}, ended{};
  drag.Began.Subscribe([&](const ScreenDragEvent& e) { began = e.screenPosition; });
  drag.Ended.Subscribe([&](const ScreenDragEvent& e) { ended = e.screenPosition; });
  GameObject& crate = *ui.scene->Find("Crate");
  crate.GetTransform().SetPosition({0, -7.0f});  // under the tray, 1700 pixels down

  finger.Drag({540, 1800}, {540, 1000}, Next(), 12);
  Play();
  EXPECT_GT(began.y, 1000.0f);
  EXPECT_LE(began.y, 1800.0f);
  EXPECT_EQ(ended, (Vec2{540, 1000}));
  EXPECT_EQ(boardTaps, 0);
  EXPECT_FLOAT_EQ(picture.EffectiveColor().a, 0.25f);
}

}  // namespace
}  // namespace bw
