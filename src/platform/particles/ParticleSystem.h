#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/IColorTarget.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/RecordType.h"

namespace bw {

class ComponentRegistry;

/// A value picked uniformly between `min` and `max` for each particle: `{"min": 1, "max": 2}`.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  static void Describe(RecordType<ParticleRange>& t) {
    t.Field("min", &ParticleRange::min).Field("max", &ParticleRange::max);
  }
};

/// `count` particles at once, `time` seconds after the system starts playing:
/// `{"time": 0, "count": 12}`.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
  static void Describe(RecordType<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

/// Where new particles start and which way they fly. Circle: anywhere within `shapeRadius` of
/// the object, flying outward at an angle up to `shapeArc` degrees anticlockwise from the
/// object's right. Cone: from
/// the object, within `shapeRadius` across, flying within `shapeAngle` degrees either side of
/// the object's up.
enum class EParticleShape { Circle, Cone };

template <>
struct EnumNames<EParticleShape> {
  static constexpr std::pair<EParticleShape, std::string_view> kEntries[] = {
      {EParticleShape::Circle, "Circle"}, {EParticleShape::Cone, "Cone"}};
};

/// Bursts of small sprites: a ball lost, a block shattered, a star earned. Each particle is a
/// quad `size` units across, tinted by its start colour times the end tint blended in over its
/// life, and shrinking towards `endSizeScale` of its start size; it lives exactly
/// `startLifetime` seconds of game time, so a paused game (time scale 0) freezes it.
///
/// Playing allocates the particle storage once (`maxParticles` of them); frames do not
/// allocate. Emission comes from `bursts` and `rateOverTime` during `duration` seconds; a
/// system with `playOnAwake` plays each time it becomes active and enabled, and a deactivated
/// system stops and loses its particles.
///
/// Particles are deterministic: every `Play` reseeds the system's own random generator with
/// `seed`, so the same settings, seed and frames give the same particles.
///
/// Fields may change while playing, but `maxParticles` and the list of `bursts` are taken in
/// by `Play`: bursts added afterwards do not fire until the next `Play`.
class ParticleSystem : public Renderer, public IColorTarget {
 public:
  /// What one particle is now. Positions are in the world when `worldSpace`, else in the
  /// object's local units.
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size = 0.0f;
    float rotation = 0.0f;  // degrees
    float age = 0.0f;
    Color color = Color::White();
  };

  /// Downward acceleration, units per second squared, scaled by `gravityModifier`.
  static constexpr float kGravity = 9.81f;

  float duration = 1.0f;
  bool looping = false;
  float startLifetime = 1.0f;
  ParticleRange startSpeed{1.0f, 1.0f};
  ParticleRange startSize{0.1f, 0.1f};
  ParticleRange startRotation{0.0f, 0.0f};
  Color startColor = Color::White();
  float gravityModifier = 0.0f;
  int maxParticles = 100;
  bool playOnAwake = true;
  bool worldSpace = true;

  std::vector<ParticleBurst> bursts;
  /// Particles a second, spread evenly over `duration`.
  float rateOverTime = 0.0f;

  EParticleShape shape = EParticleShape::Circle;
  float shapeRadius = 0.0f;
  float shapeArc = 360.0f;
  float shapeAngle = 25.0f;

  /// Multiplies a particle's colour at the end of its life, blended in from white: a clear
  /// end tint fades particles out.
  Color endTint = Color::White();
  /// A particle's size at the end of its life, as a share of its start size.
  float endSizeScale = 1.0f;

  /// Drawn for each particle; with none, a filled disc.
  std::shared_ptr<const Sprite> sprite;
  int seed = 0;

  /// Starts afresh: clears the particles and the clock, reseeds, and emits from the next
  /// frame's game time on. The first frame's bursts at time 0 come out on that frame.
  void Play();
  /// Stops emitting; particles already out live out their lifetime.
  void Stop();
  /// Stops emitting and removes every particle.
  void Clear();

  bool IsPlaying() const { return _playing; }
  /// Playing or with particles still out.
  bool IsAlive() const { return _playing || _count > 0; }
  std::size_t ParticleCount() const { return _count; }
  std::span<const Particle> Particles() const { return {_particles.data(), _count}; }
  /// Seconds since `Play`.
  float Elapsed() const { return _elapsed; }

  /// How long each particle lives: the system's whole life after its last emission.
  float StartLifetime() const { return startLifetime; }
  /// Colours the particles emitted from now on (the ones already out keep theirs).
  void SetStartColor(Color color) { startColor = color; }
  /// Draws `override` instead of `sprite` (the ball's skin on its burst); null goes back to
  /// `sprite`. The system shares the picture.
  void SetTextureOverride(std::shared_ptr<const Sprite> override) { _textureOverride = std::move(override); }
  /// The picture drawn now: the override when set, else `sprite`, else null (discs).
  const Sprite* Texture() const { return _textureOverride ? _textureOverride.get() : sprite.get(); }

  /// An animation keys the start colour.
  Color GetColor() const override { return startColor; }
  void SetColor(Color color) override { startColor = color; }

  /// Advances by `dt` seconds of game time; what `Update` does with the frame's delta time.
  void Simulate(float dt);

  bool HasGeometry() const override { return _count > 0; }
  Rect WorldBounds() const override;
  void AppendDrawItems(DrawList& list) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float NextFloat();
  float Pick(const ParticleRange& range);
  void Emit(int count);
  Vec2 DrawnPosition(const Particle& particle) const;

  std::vector<Particle> _particles;
  std::vector<bool> _burstFired;
  std::shared_ptr<const Sprite> _textureOverride;
  std::size_t _count = 0;
  float _elapsed = 0.0f;
  float _rateDebt = 0.0f;
  std::uint64_t _random = 0;
  bool _playing = false;
};

/// Registers `ParticleSystem` for scene and prefab files under its own name.
void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace bw
