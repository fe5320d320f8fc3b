/*
 * Keeps a Box2D world in step with the scene's bodies, colliders and effectors. Components
 * register here and get a record. Sync then finds the body that carries each collider, rebuilds
 * fixtures whose shape, carrier or relative pose changed, and applies body fields that were edited
 * directly. A collider with no Rigidbody2D on its object or above it gets a static body of its
 * own. Contact exits are gathered in borrowed lists while records change and delivered last,
 * because their handlers may call back in here. Retired records and lists are kept for reuse.
 */
#include "platform/physics/WorldState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace bw::detail {
namespace {

b2BodyType BodyTypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The map from a collider's space into its body's is recomputed from world matrices, which
// carry rounding noise as bodies turn; only a real change of relative pose or scale counts.
bool SameMap(const Affine2& x, const Affine2& y) {
  // The tolerance grows with the value: about 0.00001 near 0, about 0.001 at 100.
  auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * (1.0f + std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) &&
         near(x.ty, y.ty);
}

// The body's matrix is built with scale 1 because a Box2D body has none; the scale thus stays in
// the map and ends up in the shape. With no rotation, a body at (10, 0) and a collider at (12, 0)
// scaled by 2 give a map that doubles points and then shifts them by (2, 0).
Affine2 MapToBody(const Collider2D& c, const GameObject& bodyObject) {
  const Transform& bt = bodyObject.GetTransform();
  Affine2 body = Affine2::TRS(bt.Position(), bt.Rotation(), {1.0f, 1.0f});
  return body.Inverse() * c.GetTransform().LocalToWorld();
}

std::string WhereIs(const Component& c) {
  Scene* scene = c.GetScene();
  return (scene ? scene->Name() + ": " : std::string()) + c.GetGameObject().Path();
}

class PointQuery : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 p, std::vector<ColliderRecord*>& out) : _p(p), _out(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // The query reports fixtures whose bounding boxes overlap, so the exact test is still needed.
    // A collider made of several pieces can be added more than once; OverlapPoint removes the
    // repeats.
    if (fixture->TestPoint(_p)) _out.push_back(RecordOf(fixture));
    return true;
  }

 private:
  b2Vec2 _p;
  std::vector<ColliderRecord*>& _out;
};

}  // namespace

WorldState::WorldState(PhysicsWorld& owner) : _owner(owner), _world(ToB2(PhysicsWorld::kDefaultGravity)) {
  _world.SetContactListener(&_tracker);
  _world.SetContactFilter(&_tracker);
  // Removals inside the handlers of removals nest a few deep at most.
  _spareExits.resize(4);
  for (auto& list : _spareExits) list.reserve(32);
  // Room for the records of a board's worth of bodies gone at once (a lost try's ball, pieces
  // given back), so retiring them asks the heap for nothing either.
  _spareBodies.reserve(64);
  _spareColliders.reserve(64);
  _targets.reserve(16);
}

WorldState::~WorldState() {
  // The scene tears its objects down before its systems, so normally nothing is left; whatever
  // is, simply stops being simulated.
  for (auto& rec : _bodies) {
    if (Rigidbody2D* rb = rec->rigidbody) {
      // Saved so that Velocity() still answers from the component once its record is gone.
      rb->_velocity = FromB2(rec->body->GetLinearVelocity());
      rb->_record = nullptr;
      rb->_world = nullptr;
    }
  }
  for (auto& rec : _colliders) {
    rec->collider->_record = nullptr;
    rec->collider->_world = nullptr;
  }
  for (PointEffector2D* e : _effectors) e->_world = nullptr;
}

Vec2 WorldState::Gravity() const { return FromB2(_world.GetGravity()); }

void WorldState::SetGravity(Vec2 gravity) {
  // Setting the same gravity again must not wake the sleeping bodies.
  if (gravity == Gravity()) return;
  _world.SetGravity(ToB2(gravity));
  for (auto& rec : _bodies) {
    // Box2D does not wake bodies when gravity changes; one asleep on a floor would stay there even
    // if gravity now pointed up.
    if (rec->body->GetType() == b2_dynamicBody) rec->body->SetAwake(true);
  }
}

// ---- bodies ---------------------------------------------------------------------------------

