#pragma once

#include "elements/CollisionDetection.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class CollisionDetection;

/// Stops the ball from spinning while it touches this element's solid collider.
class RotationDisabler : public Component {
 public:
  CollisionDetection* collisionDetection = nullptr;

  static void Describe(ComponentType<RotationDisabler>& type) {
    type.RequiredField("collisionDetection", &RotationDisabler::collisionDetection);
  }

 protected:
  void Start() override;

 private:
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
