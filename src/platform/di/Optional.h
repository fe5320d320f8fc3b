#pragma once

namespace bw::di {

/// Marks an `Inject` parameter that may be missing: it holds the bound `T`, or null when
/// nothing is bound for `T` in the context or its parents. Converts to `T*`; store that.
template <typename T>
class Optional {
 public:
  using Target = T;

  explicit Optional(T* value = nullptr) : _value(value) {}

  T* Get() const { return _value; }
  // NOLINTNEXTLINE(google-explicit-constructor): `_manager = manager;` is the point.
  operator T*() const { return _value; }
  T* operator->() const { return _value; }
  explicit operator bool() const { return _value != nullptr; }

 private:
  T* _value;
};

}  // namespace bw::di
