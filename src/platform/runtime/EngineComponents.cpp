/*
 * Tells the component registry which engine components exist and which of their members can be set
 * by name. The tables at the top pair enum values with their names, for the enum members
 * registered below. Two helpers register the fields that colliders and drag gestures have in
 * common and return the registration, so that each kind can chain its own fields after them. The
 * strings are the names scene files use, so changing one breaks files that hold it, whereas
 * renaming a C++ member only means changing the pointer beside it.
 */
#include "platform/runtime/EngineComponents.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/HitArea.h"
#include "platform/input/PinnedTransformGesture.h"
#include "platform/input/ScreenTransformGesture.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CoverCameraView.h"
#include "platform/render/SpriteField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EnumNames.h"

namespace bw {

// The specializations stand before `RegisterEngineComponents` because C++ requires one to be
// declared before the first use that would otherwise instantiate the general template.
template <>
struct EnumNames<RigidbodyType2D> {
  // Each name is paired with its value explicitly, so reordering the enum does not change what a
  // name means. A new enumerator has no name until it gets a row here.
  static constexpr std::pair<RigidbodyType2D, std::string_view> kEntries[] = {
      {RigidbodyType2D::Dynamic, "Dynamic"},
      {RigidbodyType2D::Kinematic, "Kinematic"},
      {RigidbodyType2D::Static, "Static"}};
};
// Names the values of `PointEffector2D::forceMode`.
template <>
struct EnumNames<EffectorForceMode2D> {
  static constexpr std::pair<EffectorForceMode2D, std::string_view> kEntries[] = {
      {EffectorForceMode2D::Constant, "Constant"},
      {EffectorForceMode2D::InverseLinear, "InverseLinear"},
      {EffectorForceMode2D::InverseSquared, "InverseSquared"}};
};
// `None` is a real choice: a `SpriteRenderer` with that shape and no sprite has no geometry and
// adds nothing to the draw list.
template <>
struct EnumNames<EShape> {
  static constexpr std::pair<EShape, std::string_view> kEntries[] = {
      {EShape::None, "None"}, {EShape::Rect, "Rect"}, {EShape::Circle, "Circle"}};
};
// Names the values of `HitArea::space`.
template <>
struct EnumNames<EHitSpace> {
  static constexpr std::pair<EHitSpace, std::string_view> kEntries[] = {{EHitSpace::World, "World"},
                                                                        {EHitSpace::Screen, "Screen"}};
};
// A separate set from `EShape`: the four-sided shape is "Box" here and "Rect" there, while
// "Circle" is in both.
template <>
struct EnumNames<EHitShape> {
  static constexpr std::pair<EHitShape, std::string_view> kEntries[] = {{EHitShape::Circle, "Circle"},
                                                                        {EHitShape::Box, "Box"}};
};
template <>
struct EnumNames<EAnimatorUpdateMode> {
  static constexpr std::pair<EAnimatorUpdateMode, std::string_view> kEntries[] = {
      {EAnimatorUpdateMode::Normal, "Normal"}, {EAnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

namespace {

// `T` must have all five members, or the instantiation does not compile. A field added here
// appears on every collider kind registered through this helper.
template <typename T>
ComponentType<T> RegisterCollider(ComponentRegistry& registry, std::string name) {
  return registry.Register<T>(std::move(name))
      .Field("offset", &T::offset)
      .Field("isTrigger", &T::isTrigger)
      .Field("friction", &T::friction)
      .Field("bounciness", &T::bounciness)
      .Field("density", &T::density);
}

// For gestures with a `minMovementCm` member; `TapGesture` is registered without it, as its limits
// are other fields.
template <typename T>
ComponentType<T> RegisterDrag(ComponentRegistry& registry, std::string name) {
  return registry.Register<T>(std::move(name)).Field("minMovementCm", &T::minMovementCm);
}

}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
  // The key for damping of straight motion is "linearDrag" here but "drag" on `PointEffector2D`;
  // "angularDrag" is spelled alike on both.
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("mass", &Rigidbody2D::mass)
      .Field("useAutoMass", &Rigidbody2D::useAutoMass)
      .Field("linearDrag", &Rigidbody2D::linearDrag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("simulated", &Rigidbody2D::simulated);
  // Chained onto the helper's result, so the circle ends up with six fields: the five common ones
  // and its radius.
  RegisterCollider<CircleCollider2D>(registry, "CircleCollider2D").Field("radius", &CircleCollider2D::radius);
  RegisterCollider<BoxCollider2D>(registry, "BoxCollider2D").Field("size", &BoxCollider2D::size);
  RegisterCollider<PolygonCollider2D>(registry, "PolygonCollider2D")
      .Field("points", &PolygonCollider2D::points);
  // The same key as the polygon's, but bound to this class's own member; keys need to differ only
  // within one component.
  RegisterCollider<EdgeCollider2D>(registry, "EdgeCollider2D").Field("points", &EdgeCollider2D::points);
  registry.Register<PointEffector2D>("PointEffector2D")
      .Field("forceMagnitude", &PointEffector2D::forceMagnitude)
      .Field("distanceScale", &PointEffector2D::distanceScale)
      .Field("forceMode", &PointEffector2D::forceMode)
      .Field("drag", &PointEffector2D::drag)
      .Field("angularDrag", &PointEffector2D::angularDrag);

  registry.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("orthographic", &Camera::orthographic)
      .Field("backgroundColor", &Camera::backgroundColor);
  // The fields are bound to plain members, with no setter to announce a change.
  // `SpriteRenderer::Place` compares the sprite, shape, size and flips with those it last used, so
  // a new value still moves the corners. Without a sprite, a shape size of (2, 1) gives a local
  // rectangle from (-1, -0.5) to (1, 0.5).
  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("shape", &SpriteRenderer::shape)
      .Field("shapeSize", &SpriteRenderer::shapeSize);

  // Has no fields, so a scene file can name the component but set nothing on it.
  registry.Register<CoverCameraView>("CoverCameraView");

  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("music", &AudioSource::music);
  // `updateMode` takes its names from the `EAnimatorUpdateMode` table above.
  registry.Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("updateMode", &Animator::updateMode);

  registry.Register<TapGesture>("TapGesture")
      .Field("maxMovementCm", &TapGesture::maxMovementCm)
      .Field("maxDuration", &TapGesture::maxDuration);
  RegisterDrag<ScreenTransformGesture>(registry, "ScreenTransformGesture");
  RegisterDrag<TransformGesture>(registry, "TransformGesture");
  // Has the drag field from the helper and one of its own; the two drag gestures before it add
  // nothing.
  RegisterDrag<PinnedTransformGesture>(registry, "PinnedTransformGesture")
      .Field("deadZonePx", &PinnedTransformGesture::deadZonePx);
  // Both `space` and `shape` are enums with tables above. The "shape" key here is an `EHitShape`,
  // so names from a sprite renderer's "shape" do not all carry over.
  registry.Register<HitArea>("HitArea")
      .Field("space", &HitArea::space)
      .Field("shape", &HitArea::shape)
      .Field("radius", &HitArea::radius)
      .Field("center", &HitArea::center)
      .Field("size", &HitArea::size)
      .Field("order", &HitArea::order)
      .Field("blocksPointers", &HitArea::blocksPointers);
}

}  // namespace bw
