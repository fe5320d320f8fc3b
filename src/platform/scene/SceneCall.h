#pragma once

#include <string>

#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldTraits.h"

namespace bw {

class ComponentRegistry;
class GameObject;

/// An operation a scene binds to a button or an animation event: a method of a component on
/// an object of the scene, by name, with an optional text argument. Written in files as
/// `{"target": "Canvas/PausePanel", "component": "PausePanel", "method": "Show", "argument": "false"}`;
/// the component and method are checked when the file loads.
struct SceneCall {
  GameObject* target = nullptr;
  std::string component;
  std::string method;
  std::string argument;
  const ComponentRegistry* registry = nullptr;

  /// Calls the method; a target that is gone, or lacks the component, is logged and skipped.
  void Invoke() const;
};

template <>
struct FieldTraits<SceneCall> {
  static void Read(const Json& value, SceneCall& out, const FieldReader& at);
  static void Copy(const SceneCall& from, SceneCall& to, const CopyRemap& remap) {
    to = from;
    to.target = remap.Map(from.target);
  }
};

}  // namespace bw
