#pragma once

#include <functional>
#include <memory>

#include "platform/rx/detail/Subscription.h"

namespace bw::rx {

class CompositeDisposable;

/// Owns one subscription. Move-only; letting it go disposes the subscription, so a handler
/// never outlives the component that keeps its handle. Dispose is idempotent and safe from
/// inside the very delivery it stops: no value reaches the handler afterwards.
class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::shared_ptr<detail::Subscription> link) : _link(std::move(link)) {}
  ~Disposable() { Dispose(); }

  Disposable(Disposable&& other) noexcept = default;
  Disposable& operator=(Disposable&& other) noexcept;
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;

  /// A disposable that runs `onDispose` once, at its first Dispose.
  static Disposable Create(std::function<void()> onDispose);

  void Dispose();
  /// True once disposed, and for an empty handle.
  bool IsDisposed() const { return !_link || _link->Disposed(); }

  /// Hands the subscription to `group`; it ends when the group is disposed.
  void AddTo(CompositeDisposable& group) &&;

 private:
  std::shared_ptr<detail::Subscription> _link;
};

}  // namespace bw::rx
