#pragma once

#include "platform/di/IInstaller.h"
#include "platform/scene/Component.h"

namespace bw {

/// The scene's main installer. Everything a level needs is bound by the other installers and
/// by the scene's own bindings, so it binds nothing.
class MainInstaller : public Component, public di::IInstaller {
 public:
  void InstallBindings(di::Context& /*context*/) override {}
};

}  // namespace bw
