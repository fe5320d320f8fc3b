#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace bw {

class Text;

/// Lets every text below its object (a canvas) draw `kFactor` times larger where its box has
/// room, when the player asks for larger text; a text with no room keeps its size, so nothing
/// spills out of its box. Applied when it starts and whenever the setting changes after; a text
/// added below it later keeps its size until the setting changes.
class LargeText : public Component {
 public:
  static constexpr float kFactor = 1.2f;

  bool Enlarged() const { return _enlarged; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply(bool enlarged);

  bool _enlarged = false;
  std::vector<Text*> _texts;
};

}  // namespace bw
