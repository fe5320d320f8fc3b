/*
 * Fills the level's context with a spawner and ten pooled piece factories, driven by one table of
 * prefab, identifier and pool size. For each row a prefab template is loaded and kept in this
 * component, and its copier supplies the pool. The spawner is bound first but injected last, once
 * the factories exist.
 */
#include "pieces/DraggableInstaller.h"

#include <cstddef>

#include "pieces/DraggableSpawner.h"
#include "platform/di/Context.h"
#include "platform/scene/GameObject.h"

namespace bw {

void DraggableInstaller::Describe(ComponentType<DraggableInstaller>& type) {
  type.Field("rect", &DraggableInstaller::rect)
      .Field("rectMobile", &DraggableInstaller::rectMobile)
      .Field("spring", &DraggableInstaller::spring)
      .Field("breakable", &DraggableInstaller::breakable)
      .Field("launcher25", &DraggableInstaller::launcher25)
      .Field("launcher45", &DraggableInstaller::launcher45)
      .Field("launcher90", &DraggableInstaller::launcher90)
      .Field("movingPlatform", &DraggableInstaller::movingPlatform)
      .Field("movingRect", &DraggableInstaller::movingRect)
      .Field("gravityModifier", &DraggableInstaller::gravityModifier);
}

void DraggableInstaller::InstallBindings(di::Context& context) {
  struct Kind {
    const std::string* prefab;
    const char* id;
    std::size_t size;
  };
  // The rows point at the member strings, so prefab names changed through the described fields are
  // the ones loaded. The row number is also the index into _templates, whose ten places must cover
  // the table: an eleventh kind needs a larger array.
  const Kind kinds[] = {{&rect, "RectFactory", 2},
                        {&rectMobile, "RectMobileFactory", 2},
                        {&spring, "SpringFactory", 2},
                        {&breakable, "BreakableFactory", 2},
                        {&launcher25, "Launcher25Factory", 2},
                        {&launcher45, "Launcher45Factory", 2},
                        {&launcher90, "Launcher90Factory", 2},
                        {&movingPlatform, "MovingPlatformFactory", 2},
                        {&movingRect, "MovingRectFactory", 2},
                        {&gravityModifier, "GravityModifierFactory", 1}};

  DraggableSpawner& spawner = context.Make<DraggableSpawner>();
  context.BindInstance(spawner);

  const std::string user = GetGameObject().Path() + "/DraggableInstaller";
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    // Stored in the member before the copier is taken, so the copier comes from a template that
    // outlives this loop.
    _templates[i] = PrefabTemplate::Load(context, *kinds[i].prefab, user);
    context
        .BindPooledFactory<DraggableItem::Factory>(*GetScene(), kGroupName, kinds[i].size,
                                                   _templates[i].Copier())
        .WithId(kinds[i].id);
  }
  // Done after the loop so that a factory the spawner asks for by identifier is already bound.
  context.Inject(spawner);
}

}  // namespace bw
