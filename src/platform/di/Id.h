#pragma once

#include <string_view>

#include "platform/di/FixedString.h"

namespace bw::di {

/// Marks an `Inject` parameter that must come from the binding of `T` under the identifier
/// `Name`, and from no other: `di::Id<"OverlapPanel", RectTransform> panel`. Never null once
/// injection succeeded. Converts to `T*`; store that.
template <FixedString Name, typename T>
class Id {
 public:
  using Target = T;
  static constexpr std::string_view IdName = Name.View();

  explicit Id(T* value) : _value(value) {}

  T* Get() const { return _value; }
  // NOLINTNEXTLINE(google-explicit-constructor): `_panel = panel;` is the point.
  operator T*() const { return _value; }
  T* operator->() const { return _value; }
  T& operator*() const { return *_value; }

 private:
  T* _value;
};

}  // namespace bw::di
