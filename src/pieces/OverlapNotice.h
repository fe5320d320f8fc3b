#pragma once

#include "platform/scene/Component.h"

namespace bw {

/// The notice that explains why a piece came back: the pieces show its object, its close
/// button hides it again through the scene operation "Close".
class OverlapNotice : public Component {
 public:
  void Close();
};

}  // namespace bw
