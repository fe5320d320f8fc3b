#pragma once

#include <string>
#include <typeindex>

namespace bw {

/// The C++ name of a type as a person writes it ("Launcher", "std::vector<int>"), without the
/// `bw::` prefix, for messages.
std::string ReadableTypeName(std::type_index type);

}  // namespace bw
