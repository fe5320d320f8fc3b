#pragma once

#include <string>

#include "platform/rx/Observable.h"

namespace bw {

/// Where the player picks the ball's skin. The choice is in the save before it is published,
/// so a listener reads the save's selected ball.
class IBallSkinChoice {
 public:
  virtual ~IBallSkinChoice() = default;
  virtual rx::Observable<std::string> OnItemSelected() const = 0;
};

}  // namespace bw