namespace {

// Records of bodies and colliders that went away wait here for the next ones (a ball respawned
// after a lost try), lists and all, so that making them again asks the heap for nothing.
void Clear(BodyRecord& rec) {
  // The list is moved out before the record is reset, since the reset would free its memory;
  // clear() empties it but keeps its capacity. All other fields return to their defaults.
  std::vector<ColliderRecord*> colliders = std::move(rec.colliders);
  colliders.clear();
  rec = BodyRecord{};
  rec.colliders = std::move(colliders);
}

void Clear(ColliderRecord& rec) {
  std::vector<b2Fixture*> fixtures = std::move(rec.fixtures);
  fixtures.clear();
  rec = ColliderRecord{};
  rec.fixtures = std::move(fixtures);
}

template <class Record>
std::unique_ptr<Record> Reuse(std::vector<std::unique_ptr<Record>>& spares) {
  // A spare needs no reset here, because Retire cleared it on the way in.
  if (spares.empty()) return std::make_unique<Record>();
  std::unique_ptr<Record> rec = std::move(spares.back());
  spares.pop_back();
  return rec;
}

template <class Record>
void Retire(std::unique_ptr<Record> rec, std::vector<std::unique_ptr<Record>>& spares) {
  Clear(*rec);
  spares.push_back(std::move(rec));
}

}  // namespace

// Creates the body from the component's fields and the transform's world pose. It has no fixtures
// yet: the colliders find it at the next sync, when _attachDirty makes them look for their carrier
// again.
void WorldState::AddBody(Rigidbody2D& rb) {
  // Values that came from a scene file are checked here; later changes in ApplyBody.
  auto check = [&rb](float& field, float fallback, const char* name, bool ok) {
    if (ok) return;
    Log::Error(WhereIs(rb) + ": Rigidbody2D." + name + " cannot be " + std::to_string(field) + "; using " +
               std::to_string(fallback));
    field = fallback;
  };
  check(rb.mass, 1.0f, "mass", std::isfinite(rb.mass) && rb.mass > 0);
  check(rb.gravityScale, 1.0f, "gravityScale", std::isfinite(rb.gravityScale));
  check(rb.linearDrag, 0.0f, "linearDrag", std::isfinite(rb.linearDrag) && rb.linearDrag >= 0);
  check(rb.angularDrag, 0.0f, "angularDrag", std::isfinite(rb.angularDrag) && rb.angularDrag >= 0);
  auto rec = Reuse(_spareBodies);
  rec->rigidbody = &rb;
  rec->object = &rb.GetGameObject();
  const Transform& t = rb.GetTransform();
  b2BodyDef def;
  def.type = BodyTypeOf(rb.bodyType);
  def.position = ToB2(t.Position());
  def.angle = t.Rotation() * math::kDeg2Rad;
  // The velocity kept by the component is given back here, so a body that was disabled while
  // moving carries on when it returns.
  def.linearVelocity = ToB2(rb._velocity);
  def.angularVelocity = rb._angularVelocity * math::kDeg2Rad;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.linearDrag;
  def.angularDamping = rb.angularDrag;
  def.fixedRotation = rb.freezeRotation;
  def.enabled = rb.simulated;
  rec->body = _world.CreateBody(&def);
  rec->seenVersion = t.WorldVersion();
  rec->lastPosition = rec->body->GetPosition();
  rec->lastAngle = rec->body->GetAngle();
  rb._record = rec.get();
  rb._world = &_owner;
  // The baseline for ApplyBody and Sync: as long as the fields equal this copy, there is nothing
  // to apply.
  rb._applied = rb.Wanted();
  _bodies.push_back(std::move(rec));
  ApplyMass(*_bodies.back());
  _attachDirty = true;
}

// Each removal in progress holds a list of its own, so a handler that removes something else
// cannot overwrite the events still being delivered. If the spares run out, the new list simply
// joins them afterwards.
WorldState::BorrowedExits::BorrowedExits(WorldState& world) : _world(world) {
  if (!_world._spareExits.empty()) {
    _list = std::move(_world._spareExits.back());
    _world._spareExits.pop_back();
  }
  // Lists come back with their old events still in them.
  _list.clear();
}

WorldState::BorrowedExits::~BorrowedExits() { _world._spareExits.push_back(std::move(_list)); }

