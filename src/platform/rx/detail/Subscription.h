#pragma once

namespace bw::rx::detail {

/// One live link of a stream. Disposing it is idempotent and may happen in the middle of a
/// delivery: the link stops passing values on but stays in memory until its owners drop it.
class Subscription {
 public:
  virtual ~Subscription() = default;

  void Dispose() {
    if (_disposed) return;
    _disposed = true;
    OnDispose();
  }
  bool Disposed() const { return _disposed; }

 protected:
  virtual void OnDispose() = 0;

 private:
  bool _disposed = false;
};

}  // namespace bw::rx::detail
