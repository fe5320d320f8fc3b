#pragma once

#include <cstddef>
#include <vector>

#include "platform/rx/Disposable.h"

namespace bw::rx {

/// A group of subscriptions that end together: a component collects what it subscribes to and
/// disposes the group when it is disabled, despawned or finished. Letting the group go
/// disposes it too.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() { Dispose(); }
  CompositeDisposable(CompositeDisposable&& other) noexcept = default;
  /// Disposes what this group held before taking the other's members.
  CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  /// Keeps `member` until the group is disposed; a group already disposed disposes it at once.
  void Add(Disposable member);
  /// Disposes every member; later additions are disposed as they arrive.
  void Dispose();
  /// Disposes every member but stays open for new ones.
  void Clear();

  bool IsDisposed() const { return _disposed; }
  std::size_t Count() const { return _members.size(); }

 private:
  std::vector<Disposable> _members;
  bool _disposed = false;
};

}  // namespace bw::rx
