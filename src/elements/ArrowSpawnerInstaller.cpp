/*
 * Loads the arrow prefab into a template and binds Arrow::Factory to a scene pool filled through
 * that template's copier.
 */
#include "elements/ArrowSpawnerInstaller.h"

#include "elements/Arrow.h"
#include "platform/di/Context.h"

namespace bw {

void ArrowSpawnerInstaller::InstallBindings(di::Context& context) {
  _template = PrefabTemplate::Load(context, arrow, GetGameObject().Path() + "/ArrowSpawnerInstaller");
  context.BindPooledFactory<Arrow::Factory>(*GetScene(), kGroupName, kInitialSize, _template.Copier());
}

}  // namespace bw