void WorldState::EndContactsOf(ColliderRecord& rec, std::vector<ContactEvent>& exits) {
  _tracker.EndAllOf(rec, exits);
}

// Takes the body out in a fixed order: save its velocities, gather the exits while the colliders
// still belong to it, unlink both sides, destroy it, and deliver last. By then _record is null, so
// a handler that removes the same body again returns at once. With quiet, the list stays empty.
void WorldState::RemoveBody(Rigidbody2D& rb, bool quiet) {
  BodyRecord* rec = rb._record;
  if (!rec) return;
  rb._velocity = FromB2(rec->body->GetLinearVelocity());
  rb._angularVelocity = rec->body->GetAngularVelocity() * math::kRad2Deg;
  BorrowedExits borrowed(*this);
  std::vector<ContactEvent>& exits = borrowed.List();
  for (ColliderRecord* c : rec->colliders) {
    if (quiet) {
      _tracker.Forget(*c);
    } else {
      EndContactsOf(*c, exits);
    }
    c->fixtures.clear();  // go with the body
    c->carrier = nullptr;
    // Makes the next sync rebuild the collider, on a body further up the parents or on a static
    // one of its own.
    c->built = false;
  }
  rec->colliders.clear();
  rb._record = nullptr;
  DestroyBodyRecord(rec);
  _attachDirty = true;
  _tracker.Deliver(exits);
}

void WorldState::DestroyBodyRecord(BodyRecord* rec) {
  _world.DestroyBody(rec->body);
  // The record is moved to the spares before its slot is erased; erasing first would free it.
  auto it = std::find_if(_bodies.begin(), _bodies.end(), [rec](auto& p) { return p.get() == rec; });
  if (it == _bodies.end()) return;
  Retire(std::move(*it), _spareBodies);
  _bodies.erase(it);
}

// Applies just the fields that differ from the last applied copy. With `deferred`, the exits are
// appended there for the caller to deliver later; without it they go out before this returns.
void WorldState::ApplyBody(Rigidbody2D& rb, std::vector<ContactEvent>* deferred) {
  BodyRecord* rec = rb._record;
  if (!rec) return;
  b2Body* body = rec->body;
  Rigidbody2D::Applied& was = rb._applied;
  // The previous value is a sound fallback because AddBody and earlier calls checked it. With 3
  // applied last, a mass of -2 is logged and set back to 3, and if nothing else changed the call
  // ends at the comparison below.
  auto refuse = [&](float& field, float previous, const char* name, bool ok) {
    if (ok) return;
    Log::Error(WhereIs(rb) + ": Rigidbody2D." + name + " cannot be " + std::to_string(field) + "; it stays " +
               std::to_string(previous));
    field = previous;
  };
  refuse(rb.mass, was.mass, "mass", std::isfinite(rb.mass) && rb.mass > 0);
  refuse(rb.gravityScale, was.gravityScale, "gravityScale", std::isfinite(rb.gravityScale));
  refuse(rb.linearDrag, was.linearDrag, "linearDrag", std::isfinite(rb.linearDrag) && rb.linearDrag >= 0);
  refuse(rb.angularDrag, was.angularDrag, "angularDrag",
         std::isfinite(rb.angularDrag) && rb.angularDrag >= 0);
  Rigidbody2D::Applied want = rb.Wanted();
  if (want == was) return;

  bool mass = want.mass != was.mass || want.useAutoMass != was.useAutoMass;
  if (want.bodyType != was.bodyType) {
    // Box2D drops the body's contacts; they are held and come back at the next steps.
    body->SetType(BodyTypeOf(want.bodyType));
    for (ColliderRecord* c : rec->colliders) _tracker.Rearm(*c);
    // SetType makes Box2D work the mass out again from the densities, which discards a mass set by
    // hand.
    mass = true;
  }
  if (want.gravityScale != was.gravityScale) {
    body->SetGravityScale(want.gravityScale);
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
  }
  if (want.linearDrag != was.linearDrag) body->SetLinearDamping(want.linearDrag);
  if (want.angularDrag != was.angularDrag) body->SetAngularDamping(want.angularDrag);
  if (want.freezeRotation != was.freezeRotation) {
    body->SetFixedRotation(want.freezeRotation);
    // SetFixedRotation also recomputes the mass from the densities.
    mass = true;
  }
  BorrowedExits borrowed(*this);
  std::vector<ContactEvent>& exits = borrowed.List();
  if (want.simulated != was.simulated) {
    if (!want.simulated) {
      // Gathered before the body is disabled, because disabling destroys its contacts in Box2D.
      for (ColliderRecord* c : rec->colliders) EndContactsOf(*c, exits);
    }
    body->SetEnabled(want.simulated);
  }
  // `was` refers to rb._applied, so the new state is on record before any handler runs; a setter
  // called from one compares against it.
  was = want;
  if (mass) ApplyMass(*rec);
  if (deferred) {
    deferred->insert(deferred->end(), exits.begin(), exits.end());
  } else {
    _tracker.Deliver(exits);
  }
}

