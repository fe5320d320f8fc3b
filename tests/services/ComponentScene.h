#pragma once

#include <memory>
#include <string>

#include "app/RegisterPersistenceAndServices.h"
#include "platform/di/Context.h"
#include "platform/di/InjectorTable.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/RecordingPlatformServices.h"

namespace bw::test {

// A level-like scene whose container holds the recording services, for one or two of the
// game's service components at a time. Bind what a test needs, add components, then Start().
struct ComponentScene {
  ComponentRegistry registry;
  di::InjectorTable table;
  RecordingPlatformServices services{BALLWORKS_ASSETS_DIR};
  Engine engine;
  Scene* scene = nullptr;
  di::Context* context = nullptr;

  explicit ComponentScene(const std::string& name = "Level") {
    RegisterPersistenceAndServices(registry, table);
    services.AttachTo(engine);
    scene = &engine.SetActiveScene(std::make_unique<Scene>(name));
    context = &scene->AddSystem<di::Context>(name, table);
    scene->SetInjector(context);
  }
  void BindServices() {
    context->BindInstance<IAdService>(services.Ads());
    context->BindInstance<IAnalytics>(services.Analytics());
    context->BindInstance<IGameServices>(services.GameServices());
    context->BindInstance<IStoreReview>(services.StoreReview());
    context->BindInstance<IHaptics>(services.Haptics());
    context->BindInstance<IUrlOpener>(services.Urls());
  }
  template <typename T>
  T& Add(const std::string& object) {
    GameObject* found = scene->Find(object);
    return (found ? *found : scene->CreateObject(object)).AddComponent<T>();
  }
  void Start() { scene->StartScene(); }
};

}  // namespace bw::test
