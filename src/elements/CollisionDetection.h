#pragma once

#include "platform/physics/Collision2D.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"

namespace bw {

/// Re-publishes the contacts of its own object's collider as four streams, so that an
/// element's logic on a parent can listen to its child colliders. It filters nothing: every
/// subscriber does its own filtering, inside the physics engine's contact delivery.
class CollisionDetection : public Component {
 public:
  rx::Observable<Collider2D*> OnTriggerEnter() const { return _onTriggerEnter.AsObservable(); }
  rx::Observable<Collider2D*> OnTriggerExit() const { return _onTriggerExit.AsObservable(); }
  rx::Observable<Collision2D> OnCollisionEnter() const { return _onCollisionEnter.AsObservable(); }
  rx::Observable<Collision2D> OnCollisionExit() const { return _onCollisionExit.AsObservable(); }

  void OnTriggerEnter2D(Collider2D& other) override { _onTriggerEnter.OnNext(&other); }
  void OnTriggerExit2D(Collider2D& other) override { _onTriggerExit.OnNext(&other); }
  void OnCollisionEnter2D(const Collision2D& collision) override { _onCollisionEnter.OnNext(collision); }
  void OnCollisionExit2D(const Collision2D& collision) override { _onCollisionExit.OnNext(collision); }

 private:
  rx::Subject<Collider2D*> _onTriggerEnter;
  rx::Subject<Collider2D*> _onTriggerExit;
  rx::Subject<Collision2D> _onCollisionEnter;
  rx::Subject<Collision2D> _onCollisionExit;
};

}  // namespace bw
