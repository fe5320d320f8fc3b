#pragma once

#include "platform/scene/Component.h"

namespace bw {

/// The credits: who made the game and under which licences its code, art, fonts and libraries
/// come. Its texts are the scene's; it opens from the settings screen, above it, by making its
/// object active, and closing it goes back there.
class CreditsPanel : public Component {
 public:
  void Show(bool show) { GetGameObject().SetActive(show); }
};

}  // namespace bw
