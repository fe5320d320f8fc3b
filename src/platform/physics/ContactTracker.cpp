/*
 * Turns Box2D's contact callbacks and a trigger scan of its own into enter and exit events for
 * pairs of colliders, and delivers them to the components on both objects. `BeginContact` and
 * `EndContact` count touching fixtures in `_solid`; `AfterStep` then expires held pairs and scans
 * triggers, and `DeliverStep` sends out what has gathered in `_pending`. An episode ties an exit
 * to its enter by id: once it is erased, events still queued for it are skipped, and its `entered`
 * flag holds back an exit whose enter was not delivered.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <cstring>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::detail {
namespace {

Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// A missing record, carrier or body counts as standing still.
Vec2 VelocityOf(const ColliderRecord* r) {
  if (!r || !r->carrier || !r->carrier->body) return {};
  return FromB2(r->carrier->body->GetLinearVelocity());
}

// Gathers the records a tree query meets, leaving out the asking body itself and disabled bodies.
// Returning true tells Box2D to go on searching. A record is added once per fixture met, so the
// caller has to remove duplicates.
class CandidateQuery : public b2QueryCallback {
 public:
  CandidateQuery(const b2Body* self, std::vector<ColliderRecord*>& out) : _self(self), _out(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    const b2Body* body = fixture->GetBody();
    if (body == _self || !body->IsEnabled()) return true;
    // Two colliders without a moving body never meet.
    if (body->GetType() == b2_staticBody && _self->GetType() == b2_staticBody) return true;
    _out.push_back(RecordOf(fixture));
    return true;
  }

 private:
  const b2Body* _self;
  std::vector<ColliderRecord*>& _out;
};

// The box around every child of every fixture of a collider.
b2AABB BoxOf(const ColliderRecord& r) {
  // Needs at least one fixture, as `front()` on an empty list is undefined; `ScanTriggers` skips
  // colliders without any.
  b2AABB box = r.fixtures.front()->GetAABB(0);
  for (const b2Fixture* f : r.fixtures) {
    for (int32 c = 0; c < f->GetShape()->GetChildCount(); ++c) box.Combine(f->GetAABB(c));
  }
  return box;
}

bool SamePose(const b2Transform& a, const b2Transform& b) {
  // Comparing bytes can call equal poses different, such as 0 and -0, which costs one fresh box
  // but does not keep a stale one.
  return std::memcmp(&a, &b, sizeof(b2Transform)) == 0;
}

// A trigger on a static body keeps its box until its fixtures are built again or its body is
// put somewhere else: most of a board's triggers never move.
const b2AABB& StandingBoxOf(ColliderRecord& r) {
  const b2Transform& pose = r.carrier->body->GetTransform();
  if (r.standingBoxBuild != r.builds || !SamePose(pose, r.standingBoxPose)) {
    r.standingBox = BoxOf(r);
    r.standingBoxPose = pose;
    r.standingBoxBuild = r.builds;
  }
  return r.standingBox;
}

// One overlapping pair of children is enough. The box test comes first because it is cheap and
// spares most of the exact shape tests.
bool Overlaps(const ColliderRecord& a, const ColliderRecord& b) {
  const b2Transform& xa = a.carrier->body->GetTransform();
  const b2Transform& xb = b.carrier->body->GetTransform();
  for (const b2Fixture* fa : a.fixtures) {
    for (int32 ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca) {
      for (const b2Fixture* fb : b.fixtures) {
        for (int32 cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb) {
          if (!b2TestOverlap(fa->GetAABB(ca), fb->GetAABB(cb))) continue;
          if (b2TestOverlap(fa->GetShape(), ca, fb->GetShape(), cb, xa, xb)) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

// Box2D makes no contact for a pair refused here, so `BeginContact` and `EndContact` see solid
// pairs only; trigger pairs come from `ScanTriggers`.
bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) { return !a->IsSensor() && !b->IsSensor(); }

std::uint64_t ContactTracker::NewEpisode(const ColliderRecord& a, const ColliderRecord& b, bool trigger) {
  // Ids count up and are not reused, so an event left from an ended episode cannot match a later
  // one of the same pair.
  std::uint64_t id = ++_nextEpisode;
  _episodes.emplace(id, Episode{a.collider, b.collider, a.serial, b.serial, trigger, false});
  return id;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  ColliderRecord* a = RecordOf(contact->GetFixtureA());
  ColliderRecord* b = RecordOf(contact->GetFixtureB());
  // One entry per pair of colliders, however many fixtures touch: if two fixtures of one collider
  // land on the other, `count` goes to 1 and then 2, and only the first queues an enter.
  auto [it, inserted] = _solid.try_emplace(KeyOf(*a, *b));
  SolidPair& pair = it->second;
  if (!inserted) {
    // A second fixture of the pair, or a held pair coming back: no new enter either way.
    if (pair.count++ == 0) pair.hold = 0;
    return;
  }
  pair.count = 1;
  pair.episode = NewEpisode(*a, *b, false);
  ContactEvent ev;
  ev.episode = pair.episode;
  ev.enter = true;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  ev.count = std::min(contact->GetManifold()->pointCount, 2);
  for (int i = 0; i < ev.count; ++i) ev.points[static_cast<std::size_t>(i)] = FromB2(wm.points[i]);
  // Fixture A's collider is the episode's first side, and Box2D's world normal points from A to B,
  // so it runs from first to second.
  ev.normal = FromB2(wm.normal);
  ev.velocityFirst = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
  ev.velocitySecond = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
  _pending.push_back(ev);
}

void ContactTracker::EndContact(b2Contact* contact) {
  ColliderRecord* a = RecordOf(contact->GetFixtureA());
  ColliderRecord* b = RecordOf(contact->GetFixtureB());
  PairKey key = KeyOf(*a, *b);
  auto it = _solid.find(key);
  // A pair already erased by `EndAllOf` or `Forget` is ignored. If other fixtures still touch, say
  // `count` falls from 2 to 1, the contact goes on.
  if (it == _solid.end() || --it->second.count > 0) return;
  SolidPair& pair = it->second;
  // The episode keeps the pair's orientation; the fixtures may come in either order.
  pair.velocityFirst = VelocityOf(a);
  pair.velocitySecond = VelocityOf(b);
  auto ep = _episodes.find(pair.episode);
  if (ep != _episodes.end() && ep->second.firstSerial != a->serial) {
    std::swap(pair.velocityFirst, pair.velocitySecond);
  }
  if (pair.hold == 0) _held.push_back(key);
  // No exit is queued yet. `ExpireHolds` counts the hold down, and touching again before it runs
  // out resumes the same episode without an exit or a new enter.
  pair.hold = _stepping ? kPartSteps : kHoldSteps;
}

// Restarts the hold of this collider's parted pairs at `kHoldSteps`, whichever length `EndContact`
// chose. Pairs still touching are left alone.
void ContactTracker::Rearm(const ColliderRecord& record) {
  for (auto& [key, pair] : _solid) {
    if ((key.lo == record.serial || key.hi == record.serial) && pair.count == 0 && pair.hold > 0) {
      pair.hold = kHoldSteps;
    }
  }
}

void ContactTracker::ExpireHolds() {
  for (std::size_t i = 0; i < _held.size();) {
    auto it = _solid.find(_held[i]);
    // A pair that is gone or touching again just leaves the list. `i` stays put, because erasing
    // moves the next key into its place.
    if (it == _solid.end() || it->second.count > 0) {
      _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A hold of 2 drops to 1 and waits; at the next call it reaches 0, which queues the exit and
    // forgets the pair.
    if (--it->second.hold > 0) {
      ++i;
      continue;
    }
    ContactEvent ev;
    ev.episode = it->second.episode;
    ev.velocityFirst = it->second.velocityFirst;
    ev.velocitySecond = it->second.velocitySecond;
    _pending.push_back(ev);
    _solid.erase(it);
    _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ContactTracker::ScanTriggers(b2World& world,
                                  const std::vector<std::unique_ptr<ColliderRecord>>& colliders) {
  // Pairs that overlap now are stamped with this number, so the last loop can tell them from pairs
  // that have parted.
  ++_scan;
  auto bySerial = [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; };
  // A trigger that stands still meets only colliders on moving bodies, and a board has few of
  // those: they are tested directly instead of searching the world's tree for each trigger.
  // Whatever they meet is judged by the same overlap test, in the same order, as found there.
  _movers.clear();
  for (const auto& owned : colliders) {
    ColliderRecord* rec = owned.get();
    if (rec->fixtures.empty()) continue;
    const b2Body* body = rec->carrier->body;
    if (body->IsEnabled() && body->GetType() != b2_staticBody) _movers.push_back(rec);
  }
  std::sort(_movers.begin(), _movers.end(), bySerial);
  _moverBoxes.clear();
  // Filled after the sort, because `_moverBoxes[i]` must belong to `_movers[i]`.
  for (const ColliderRecord* mover : _movers) _moverBoxes.push_back(BoxOf(*mover));
  for (const auto& owned : colliders) {
    ColliderRecord* rec = owned.get();
    if (!rec->trigger || rec->fixtures.empty() || !rec->carrier->body->IsEnabled()) continue;
    _candidates.clear();
    if (rec->carrier->body->GetType() == b2_staticBody) {
      // Movers whose box misses the trigger's cannot overlap it.
      const b2AABB& box = StandingBoxOf(*rec);
      for (std::size_t i = 0; i < _movers.size(); ++i) {
        if (b2TestOverlap(box, _moverBoxes[i])) _candidates.push_back(_movers[i]);
      }
    } else {
      CandidateQuery query(rec->carrier->body, _candidates);
      for (const b2Fixture* f : rec->fixtures) {
        for (int32 c = 0; c < f->GetShape()->GetChildCount(); ++c) world.QueryAABB(&query, f->GetAABB(c));
      }
      // The tree's order depends on its history; the serials' order does not.
      std::sort(_candidates.begin(), _candidates.end(), bySerial);
      // `std::unique` drops only neighbours, so it relies on the sort above. A collider with
      // several fixtures, or met by several boxes, is listed more than once.
      _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
    }
    for (ColliderRecord* other : _candidates) {
      if (other == rec) continue;
      // Two triggers: the one scanned first has judged the pair.
      if (other->trigger && other->serial < rec->serial) continue;
      if (!Overlaps(*rec, *other)) continue;
      auto [it, inserted] = _triggers.try_emplace(KeyOf(*rec, *other));
      // Stamped for known pairs too; otherwise the last loop would end an overlap that goes on.
      it->second.scan = _scan;
      if (!inserted) continue;
      it->second.first = rec;
      it->second.second = other;
      it->second.episode = NewEpisode(*rec, *other, true);
      ContactEvent ev;
      ev.episode = it->second.episode;
      ev.enter = true;
      _pending.push_back(ev);
    }
  }
  // An older stamp means the pair was not found overlapping this time: its exit is queued and a
  // later overlap starts a new episode.
  for (auto it = _triggers.begin(); it != _triggers.end();) {
    if (it->second.scan == _scan) {
      ++it;
      continue;
    }
    ContactEvent ev;
    ev.episode = it->second.episode;
    _pending.push_back(ev);
    it = _triggers.erase(it);
  }
}

void ContactTracker::AfterStep(b2World& world,
                               const std::vector<std::unique_ptr<ColliderRecord>>& colliders) {
  // Exits of expired solid pairs are queued ahead of this scan's trigger events.
  ExpireHolds();
  ScanTriggers(world, colliders);
}

void ContactTracker::DeliverStep() {
  // A callback that leads back here returns at once, so the list being walked stays whole. Events
  // queued meanwhile gather in `_pending` for the next call.
  if (_deliveringStep) return;
  _deliveringStep = true;
  _delivering.swap(_pending);
  Deliver(_delivering);
  _delivering.clear();
  _deliveringStep = false;
}

void ContactTracker::DiscardPending() {
  for (const ContactEvent& ev : _pending) {
    // A dropped exit takes its episode along, since no other event may come to erase it. The
    // episode of a dropped enter stays, not entered, and `Deliver` swallows its later exit.
    if (!ev.enter) _episodes.erase(ev.episode);
  }
  _pending.clear();
}

void ContactTracker::EndAllOf(const ColliderRecord& record, std::vector<ContactEvent>& out) {
  std::uint64_t s = record.serial;
  for (auto it = _episodes.begin(); it != _episodes.end();) {
    Episode& e = it->second;
    if (e.firstSerial != s && e.secondSerial != s) {
      ++it;
      continue;
    }
    // The enter was not delivered, so no exit is owed; without its episode, a queued enter is
    // skipped as well.
    if (!e.entered) {
      it = _episodes.erase(it);
      continue;
    }
    ContactEvent ev;
    ev.episode = it->first;
    // This exit does not come from a parting seen by Box2D, so the velocities are read from the
    // bodies now. Trigger calls carry none.
    if (!e.trigger) {
      Rigidbody2D* rf = e.first->AttachedRigidbody();
      Rigidbody2D* rs = e.second->AttachedRigidbody();
      ev.velocityFirst = rf ? rf->Velocity() : Vec2{};
      ev.velocitySecond = rs ? rs->Velocity() : Vec2{};
    }
    // The episode stays in the map because `Deliver` looks it up. Should another exit for it be
    // waiting in `_pending`, the first one delivered erases the episode and the second finds
    // nothing.
    out.push_back(ev);
    ++it;
  }
  auto involves = [s](const PairKey& k) { return k.lo == s || k.hi == s; };
  _solid.EraseIf([&](const auto& kv) { return involves(kv.first); });
  _triggers.EraseIf([&](const auto& kv) { return involves(kv.first); });
}

// The silent counterpart of `EndAllOf`: no exits are made, and events still queued for this
// collider find no episode, so its pointer is not followed again.
void ContactTracker::Forget(const ColliderRecord& record) {
  std::uint64_t s = record.serial;
  _episodes.EraseIf(
      [s](const auto& kv) { return kv.second.firstSerial == s || kv.second.secondSerial == s; });
  auto involves = [s](const PairKey& k) { return k.lo == s || k.hi == s; };
  _solid.EraseIf([&](const auto& kv) { return involves(kv.first); });
  _triggers.EraseIf([&](const auto& kv) { return involves(kv.first); });
}

void ContactTracker::Deliver(std::vector<ContactEvent>& events) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent ev = events[i];
    auto it = _episodes.find(ev.episode);
    if (it == _episodes.end()) continue;  // ended or dropped while waiting
    // A copy, because an exit erases the entry below and callbacks may change the map while the
    // episode is still in use.
    Episode e = it->second;
    if (ev.enter) {
      if (e.entered) continue;
      // Set before the calls: if a callback then disables one side, `EndAllOf` sees an entered
      // episode and makes its exit.
      it->second.entered = true;
    } else {
      // Erased before the calls, so that a callback ending the same contact cannot bring a second
      // exit.
      _episodes.erase(it);
      if (!e.entered) continue;
    }
    // Either side's call may disable or destroy the other; watches say when to stop.
    LifeWatch firstAlive = e.first->Watch();
    LifeWatch secondAlive = e.second->Watch();
    DeliverSide(*e.first, *e.second, e, ev, true);
    if (firstAlive.Alive() && secondAlive.Alive()) DeliverSide(*e.second, *e.first, e, ev, false);
  }
}

ContactTracker::ContactTracker() {
  // Room for a busy board from the start, so that contacts in play take nothing from the heap.
  constexpr std::size_t kPairs = 128;
  constexpr std::size_t kNesting = 4;
  constexpr std::size_t kComponentsPerObject = 16;
  _episodes.reserve(kPairs);
  _solid.reserve(kPairs);
  _held.reserve(kPairs);
  _triggers.reserve(kPairs);
  _pending.reserve(kPairs);
  _delivering.reserve(kPairs);
  _candidates.reserve(kPairs);
  _movers.reserve(kPairs);
  _moverBoxes.reserve(kPairs);
  // Four levels are ready at the start; `DeliverSide` adds more when deliveries nest deeper.
  _recipients.resize(kNesting);
  for (auto& level : _recipients) level.reserve(kComponentsPerObject);
}

// Calls the components on the object that owns `self`. They are listed beforehand, because a
// callback may add or remove components while the loop runs.
void ContactTracker::DeliverSide(Collider2D& self, Collider2D& other, const Episode& e,
                                 const ContactEvent& ev, bool first) {
  GameObject& object = self.GetGameObject();
  if (!object.Live()) return;
  // Nested deliveries may grow `_recipients`; index it afresh rather than holding a reference.
  std::size_t level = _depth;
  if (_recipients.size() <= level) _recipients.resize(level + 1);
  _recipients[level].clear();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    _recipients[level].emplace_back(c, c->Watch());
  }
  LifeWatch selfAlive = self.Watch();
  LifeWatch otherAlive = other.Watch();
  Collision2D collision(self, other);
  if (!e.trigger) {
    // Events are stored from first to second, so the second side gets them reversed: velocities
    // (3, 0) and (1, 0) read as (2, 0) for the first and (-2, 0) for the second.
    collision.SetContacts(ev.points, ev.count, first ? ev.normal : -ev.normal);
    collision.SetRelativeVelocity(first ? ev.velocityFirst - ev.velocitySecond
                                        : ev.velocitySecond - ev.velocityFirst);
  }
  // A delivery started inside a callback uses the next level's list and leaves this one as it is.
  ++_depth;
  for (std::size_t i = 0; i < _recipients[level].size(); ++i) {
    // Once either collider is gone, `other` or `collision` would refer to a dead object, so the
    // remaining components are not called.
    if (!selfAlive.Alive() || !otherAlive.Alive()) break;
    auto [c, watch] = _recipients[level][i];
    // Tested just before each call, since an earlier one may have disabled or destroyed this
    // component. The watch has to come first: `c` may be followed only while it is alive.
    if (!watch.Alive() || !c->IsActiveAndEnabled() || !c->GetGameObject().Live()) continue;
    if (e.trigger) {
      if (ev.enter) {
        c->OnTriggerEnter2D(other);
      } else {
        c->OnTriggerExit2D(other);
      }
    } else if (ev.enter) {
      c->OnCollisionEnter2D(collision);
    } else {
      c->OnCollisionExit2D(collision);
    }
  }
  --_depth;
}

}  // namespace bw::detail
