/*
 * Picks a range index once at start, then recolours the image or swaps its sprite by mode; every
 * early return leaves the image untouched.
 */
#include "level-play/RangeAccent.h"

#include "level-play/RangeLook.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiImage.h"

namespace bw {

void RangeAccent::Start() {
  if (!_look) return;
  const int index = range.empty() ? _look->SceneRange() : _look->IndexOf(range);
  if (index < 0) {
    // Only an unknown name is an error; a scene without a range stays silent.
    if (!range.empty())
      Log::Error(GetGameObject().Path() + "/RangeAccent/range: no range is called \"" + range + "\"");
    return;
  }
  auto* image = GetComponent<UiImage>();
  if (!image) {
    Log::Error(GetGameObject().Path() + "/RangeAccent: there is no Image to dress in the accent");
    return;
  }
  const Color accent = _look->accents[index];
  switch (mode) {
    case ERangeAccent::Colour:
      image->color = accent.WithAlpha(image->color.a);
      break;
    case ERangeAccent::Pale:
      // Each channel moves 72% of the way to white: 0.5 becomes 0.86.
      image->color = Color::Lerp(accent, Color::White(), kPaleWhite).WithAlpha(image->color.a);
      break;
    case ERangeAccent::Band:
      image->sprite = _look->bands[index];
      image->color = Color::White();
      break;
  }
}

}  // namespace bw
