#pragma once

#include <string>

#include "level-play/PrefabTemplate.h"
#include "platform/di/IInstaller.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// Provides the ball pool of a level: two balls made from the ball prefab, kept under
/// "BallPool", handed out by `Ball::Factory`.
class BallSystemInstaller : public Component, public di::IInstaller {
 public:
  static constexpr int kInitialSize = 2;
  static constexpr const char* kGroupName = "BallPool";

  /// The prefab of the ball.
  std::string ball = "Ball";

  void InstallBindings(di::Context& context) override;

  static void Describe(ComponentType<BallSystemInstaller>& type) {
    type.Field("ball", &BallSystemInstaller::ball);
  }

 private:
  PrefabTemplate _template;
};

}  // namespace bw
