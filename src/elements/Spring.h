#pragma once

#include "platform/animation/Animator.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class AudioSource;
class Collider2D;
class CollisionDetection;

/// Stops the ball that enters its trigger and kicks it off along the spring's own up axis,
/// with `force` spent over one physics step, so the ball leaves the same way whatever way it
/// came. It kicks at any time, also before a run has started.
class Spring : public Component {
 public:
  static constexpr int Collided = Animator::StringToHash("Collided");

  float force = 400.0f;
  CollisionDetection* springCollider = nullptr;
  AudioSource* audioSource = nullptr;

  void HandleTriggerEnter(Collider2D& other);

  static void Describe(ComponentType<Spring>& type);

 protected:
  void Start() override;

 private:
  /// The squash of the spring's own object; a spring may have none.
  Animator* _animator = nullptr;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
