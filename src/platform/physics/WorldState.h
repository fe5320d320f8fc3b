#pragma once

// The inside of a PhysicsWorld: the Box2D world and what ties it to the scene. Private to the
// physics layer.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/ShapeBuilder.h"

namespace bw {
class Collider2D;
class PhysicsWorld;
class PointEffector2D;
class Rigidbody2D;
}  // namespace bw

namespace bw::detail {

class WorldState {
 public:
  explicit WorldState(PhysicsWorld& owner);
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  void FixedStep(float dt);
  void StepOnly(float dt);
  /// Builds, rebuilds and re-attaches shapes whose inputs changed; applies rigid body fields
  /// that were written directly. Game code runs only for exits of bodies whose `simulated`
  /// field was cleared, after everything else is done.
  void Sync();
  std::size_t BodyCount() const { return _bodies.size(); }
  /// The Box2D world itself, for benchmarks that copy it to step it bare. Read only.
  const b2World& Box2DWorld() const { return _world; }

  void AddBody(Rigidbody2D& rb);
  /// Takes the body out and delivers the exits of its colliders' contacts (unless `quiet`:
  /// a component being destroyed without having been disabled tells no one).
  void RemoveBody(Rigidbody2D& rb, bool quiet = false);
  /// Applies the rigid body's fields to its Box2D body now. Exits owed because the body stopped
  /// being simulated are delivered, or appended to `deferred` when given.
  void ApplyBody(Rigidbody2D& rb, std::vector<ContactEvent>* deferred = nullptr);

  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c, bool quiet = false);
  /// Rebuilds the collider now if its fields changed.
  void ColliderChanged(Collider2D& c);

  void AddEffector(PointEffector2D& e);
  void RemoveEffector(PointEffector2D& e);

  Collider2D* OverlapPoint(Vec2 point, std::vector<Collider2D*>* all);
  bool ColliderContains(const ColliderRecord& rec, Vec2 point) const;

  static Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
  static b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

 private:
  void SyncCollider(ColliderRecord& rec);
  BodyRecord* FindCarrier(const ColliderRecord& rec) const;
  void Rebuild(ColliderRecord& rec, BodyRecord* carrier, bool logErrors);
  void DestroyFixtures(ColliderRecord& rec);
  BodyRecord& CreateOwnBody(ColliderRecord& rec);
  void DestroyBodyRecord(BodyRecord* rec);
  void ApplyMass(BodyRecord& rec);
  void ApplyEffectors(float dt);
  void PushPoses();
  void BeginMoves(float dt);
  void FinishMoves();
  void WriteBack();
  void WakeAround(b2Body& body);
  void EndContactsOf(ColliderRecord& rec, std::vector<ContactEvent>& exits);

  /// A list for the contacts a removal ends, lent from lists kept from call to call: a removal
  /// that a handler makes while they are delivered borrows the next one, and once the lists
  /// have grown, ending contacts takes nothing from the heap.
  class BorrowedExits {
   public:
    explicit BorrowedExits(WorldState& world);
    ~BorrowedExits();
    BorrowedExits(const BorrowedExits&) = delete;
    BorrowedExits& operator=(const BorrowedExits&) = delete;
    std::vector<ContactEvent>& List() { return _list; }

   private:
    WorldState& _world;
    std::vector<ContactEvent> _list;
  };

  PhysicsWorld& _owner;
  // The tracker is Box2D's listener and filter, so it must outlive the Box2D world.
  ContactTracker _tracker;
  b2World _world;
  std::vector<std::unique_ptr<BodyRecord>> _bodies;         // creation order
  std::vector<std::unique_ptr<ColliderRecord>> _colliders;  // enabling order
  std::vector<std::unique_ptr<BodyRecord>> _spareBodies;    // gone, kept for the next ones
  std::vector<std::unique_ptr<ColliderRecord>> _spareColliders;
  std::vector<PointEffector2D*> _effectors;  // enabling order
  std::uint64_t _nextSerial = 0;
  bool _attachDirty = false;
  bool _syncing = false;
  bool _stepping = false;
  std::vector<std::vector<ContactEvent>> _spareExits;
  std::vector<BodyRecord*> _targets;
  std::vector<ColliderRecord*> _found;
  ShapeBuilder _builder;
};

}  // namespace bw::detail
