#pragma once

namespace bw {

class ComponentRegistry;

/// Registers the UI components for scene files: "Canvas", "RectTransform", "Image" (the class
/// `UiImage`), "Text", "Button", "CanvasGroup" and "SafeArea", with their public fields under
/// their C++ names. Sprite fields need the loader to provide a `SpriteCache`.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace bw
