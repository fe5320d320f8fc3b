#pragma once

// Which colliders touch, and the enter and exit calls that follow from it. Private to the
// physics layer.

#include <box2d/box2d.h>

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Vec2.h"
#include "platform/physics/FlatMap.h"
#include "platform/physics/PhysicsRecords.h"

namespace bw {
class Component;
}

namespace bw::detail {

/// One enter or exit of a pair of colliders, waiting to be delivered.
struct ContactEvent {
  std::uint64_t episode = 0;
  bool enter = false;
  int count = 0;
  std::array<Vec2, 2> points{};
  Vec2 normal{};  // from the episode's first collider towards its second
  Vec2 velocityFirst{};
  Vec2 velocitySecond{};
};

/// Tracks touching pairs of colliders, not of Box2D fixtures: a collider made of several
/// fixtures (a split polygon, an edge chain) enters once and exits once per other collider.
///
/// Solid contacts come from Box2D's listener, which only counts and buffers. A pair whose last
/// contact ends during a step exits only if no contact between the two has begun within
/// `kPartSteps` steps: a ball rolling from one segment of an edge chain onto the next stays in
/// contact, whatever order Box2D updates the two contacts in, and though it hops at the joint
/// for a few steps. Exits therefore come that many steps after the bodies parted, after the
/// enters of the step that ends the wait. Box2D also ends
/// contacts outside a step when a fixture is rebuilt or a body changes type; such pairs are
/// held for `kHoldSteps` steps and end only if they do not come back, so a ball that is scaled
/// or made kinematic inside a launcher never sees a spurious exit and enter.
///
/// Triggers are never Box2D contacts (the filter refuses them): after each step every trigger
/// is tested against what lies around it. That makes overlaps independent of sleeping, body
/// types and rebuilds, and lets triggers on kinematic or static bodies meet.
class ContactTracker : public b2ContactListener, public b2ContactFilter {
 public:
  static constexpr int kHoldSteps = 2;
  static constexpr int kPartSteps = 6;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  ContactTracker();

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  /// Box2D's contact ends count as separations while stepping and as holds otherwise.
  void SetStepping(bool stepping) { _stepping = stepping; }

  /// Gives the collider's held pairs their full time again: after a second change the contact
  /// needs as long to come back as after the first.
  void Rearm(const ColliderRecord& record);
  /// After each step: holds that ran out end, and trigger overlaps are found anew.
  void AfterStep(b2World& world, const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
  /// Delivers what the step produced; nested calls are refused.
  void DeliverStep();

  /// Ends every pair of the collider now, collecting the exits owed to pairs already entered.
  void EndAllOf(const ColliderRecord& record, std::vector<ContactEvent>& out);
  void Deliver(std::vector<ContactEvent>& events);
  /// Drops every pair of the collider without telling anyone.
  void Forget(const ColliderRecord& record);
  /// Throws away what a step found without delivering it (steps run only to be measured).
  void DiscardPending();

  /// Calls `f(trigger, other)` for every overlap found by the last scan where `trigger` is a
  /// trigger collider, in a fixed order.
  template <typename F>
  void ForEachTriggerOverlap(F&& f) const {
    for (const auto& [key, pair] : _triggers) {
      if (pair.first->trigger) f(*pair.first, *pair.second);
      if (pair.second->trigger) f(*pair.second, *pair.first);
    }
  }

 private:
  struct PairKey {
    std::uint64_t lo = 0, hi = 0;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Episode {
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;
    std::uint64_t firstSerial = 0, secondSerial = 0;
    bool trigger = false;
    bool entered = false;
  };
  struct SolidPair {
    int count = 0;  // touching Box2D contacts between the two colliders
    int hold = 0;   // steps left for a held pair to come back
    std::uint64_t episode = 0;
    Vec2 velocityFirst{}, velocitySecond{};  // when the last contact ended
  };
  struct TriggerPair {
    std::uint64_t episode = 0;
    std::uint64_t scan = 0;  // the last scan that found them overlapping
    ColliderRecord* first = nullptr;
    ColliderRecord* second = nullptr;
  };

  static PairKey KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    return a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
  }
  std::uint64_t NewEpisode(const ColliderRecord& a, const ColliderRecord& b, bool trigger);
  void ExpireHolds();
  void ScanTriggers(b2World& world, const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
  void DeliverSide(Collider2D& self, Collider2D& other, const Episode& e, const ContactEvent& ev, bool first);

  bool _stepping = false;
  bool _deliveringStep = false;
  std::uint64_t _nextEpisode = 0;
  std::uint64_t _scan = 0;
  FlatMap<std::uint64_t, Episode> _episodes;
  FlatMap<PairKey, SolidPair> _solid;
  std::vector<PairKey> _held;
  FlatMap<PairKey, TriggerPair> _triggers;
  std::vector<ContactEvent> _pending;
  std::vector<ContactEvent> _delivering;
  std::vector<ColliderRecord*> _candidates;
  /// This scan's colliders on enabled bodies that are not static, by serial.
  std::vector<ColliderRecord*> _movers;
  std::vector<b2AABB> _moverBoxes;
  // One list of recipients per nesting level: a contact call may disable a collider, whose
  // exits are delivered inside that call.
  std::vector<std::vector<std::pair<Component*, LifeWatch>>> _recipients;
  std::size_t _depth = 0;
};

}  // namespace bw::detail
