#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"

namespace bw::test {

/// Writes down every contact call its object receives, with what the other side looked like at
/// that moment.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string what;
    std::string other;
    bool otherActive = false;  // active in its hierarchy
    bool otherLive = false;    // still taking calls (not deactivated, not being destroyed)
  };
  std::vector<Entry> entries;
  /// Where entries go instead, for a log that may be destroyed before it is read.
  std::vector<Entry>* external = nullptr;
  // The last solid record, copied field by field while it was valid.
  int lastContactCount = 0;
  Vec2 lastPoint{};
  Vec2 lastNormal{};
  Vec2 lastRelativeVelocity{};
  std::string lastThis;

  void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("CollisionEnter", c.OtherCollider());
    Keep(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    Note("CollisionExit", c.OtherCollider());
    Keep(c);
  }

  int Count(const std::string& what, const std::string& other = "") const {
    int n = 0;
    for (auto& e : entries) {
      if (e.what == what && (other.empty() || e.other == other)) ++n;
    }
    return n;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.what + " " + e.other);
    return out;
  }

 private:
  void Note(const char* what, Collider2D& other) {
    GameObject& o = other.GetGameObject();
    (external ? *external : entries).push_back({what, o.Name(), o.ActiveInHierarchy(), o.Live()});
  }
  void Keep(const Collision2D& c) {
    lastContactCount = c.ContactCount();
    lastPoint = c.ContactCount() > 0 ? c.ContactPoint(0) : Vec2{};
    lastNormal = c.Normal();
    lastRelativeVelocity = c.RelativeVelocity();
    lastThis = c.ThisCollider().GetGameObject().Name();
  }
};

/// A started scene with a physics world, and builders for the usual bodies.
struct PhysicsScene : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  PhysicsWorld* world = nullptr;

  void SetUp() override {
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Physics"));
    world = &scene->AddSystem<PhysicsWorld>();
    scene->StartScene();
  }

  GameObject& Make(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
    GameObject& o = scene->CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    return o;
  }

  GameObject& Ball(const std::string& name, Vec2 position, float radius = 0.5f, float gravityScale = 1.0f) {
    GameObject& o = Make(name, position);
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(gravityScale);
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return o;
  }

  GameObject& StaticBox(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
    GameObject& o = Make(name, position);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }

  static Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
};

}  // namespace bw::test
