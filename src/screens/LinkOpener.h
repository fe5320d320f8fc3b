#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace bw {

/// A button that opens `link` in the system's browser (or the store app that claims it). The
/// object must carry a `Button`; only web addresses are opened.
class LinkOpener : public Component {
 public:
  std::string link;

  void OpenLink();

 protected:
  void Start() override;
};

}  // namespace bw
