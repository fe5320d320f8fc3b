#pragma once

#include "elements/CollisionDetection.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class CollisionDetection;

/// Suspends the ball's immobility check while the ball touches this element's solid collider.
/// There is no count of contacts: leaving any such element enables the check again.
class ImmobileCheckDisabler : public Component {
 public:
  CollisionDetection* collisionDetection = nullptr;

  static void Describe(ComponentType<ImmobileCheckDisabler>& type) {
    type.RequiredField("collisionDetection", &ImmobileCheckDisabler::collisionDetection);
  }

 protected:
  void Start() override;

 private:
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