// Gives a dynamic body its mass from the colliders or from the field. It has to run again after
// any change of fixtures, type or fixed rotation, since Box2D then falls back to the densities.
void WorldState::ApplyMass(BodyRecord& rec) {
  b2Body* body = rec.body;
  Rigidbody2D* rb = rec.rigidbody;
  if (!rb || body->GetType() != b2_dynamicBody) return;
  // Starts again from the densities, so that a mass set by an earlier call is not taken for the
  // shape's own. With useAutoMass this is already the result.
  body->ResetMassData();
  if (rb->useAutoMass) return;
  b2MassData md;
  body->GetMassData(&md);
  float target = rb->mass;
  float c2 = b2Dot(md.center, md.center);
  if (md.mass > 0.0f) {
    // Keep the shape's balance and spread, at the mass asked for.
    float centralI = md.I - md.mass * c2;
    // Box2D gives inertia about the body's origin, but only the part about the centre of mass
    // scales with the mass ratio; the offset part is added back for the new mass. With mass 2,
    // centre (1, 0) and I 5, the central part is 3; for a target of 4 the result is 3 * 2 + 4 * 1
    // = 10.
    md.I = centralI * (target / md.mass) + target * c2;
  } else {
    // Nothing on the body has density, for example because it carries only triggers. It gets its
    // mass at the origin and no inertia, so it can be pushed but torque does not turn it.
    md.center.SetZero();
    md.I = 0.0f;
  }
  md.mass = target;
  body->SetMassData(&md);
}

// ---- colliders ------------------------------------------------------------------------------

void WorldState::AddCollider(Collider2D& c) {
  auto rec = Reuse(_spareColliders);
  rec->collider = &c;
  // Counts upwards and is given anew to reused records, so it tells which collider was added
  // first; OverlapPoint sorts by it.
  rec->serial = ++_nextSerial;
  rec->seenVersion = c.GetTransform().WorldVersion() - 1;  // never equal: checked at the first sync
  c._record = rec.get();
  c._world = &_owner;
  _colliders.push_back(std::move(rec));
  _attachDirty = true;
}

void WorldState::RemoveCollider(Collider2D& c, bool quiet) {
  ColliderRecord* rec = c._record;
  if (!rec) return;
  BorrowedExits borrowed(*this);
  std::vector<ContactEvent>& exits = borrowed.List();
  if (quiet) {
    _tracker.Forget(*rec);
  } else {
    EndContactsOf(*rec, exits);
  }
  DestroyFixtures(*rec);
  if (rec->carrier) {
    auto& list = rec->carrier->colliders;
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
    // A Rigidbody2D's body lives on without this shape and needs its mass worked out again; the
    // collider's own body is destroyed just below.
    if (rec->carrier != rec->ownBody) ApplyMass(*rec->carrier);
  }
  if (rec->ownBody) DestroyBodyRecord(rec->ownBody);
  c._record = nullptr;
  auto it = std::find_if(_colliders.begin(), _colliders.end(), [rec](auto& p) { return p.get() == rec; });
  Retire(std::move(*it), _spareColliders);
  _colliders.erase(it);
  _tracker.Deliver(exits);
}

void WorldState::ColliderChanged(Collider2D& c) {
  // Skipped during a sync, which is already walking these records and may be rebuilding this one.
  if (c._record && !_syncing) SyncCollider(*c._record);
}

// Must run while rec.carrier is still the body the fixtures were made on, so Rebuild calls it
// before it changes the carrier.
void WorldState::DestroyFixtures(ColliderRecord& rec) {
  if (rec.carrier) {
    for (b2Fixture* f : rec.fixtures) rec.carrier->body->DestroyFixture(f);
  }
  rec.fixtures.clear();
}

