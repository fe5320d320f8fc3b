/*
 * Simulates a particle emitter and turns its particles into draw items. `Update` passes the
 * frame's delta to `Simulate`, which ages and moves the live particles first and then emits new
 * ones, so a new particle stays at its starting point until the next step. Live particles fill the
 * first `_count` slots of `_particles`, and the rest of the buffer is spare. `Play` sizes that
 * buffer, so nothing can be emitted before it has run.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteField.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace bw {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// SplitMix64: the state advances by a fixed odd constant and a scrambled copy is returned, so
// equal seeds replay equal sequences and a seed of 0 works like any other.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// Restarts from nothing: live particles are dropped and the generator is reseeded, so the same
// settings and time steps repeat the same effect. `maxParticles` and the number of bursts are
// taken here, so raising either later has no effect until the next `Play`.
void ParticleSystem::Play() {
  // Storage keeps its capacity between plays, so replaying a burst allocates nothing.
  _particles.assign(static_cast<std::size_t>(std::max(maxParticles, 0)), Particle{});
  _burstFired.assign(bursts.size(), false);
  _count = 0;
  _elapsed = 0.0f;
  _rateDebt = 0.0f;
  _random = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
  _playing = true;
}

// Ends emission only; live particles go on moving and ageing until their lifetime runs out.
void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() {
  _playing = false;
  _count = 0;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Clear();
  Renderer::OnDisable();
}

void ParticleSystem::Update() {
  if (Engine* engine = GetEngine()) Simulate(engine->GetTime().DeltaTime());
}

float ParticleSystem::NextFloat() {
  // The shift leaves 24 bits, which a float holds exactly; dividing by 2^24 gives a value from 0
  // up to but not including 1.
  return static_cast<float>(SplitMix(_random) >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystem::Pick(const ParticleRange& range) {
  // Equal bounds return that value but still use up one draw, so the random sequence does not
  // shift when a range is narrowed to a point.
  return range.min + (range.max - range.min) * NextFloat();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;

  float fall = kGravity * gravityModifier * dt;
  for (std::size_t i = 0; i < _count;) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= startLifetime) {
      // Order among particles does not matter; swapping keeps the live ones packed.
      p = _particles[--_count];
      // `i` stays where it is, so the particle just moved into this slot is also handled in this
      // step.
      continue;
    }
    // Velocity changes before position, so the move already uses this step's gravity.
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
    ++i;
  }

  if (!_playing) return;
  float before = _elapsed;
  _elapsed += dt;
  float window = std::max(duration, 0.0f);
  for (std::size_t b = 0; b < bursts.size() && b < _burstFired.size(); ++b) {
    // A burst fires in the first step that reaches its time, and the flag stops it from firing
    // again. One timed after the window is skipped for good.
    if (_burstFired[b] || bursts[b].time > _elapsed || bursts[b].time > window) continue;
    _burstFired[b] = true;
    Emit(bursts[b].count);
  }
  if (rateOverTime > 0.0f) {
    // Only the part of the step inside the window counts. The whole part of the debt is emitted
    // and the fraction is carried over: a rate of 10 over 0.25 s owes 2.5, so 2 are emitted and
    // 0.5 waits.
    _rateDebt += rateOverTime * (std::min(_elapsed, window) - std::min(before, window));
    int due = static_cast<int>(_rateDebt);
    _rateDebt -= static_cast<float>(due);
    Emit(due);
  }
  if (_elapsed >= window) {
    if (looping && window > 0.0f) {
      // The overshoot is kept, so a window of 1 reached at 1.25 restarts at 0.25. The check for a
      // positive window keeps `fmod` from dividing by zero.
      _elapsed = std::fmod(_elapsed, window);
      std::fill(_burstFired.begin(), _burstFired.end(), false);
    } else {
      _playing = false;
    }
  }
}

void ParticleSystem::Emit(int count) {
  const Affine2& world = GetTransform().LocalToWorld();
  Vec2 origin = world.Apply({0.0f, 0.0f});
  // When the buffer is full the rest of the request is dropped; live particles are not replaced. A
  // zero or negative count emits nothing.
  for (int n = 0; n < count && _count < _particles.size(); ++n) {
    Vec2 local;
    Vec2 direction;
    if (shape == EParticleShape::Cone) {
      // The cone opens around local +y: a `shapeAngle` of 30 gives directions from 60 to 120
      // degrees. Starting points lie on a line across its base.
      direction = Direction(90.0f + (2.0f * NextFloat() - 1.0f) * shapeAngle);
      local = {(2.0f * NextFloat() - 1.0f) * shapeRadius, 0.0f};
    } else {
      direction = Direction(NextFloat() * shapeArc);
      // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
      // radius, so a quarter of them fall in the inner quarter of the area.
      local = direction * (shapeRadius * std::sqrt(NextFloat()));
    }
    Particle& p = _particles[_count++];
    p.age = 0.0f;
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.color = startColor;
    float speed = Pick(startSpeed);
    if (worldSpace) {
      p.position = world.Apply(local);
      // The emitter's turn and mirroring steer the particles; its scale does not speed them.
      Vec2 turned = world.Apply(direction) - origin;
      float length = turned.Length();
      // An emitter scaled to zero leaves no direction to normalise, so the unturned one is used
      // instead of dividing by zero.
      p.velocity = length > 0.0f ? turned * (speed / length) : direction * speed;
    } else {
      p.position = local;
      p.velocity = direction * speed;
    }
  }
}

// Local particles go through the emitter's current transform and so follow it; world-space ones
// stay where they were emitted.
Vec2 ParticleSystem::DrawnPosition(const Particle& particle) const {
  return worldSpace ? particle.position : GetTransform().LocalToWorld().Apply(particle.position);
}

Rect ParticleSystem::WorldBounds() const {
  if (_count == 0) return {};
  const Sprite* picture = Texture();
  float aspect = picture && picture->PixelWidth() > 0
                     ? static_cast<float>(picture->PixelHeight()) / static_cast<float>(picture->PixelWidth())
                     : 1.0f;
  // 0.7072 is just over half the diagonal of a unit square, so the reach covers a quad at any
  // rotation. Size 2 with aspect and end scale 1 reaches about 1.414.
  float reach = std::max(1.0f, aspect) * std::max(1.0f, endSizeScale) * 0.7072f;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (std::size_t i = 0; i < _count; ++i) {
    Vec2 c = DrawnPosition(_particles[i]);
    float r = std::abs(_particles[i].size) * reach;
    if (i == 0) {
      // The first particle sets the box; starting from the zeros would stretch it to the world
      // origin.
      minX = c.x - r, maxX = c.x + r, minY = c.y - r, maxY = c.y + r;
      continue;
    }
    minX = std::min(minX, c.x - r);
    maxX = std::max(maxX, c.x + r);
    minY = std::min(minY, c.y - r);
    maxY = std::max(maxY, c.y + r);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void ParticleSystem::AppendDrawItems(DrawList& list) const {
  const Sprite* picture = Texture();
  float aspect = picture && picture->PixelWidth() > 0
                     ? static_cast<float>(picture->PixelHeight()) / static_cast<float>(picture->PixelWidth())
                     : 1.0f;
  // Keeps the division for `t` valid when the lifetime is zero or negative.
  float lifetime = startLifetime > 0.0f ? startLifetime : 1.0f;
  DrawItem item;
  item.sprite = picture;
  item.shape = EShape::Circle;
  item.sortingOrder = sortingOrder;
  item.creationOrder = CreationOrder();
  for (std::size_t i = 0; i < _count; ++i) {
    const Particle& p = _particles[i];
    float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
    // The size runs linearly to `endSizeScale` over the lifetime: size 2 with an end scale of 0
    // has a half width of 0.5 at half its life.
    float half = 0.5f * p.size * (1.0f + (endSizeScale - 1.0f) * t);
    Vec2 across = Direction(p.rotation) * half;
    // `across` turned by a quarter turn and scaled by the aspect, so the quad keeps the picture's
    // proportions while `size` sets its width.
    Vec2 up = Vec2{-across.y, across.x} * aspect;
    Vec2 c = DrawnPosition(p);
    item.corners = {c - across + up, c + across + up, c + across - up, c - across - up};
    item.color = p.color * Color::Lerp(Color::White(), endTint, t);
    item.part = static_cast<std::uint32_t>(i);
    list.Add(item);
  }
}

void RegisterParticleComponents(ComponentRegistry& registry) {
  // The names are plain strings, so renaming a member does not change its registered name.
  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeArc", &ParticleSystem::shapeArc)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("endTint", &ParticleSystem::endTint)
      .Field("endSizeScale", &ParticleSystem::endSizeScale)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("seed", &ParticleSystem::seed);
}

}  // namespace bw
