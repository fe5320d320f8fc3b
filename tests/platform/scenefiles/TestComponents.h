#pragma once

#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/RecordType.h"

namespace bw::scenetest {

enum class EShape { Circle, Box, Polygon };

struct Limits {
  int MaxTries = 2;
  float MaxDuration = 60.0f;
  static void Describe(RecordType<Limits>& t) {
    t.Field("MaxTries", &Limits::MaxTries).Field("MaxDuration", &Limits::MaxDuration);
  }
};

/// A component with a field of every kind files can set.
class Probe : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  Vec2 offset;
  Vec3 gravity;
  Color tint;
  EShape shape = EShape::Circle;
  GameObject* target = nullptr;
  Transform* pivot = nullptr;
  Probe* partner = nullptr;
  std::vector<int> steps;
  std::vector<GameObject*> targets;
  std::vector<Probe*> partners;
  Limits limits;
  float unregistered = 0.0f;  // not described: copies do not carry it

  static void Describe(ComponentType<Probe>& t);
};

/// Keeps its fields private, as most game components do.
class Secretive : public Component {
 public:
  int Tries() const { return _tries; }
  Transform* Spawn() const { return _spawnPoint; }
  static void Describe(ComponentType<Secretive>& t) {
    t.Field("_tries", &Secretive::_tries).Field("_spawnPoint", &Secretive::_spawnPoint);
  }

 private:
  int _tries = 1;
  Transform* _spawnPoint = nullptr;
};

/// Counts its lifecycle calls; the log of all of them lives in `Events()`.
class Counter : public Component {
 public:
  int updates = 0;
  std::string label;
  static std::vector<std::string>& Events();
  static void Describe(ComponentType<Counter>& t) { t.Field("label", &Counter::label); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { ++updates; }
  void OnDestroy() override;
};

/// A game-wide singleton as the game writes them: the first one survives scene loads and any
/// later copy destroys itself.
class Keeper : public Component {
 public:
  static Keeper* instance;
  int generation = 0;
  static void Describe(ComponentType<Keeper>& t) { t.Field("generation", &Keeper::generation); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// Never registered.
class Stray : public Component {};

void RegisterTestComponents(ComponentRegistry& registry);

}  // namespace bw::scenetest

namespace bw {
template <>
struct EnumNames<scenetest::EShape> {
  static constexpr std::pair<scenetest::EShape, std::string_view> kEntries[] = {
      {scenetest::EShape::Circle, "Circle"},
      {scenetest::EShape::Box, "Box"},
      {scenetest::EShape::Polygon, "Polygon"}};
};
}  // namespace bw