// Makes a static body at the collider's object. Its record has no rigidbody, which is why
// ApplyMass and the field check in Sync pass over it. Linking the collider to it is left to
// Rebuild.
BodyRecord& WorldState::CreateOwnBody(ColliderRecord& rec) {
  auto body = Reuse(_spareBodies);
  GameObject& object = rec.collider->GetGameObject();
  const Transform& t = object.GetTransform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(t.Position());
  def.angle = t.Rotation() * math::kDeg2Rad;
  body->body = _world.CreateBody(&def);
  body->object = &object;
  body->seenVersion = t.WorldVersion();
  body->lastPosition = body->body->GetPosition();
  body->lastAngle = body->body->GetAngle();
  rec.ownBody = body.get();
  _bodies.push_back(std::move(body));
  return *rec.ownBody;
}

BodyRecord* WorldState::FindCarrier(const ColliderRecord& rec) const {
  const GameObject& own = rec.collider->GetGameObject();
  // A body on the collider's own object stays its carrier until some body comes or goes.
  if (!_attachDirty && rec.carrier && rec.carrier->rigidbody && rec.carrier->object == &own)
    return rec.carrier;
  // The nearest body wins, starting at the collider's own object. Disabled bodies have no record
  // and are passed over: with one on the parent and an enabled one on the grandparent, the
  // grandparent's is returned.
  for (const GameObject* o = &own; o; o = o->Parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      auto* rb = dynamic_cast<Rigidbody2D*>(o->ComponentAt(i));
      if (rb && rb->_record && rb->_world == &_owner) return rb->_record;
    }
  }
  return nullptr;
}

void WorldState::SyncCollider(ColliderRecord& rec) {
  Collider2D& c = *rec.collider;
  std::uint64_t version = c.GetTransform().WorldVersion();
  bool reshaped = !rec.built || !c.ShapeAsBuilt();
  bool moved = version != rec.seenVersion;
  if (!reshaped && !moved && !_attachDirty) return;
  rec.seenVersion = version;
  BodyRecord* rigid = FindCarrier(rec);
  // A body of its own counts as none here, to match the null that FindCarrier returns when there
  // is no Rigidbody2D.
  BodyRecord* current = rec.carrier == rec.ownBody ? nullptr : rec.carrier;
  bool reattach = rigid != current || !rec.carrier;
  if (!reshaped && !reattach) {
    // Moving together with the body changes the version but not the map, so a falling object keeps
    // its fixtures. A child shifted or scaled relative to its body fails this test and is rebuilt.
    if (SameMap(MapToBody(c, *rec.carrier->object), rec.builtMap)) return;
  }
  // Errors are logged only when the shape itself is new or changed; a broken collider that merely
  // moves does not repeat its message.
  Rebuild(rec, rigid, reshaped);
}

