/*
 * Loads the ball prefab into a template and binds Ball::Factory to a scene pool filled through
 * that template's copier.
 */
#include "ball/BallSystemInstaller.h"

#include "ball/Ball.h"
#include "platform/di/Context.h"

namespace bw {

void BallSystemInstaller::InstallBindings(di::Context& context) {
  _template = PrefabTemplate::Load(context, ball, GetGameObject().Path() + "/BallSystemInstaller");
  context.BindPooledFactory<Ball::Factory>(*GetScene(), kGroupName, kInitialSize, _template.Copier());
}

}  // namespace bw
