/*
 * Ties each curve of a clip to a live object once, then copies sampled values into those objects.
 * Bind fills the target list that the other methods share; Capture must run before an Apply with a
 * weight below 1, because the blend starts from the captured values. Targets point into the clip's
 * curve list, so the clip must outlive the binding and its curves must stay unchanged.
 */
#include "platform/animation/ClipBinding.h"

#include "platform/animation/IColorTarget.h"
#include "platform/scene/Component.h"

namespace bw {
namespace {

// Returns a reference into `c`, so callers change one channel of their own copy. Whatever is not
// red, green or blue lands on alpha, so callers must pass colour properties only.
float& Channel(Color& c, EAnimatedProperty p) {
  switch (p) {
    case EAnimatedProperty::ColorR:
      return c.r;
    case EAnimatedProperty::ColorG:
      return c.g;
    case EAnimatedProperty::ColorB:
      return c.b;
    default:
      return c.a;
  }
}

// The first matching component wins. `watch` follows the component rather than the object, so its
// removal alone is noticed too.
IColorTarget* FindColorTarget(const GameObject& object, LifeWatch& watch) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (auto* target = dynamic_cast<IColorTarget*>(c)) {
      watch = c->Watch();
      return target;
    }
  }
  return nullptr;
}

}  // namespace

// Stops at the first fault, and targets found before it stay in the list. A bad path in the second
// curve of "states/Open/clip" reports "states/Open/clip/curves/1/path: ...".
std::string ClipBinding::Bind(GameObject& root, const AnimationClip& clip, std::string_view clipField) {
  _targets.clear();
  _targets.reserve(clip.curves.size());
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimationCurve& curve = clip.curves[i];
    std::string field = std::string(clipField) + "/curves/" + std::to_string(i);
    GameObject* object = curve.path.empty() ? &root : root.Find(curve.path);
    if (!object) return field + "/path: no object \"" + curve.path + "\" under \"" + root.Path() + "\"";
    Target t{&curve, object, object->Watch(), nullptr, {}, 0.0f};
    if (IsColorProperty(curve.property)) {
      t.color = FindColorTarget(*object, t.colorWatch);
      if (!t.color) {
        return field + "/property: " + std::string(AnimatedPropertyName(curve.property)) +
               " needs a coloured component (a sprite renderer or an image) on \"" + object->Path() + "\"";
      }
    }
    _targets.push_back(t);
  }
  return {};
}

void ClipBinding::Apply(float time, float weight) {
  for (Target& t : _targets) {
    // Both watches are tested before a pointer is used; the colour watch counts only for colour
    // curves, as other targets never set it.
    if (!t.objectWatch.Alive() || (t.color && !t.colorWatch.Alive())) continue;
    float value = t.curve->Evaluate(time);
    // Captured 10, clip value 20 and weight 0.25 give 12.5. Active is left out because Write takes
    // every nonzero value as on, so a fraction would switch wrongly.
    if (weight < 1.0f && t.curve->property != EAnimatedProperty::Active) {
      value = t.captured + (value - t.captured) * weight;
    }
    Write(t, value);
  }
}

void ClipBinding::Capture() {
  for (Target& t : _targets) {
    if (!t.objectWatch.Alive() || (t.color && !t.colorWatch.Alive())) continue;
    t.captured = Read(t);
  }
}

float ClipBinding::Read(const Target& t) {
  const Transform& tr = t.object->GetTransform();
  switch (t.curve->property) {
    case EAnimatedProperty::PositionX:
      return tr.LocalPosition().x;
    case EAnimatedProperty::PositionY:
      return tr.LocalPosition().y;
    case EAnimatedProperty::Rotation:
      return tr.LocalRotation();
    case EAnimatedProperty::ScaleX:
      return tr.LocalScale().x;
    case EAnimatedProperty::ScaleY:
      return tr.LocalScale().y;
    case EAnimatedProperty::Active:
      return t.object->ActiveSelf() ? 1.0f : 0.0f;
    default: {
      Color c = t.color->GetColor();
      return Channel(c, t.curve->property);
    }
  }
}

void ClipBinding::Write(Target& t, float value) {
  Transform& tr = t.object->GetTransform();
  switch (t.curve->property) {
    case EAnimatedProperty::PositionX:
      // The setter takes both axes, so the other one is read back; separate x and y curves then
      // don't overwrite each other.
      tr.SetLocalPosition({value, tr.LocalPosition().y});
      break;
    case EAnimatedProperty::PositionY:
      tr.SetLocalPosition({tr.LocalPosition().x, value});
      break;
    case EAnimatedProperty::Rotation:
      tr.SetLocalRotation(value);
      break;
    case EAnimatedProperty::ScaleX:
      tr.SetLocalScale({value, tr.LocalScale().y});
      break;
    case EAnimatedProperty::ScaleY:
      tr.SetLocalScale({tr.LocalScale().x, value});
      break;
    case EAnimatedProperty::Active: {
      bool active = value != 0.0f;
      if (t.object->ActiveSelf() != active) t.object->SetActive(active);
      break;
    }
    default: {
      // The colour is fetched anew for each curve, so the red and alpha curves of one component
      // add up instead of undoing each other.
      Color c = t.color->GetColor();
      float& channel = Channel(c, t.curve->property);
      if (channel != value) {
        channel = value;
        t.color->SetColor(c);
      }
      break;
    }
  }
}

}  // namespace bw
