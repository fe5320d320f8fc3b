#pragma once

#include "platform/di/DiError.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/TypeName.h"

namespace bw::di {

class Context;

/// The base of a game class's factory (`class Factory : public di::PlaceholderFactory<Ball> {}`):
/// a type of its own that components receive through `Inject`, fed by the pool the context
/// binds it to. The factory does not own its instances; they go back through their pool.
template <typename T>
class PlaceholderFactory {
 public:
  using Product = T;

  virtual ~PlaceholderFactory() = default;

  /// Spawns from the pool: the instance returned last, active, its `OnSpawned` called.
  /// Throws `DiError` when the factory was never bound to a pool.
  T& Create() {
    if (!_pool) throw DiError(TypeName(typeid(*this)) + ": Create on a factory bound to no pool");
    return _pool->Spawn();
  }
  MemoryPool<T>* Pool() const { return _pool; }

 private:
  friend class Context;
  void UsePool(MemoryPool<T>& pool) { _pool = &pool; }

  MemoryPool<T>* _pool = nullptr;
};

}  // namespace bw::di
