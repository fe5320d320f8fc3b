/*
 * Looks up the touched collider's object and body when asked, storing neither.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

namespace bw {

GameObject& Collision2D::OtherObject() const { return _other->GetGameObject(); }

Rigidbody2D* Collision2D::OtherRigidbody() const { return _other->AttachedRigidbody(); }

}  // namespace bw