// Replaces the collider's fixtures and moves it to `rigid`, or to a static body of its own if that
// is null. The old fixtures go first, then the carrier is switched, and only then is the map
// computed, because it depends on the new carrier.
void WorldState::Rebuild(ColliderRecord& rec, BodyRecord* rigid, bool logErrors) {
  Collider2D& c = *rec.collider;
  BodyRecord* old = rec.carrier;
  // Box2D ends the old fixtures' contacts here; the tracker holds them until the new fixtures
  // have had the chance to touch the same colliders again.
  DestroyFixtures(rec);
  BodyRecord* target = rigid;
  if (rigid) {
    if (rec.ownBody) {
      // The own body's record is about to be retired, so the unlinking below must not touch it.
      if (old == rec.ownBody) old = nullptr;
      DestroyBodyRecord(rec.ownBody);
      rec.ownBody = nullptr;
    }
  } else {
    target = rec.ownBody ? rec.ownBody : &CreateOwnBody(rec);
  }
  if (old != target) {
    if (old) {
      old->colliders.erase(std::remove(old->colliders.begin(), old->colliders.end(), &rec),
                           old->colliders.end());
      // The former carrier has lost a shape, which changes its balance and, with useAutoMass, its
      // mass.
      ApplyMass(*old);
    }
    target->colliders.push_back(&rec);
  }
  rec.carrier = target;

  Affine2 map = MapToBody(c, *target->object);
  ShapeBuilder& builder = _builder;
  builder.Reset(map);
  if (!c.BuildShape(builder) && logErrors) {
    Log::Error(WhereIs(c) + ": " + builder.Error() + "; the collider has no shape until this is fixed");
  }
  builder.Finalise();
  rec.trigger = c.isTrigger;
  for (const b2Shape* shape : builder.Shapes()) {
    b2FixtureDef def;
    def.shape = shape;
    def.friction = std::max(c.friction, 0.0f);
    def.restitution = std::max(c.bounciness, 0.0f);
    // A trigger adds no mass: a 2 by 3 box of density 1 adds 6 as a solid and 0 as a trigger.
    def.density = c.isTrigger ? 0.0f : std::max(c.density, 0.0f);
    def.isSensor = c.isTrigger;
    // Leads from a fixture back to its record. The address holds while _colliders grows, because
    // the vector stores pointers to records, not the records.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
    rec.fixtures.push_back(target->body->CreateFixture(&def));
  }
  _tracker.Rearm(rec);
  rec.builtMap = map;
  c.KeepShapeAsBuilt();
  // Set even when no shape could be built, so a faulty collider is not rebuilt at each sync until
  // something changes.
  rec.built = true;
  ++rec.builds;
  // Adding a fixture with density makes Box2D recompute the body's mass, so the wanted mass is
  // applied after the last one.
  ApplyMass(*target);
  WakeAround(*target->body);
}

void WorldState::Sync() {
  if (_syncing) return;
  _syncing = true;
  for (auto& rec : _colliders) SyncCollider(*rec);
  // Cleared only after the whole pass, since each collider has to see the flag to look for its
  // carrier again.
  _attachDirty = false;
  BorrowedExits borrowed(*this);
  std::vector<ContactEvent>& exits = borrowed.List();
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody2D* rb = _bodies[i]->rigidbody;
    // The exits are collected instead of delivered, so no handler can add or remove bodies while
    // this loop runs.
    if (rb && !(rb->Wanted() == rb->_applied)) ApplyBody(*rb, &exits);
  }
  // Reset before delivery, so that a handler which changes a collider or calls OverlapPoint gets a
  // real sync.
  _syncing = false;
  // A body switched off through its field ends its contacts like one switched off by a setter.
  _tracker.Deliver(exits);
}

// ---- effectors ------------------------------------------------------------------------------

void WorldState::AddEffector(PointEffector2D& e) {
  e._world = &_owner;
  // The list does not own the effector, which must be removed before it is destroyed.
  _effectors.push_back(&e);
}

void WorldState::RemoveEffector(PointEffector2D& e) {
  _effectors.erase(std::remove(_effectors.begin(), _effectors.end(), &e), _effectors.end());
  e._world = nullptr;
}

// ---- queries --------------------------------------------------------------------------------

bool WorldState::ColliderContains(const ColliderRecord& rec, Vec2 point) const {
  b2Vec2 p = ToB2(point);
  // Tests the fixtures as they stand, without a sync; a collider that has not been built yet
  // contains no point.
  for (const b2Fixture* f : rec.fixtures) {
    if (f->TestPoint(p)) return true;
  }
  return false;
}

// Returns the collider under the point that was added first, or null. With `all`, every hit is
// appended in that order, after whatever the list already holds.
Collider2D* WorldState::OverlapPoint(Vec2 point, std::vector<Collider2D*>* all) {
  // Brings in changes made since the last step, so a collider enabled or moved a moment ago is
  // judged by its new shape.
  Sync();
  std::vector<ColliderRecord*>& found = _found;
  found.clear();
  PointQuery query(ToB2(point), found);
  b2AABB box;
  box.lowerBound = ToB2(point);
  box.upperBound = ToB2(point);
  _world.QueryAABB(&query, box);
  // Box2D reports hits in the order of its tree, which says nothing about age. Sorting fixes the
  // order and puts repeats side by side, as unique needs: serials 7, 3, 7 become 3, 7, 7 and then
  // 3, 7.
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (all) {
    for (ColliderRecord* r : found) all->push_back(r->collider);
  }
  return found.empty() ? nullptr : found.front()->collider;
}

}  // namespace bw::detail
