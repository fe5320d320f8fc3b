/*
 * Reads a call that a scene file describes by names, and later runs it on the live object. `Read`
 * fills in the texts, the target and the registry, and checks the component and method names while
 * the file loads. `Invoke` looks the names up again on each call, so a `SceneCall` holds no
 * pointer to a component.
 */
#include "platform/scene/SceneCall.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/CopyRemap.h"
#include "platform/scene/GameObject.h"

namespace bw {

void FieldTraits<SceneCall>::Read(const Json& value, SceneCall& out, const FieldReader& at) {
  if (!value.is_object()) at.Expected("a call {\"target\", \"component\", \"method\"}", value);
  for (auto& [key, item] : value.items()) {
    if (key != "target" && key != "component" && key != "method" && key != "argument")
      at.At(key).Fail("unknown key " + key + " (a call has target, component, method and argument)");
  }
  // Accepts text, a boolean or an integer and gives text: `false` becomes "false" and 3 becomes
  // "3". An absent optional key gives an empty string.
  auto text = [&](const char* key, bool required) -> std::string {
    if (!value.contains(key)) {
      if (required) at.At(key).Fail("missing");
      return {};
    }
    const Json& v = value[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    at.At(key).Expected("text", v);
  };
  out.component = text("component", true);
  out.method = text("method", true);
  out.argument = text("argument", false);
  if (!value.contains("target")) at.At("target").Fail("missing");
  FieldTraits<GameObject*>::Read(value["target"], out.target, at.At("target"));
  out.registry = at.Service<ComponentRegistry>();
  if (!out.registry) return;  // a loader without the registry cannot check the names
  const ComponentTypeInfo* type = out.registry->Find(out.component);
  if (!type) at.At("component").Fail("no component type " + out.component);
  if (!type->FindMethod(out.method))
    at.At("method").Fail(out.component + " has no operation " + out.method + " for scenes");
}

void SceneCall::Invoke() const {
  // Without a registry the names cannot be looked up, so nothing is called.
  if (!target || !registry) return;
  if (!target->Watch().Alive()) return;
  const ComponentTypeInfo* type = registry->Find(component);
  const ComponentTypeInfo::Method* m = type ? type->FindMethod(method) : nullptr;
  if (!m) return;
  // Takes the first component whose exact type matches; a class derived from that type does not
  // count.
  for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (std::type_index(typeid(*c)) == type->type) {
      m->call(*c, argument);
      return;
    }
  }
  Log::Error(target->Path() + ": no " + component + " to call " + method + " on");
}

}  // namespace bw
