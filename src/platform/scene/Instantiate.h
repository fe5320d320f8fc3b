#pragma once

#include <memory>

#include "platform/scene/ComponentRegistry.h"

namespace bw {

/// Makes a detached copy of `source` and everything under it: name, tag, active flag, local
/// pose, blueprint, children, and every component with its enabled flag and its registered
/// fields. References that point into the copied tree lead to the copies; references outside
/// it stay as they are. The copy is dormant until it is placed in a started scene.
///
/// Only registered fields are copied: anything else in a component starts at its default. A
/// component whose type is not registered makes the copy fail with std::logic_error naming the
/// type and the object, and nothing is copied.
std::unique_ptr<GameObject> Instantiate(const GameObject& source, const ComponentRegistry& registry);

}  // namespace bw
