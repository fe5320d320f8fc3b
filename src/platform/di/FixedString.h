#pragma once

#include <cstddef>
#include <string_view>

namespace bw::di {

/// A string literal usable as a template argument, so that an injection parameter can carry
/// its identifier in its type: `di::Id<"OverlapPanel", RectTransform>`.
template <std::size_t N>
struct FixedString {
  // NOLINTNEXTLINE(google-explicit-constructor): built from literals in template arguments.
  constexpr FixedString(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) value[i] = text[i];
  }
  constexpr std::string_view View() const { return {value, N - 1}; }

  char value[N] = {};
};

}  // namespace bw::di
