#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/scene/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

namespace bw {

/// How an image covers its rectangle: stretched whole, as a 9-slice frame (the sprite's
/// borders from the sprite manifest keep their size), or partly, by a fill amount.
enum class EImageType { Simple, Sliced, Filled };

template <>
struct EnumNames<EImageType> {
  static constexpr std::pair<EImageType, const char*> kEntries[] = {
      {EImageType::Simple, "Simple"}, {EImageType::Sliced, "Sliced"}, {EImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<EFillMethod> {
  static constexpr std::pair<EFillMethod, const char*> kEntries[] = {{EFillMethod::Horizontal, "Horizontal"},
                                                                     {EFillMethod::Vertical, "Vertical"},
                                                                     {EFillMethod::Radial360, "Radial360"}};
};

/// A picture on a canvas (scene files call it "Image"): a sprite, or a plain rectangle of
/// `color` without one, tinted by `color`. A sliced image without borders in the manifest is
/// drawn simple. `preserveAspect` fits a simple or filled picture inside the rectangle with
/// the sprite's proportions, centred.
class UiImage : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  EImageType type = EImageType::Simple;
  EFillMethod fillMethod = EFillMethod::Radial360;
  /// See `UiMesh::AddFilled`.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool fillCenter = true;
  bool preserveAspect = false;
  /// Canvas units per sprite pixel of a sliced image's borders.
  float pixelsPerUnitMultiplier = 1.0f;

  /// Where the picture goes inside `rect` (the element's own rectangle), aspect kept if asked.
  Rect DrawnRect(const Rect& rect) const;
  void Paint(UiPainter& painter) const override;
};

}  // namespace bw
