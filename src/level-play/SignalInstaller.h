#pragma once

#include "platform/di/IInstaller.h"
#include "platform/scene/Component.h"

namespace bw {

/// Installs the scene's signal bus and declares the game's three signals on it.
class SignalInstaller : public Component, public di::IInstaller {
 public:
  void InstallBindings(di::Context& context) override;
};

}  // namespace bw
