#pragma once

namespace bw::di {

class Context;

/// Adds bindings to a context before any component of that context is injected. A scene's
/// installers are components of the scene that also implement this; the game-wide context
/// takes its installers in code. `InstallBindings` only binds: it must not resolve, spawn or
/// fire anything, since the bindings it may need are not all made yet.
class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(Context& context) = 0;
};

}  // namespace bw::di
