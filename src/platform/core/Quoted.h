#pragma once

#include <string>
#include <string_view>

namespace bw {

/// `text` in double quotes, as error lines show a file's names and values.
inline std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

}  // namespace bw
