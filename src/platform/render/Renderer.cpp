/*
 * Numbers renderers in the order they are made and keeps two visibility flags: one follows the
 * latest frame, the other stays set once a camera has seen the renderer.
 */
#include "platform/render/Renderer.h"

#include <atomic>

#include "platform/runtime/Engine.h"

namespace bw {
namespace {
std::uint64_t NextCreationOrder() {
  // Scenes may be built on a loading thread.
  static std::atomic<std::uint64_t> counter{0};
  // Atomic, so renderers made on two threads at once still get different numbers.
  return ++counter;
}
}  // namespace

Renderer::Renderer() : _creationOrder(NextCreationOrder()) {}

void Renderer::RenewCreationOrder() { _creationOrder = NextCreationOrder(); }

void Renderer::OnDisable() { _visible = false; }

ComponentRoster* Renderer::RosterOf(Engine& engine) { return &engine.Roster<Renderer>(); }

void Renderer::MarkSeen(bool seen) {
  _visible = seen;
  if (seen) _hasBeenVisible = true;
}

}  // namespace bw
