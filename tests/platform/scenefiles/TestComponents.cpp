/*
 * Implements the components that the scene tests load: one ties file keys to its fields, one logs
 * its lifecycle calls, and one keeps a single instance alive across scene changes. The event list
 * and the instance pointer are static, so they outlive any one engine.
 */
#include "platform/scenefiles/TestComponents.h"

#include "platform/runtime/Engine.h"

namespace bw::scenetest {

void Probe::Describe(ComponentType<Probe>& t) {
  t.Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("precise", &Probe::precise)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("gravity", &Probe::gravity)
      .Field("tint", &Probe::tint)
      .Field("shape", &Probe::shape)
      .Field("target", &Probe::target)
      .Field("pivot", &Probe::pivot)
      .Field("partner", &Probe::partner)
      .Field("steps", &Probe::steps)
      .Field("targets", &Probe::targets)
      .Field("partners", &Probe::partners)
      .Field("limits", &Probe::limits);
}

std::vector<std::string>& Counter::Events() {
  static std::vector<std::string> events;
  return events;
}

void Counter::Awake() { Events().push_back(label + ".Awake"); }
void Counter::Start() { Events().push_back(label + ".Start"); }
void Counter::OnDestroy() { Events().push_back(label + ".OnDestroy"); }

Keeper* Keeper::instance = nullptr;

void Keeper::Awake() {
  // A later copy returns before touching the pointer, so the first instance stays in charge.
  if (instance && instance != this) {
    GameObject::Destroy(GetGameObject());
    return;
  }
  instance = this;
  GetEngine()->DontDestroyOnLoad(GetGameObject());
}

void Keeper::OnDestroy() {
  // A rejected copy also ends up here; the check keeps it from clearing the survivor's pointer.
  if (instance == this) instance = nullptr;
}

void RegisterTestComponents(ComponentRegistry& registry) {
  registry.Register<Probe>("Probe");
  registry.Register<Secretive>("Secretive");
  registry.Register<Counter>("Counter");
  registry.Register<Keeper>("Keeper");
}

}  // namespace bw::scenetest
