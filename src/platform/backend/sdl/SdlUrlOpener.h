#pragma once

#include "platform/services/IUrlOpener.h"

namespace bw {

/// Opens checked web addresses with SDL_OpenURL (the system browser or store).
class SdlUrlOpener : public IUrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace bw
