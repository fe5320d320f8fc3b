#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "screens/StringObjectDictionary.h"

namespace bw {

class RectTransform;

/// The level selection screen: the list of level ranges, and one grid of level buttons per
/// range beside it on a sliding `content`. Choosing a range shows its grid and slides the
/// content to it by `kSlideDistance`, or by the content's width on a screen wider than that, so
/// that what slides away leaves the screen whole; back slides home again, or, from the range
/// list, opens the home screen.
class LevelSelectionManager : public Component {
 public:
  /// How far the content slides to show a grid at least: one screen width of the layout, with
  /// room to spare.
  static constexpr float kSlideDistance = 1500.0f;
  static constexpr float kSlideSeconds = 0.5f;

  /// The sliding content (set in the scene); its anchored x is 0 on the range list.
  RectTransform* content = nullptr;
  /// Range name ("21-40") → the object holding that range's grid of level buttons.
  StringObjectDictionary levelRangeButtons;

  /// Shows the grid of `levelsRange` and slides to it; an unknown range is ignored. Choosing a
  /// second range while a grid shows replaces the grid that back will hide, without hiding the
  /// first one.
  void SelectLevelsRange(const std::string& levelsRange);
  /// Slides back to the range list (once, however often it is pressed during the slide), or
  /// opens "Home" from the range list.
  void GoBack();

  GameObject* ActiveButtons() const { return _activeButtons; }
  bool GoingBack() const { return _goingBack; }

 protected:
  void Awake() override { levelRangeButtons.OnAfterDeserialize(); }

 private:
  void SlideTo(float x, std::function<void()> done);
  float SlideDistance() const;

  GameObject* _activeButtons = nullptr;
  bool _goingBack = false;
};

}  // namespace bw
