/*
 * Binds the names that scene files use to the UI component types and, through member pointers, to
 * their fields, so when a C++ member is renamed its string must stay for existing scenes to keep
 * their meaning.
 */
#include "platform/ui/RegisterUiComponents.h"

#include "platform/render/SpriteField.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {

void RegisterUiComponents(ComponentRegistry& registry) {
  // `screenMatchMode` is an enum; `EnumNames<EScreenMatchMode>` pairs its values with the words
  // "Expand" and "MatchWidthOrHeight".
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  // These five fields are all the layout state that `RectTransform::Place` reads from the
  // component; scale and rotation come from the object's `Transform`.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);
  registry.Register<UiImage>("Image")
      .Field("sprite", &UiImage::sprite)
      .Field("color", &UiImage::color)
      .Field("raycastTarget", &UiImage::raycastTarget)
      .Field("type", &UiImage::type)
      .Field("fillMethod", &UiImage::fillMethod)
      .Field("fillOrigin", &UiImage::fillOrigin)
      .Field("fillClockwise", &UiImage::fillClockwise)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("fillCenter", &UiImage::fillCenter)
      .Field("preserveAspect", &UiImage::preserveAspect)
      .Field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier);
  // `color` and `raycastTarget` are declared in `Graphic`, so `&Text::color` is a pointer to a
  // member of the base class, which `Field` has to accept.
  registry.Register<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("verticalAlignment", &Text::verticalAlignment)
      .Field("wrap", &Text::wrap)
      .Field("raycastTarget", &Text::raycastTarget);
  // `targetGraphic` refers to another component; left null, the button tints the graphic on its
  // own object.
  registry.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("maxMovementCm", &Button::maxMovementCm)
      .Field("maxDuration", &Button::maxDuration);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // No fields: `SafeArea::Apply` computes the anchors from the canvas and overwrites those of the
  // rect transform.
  registry.Register<SafeArea>("SafeArea");
}

}  // namespace bw
