#pragma once

#include <string>
#include <typeindex>

namespace bw::di {

/// The readable name of a type for error messages, without namespaces: "RectTransform",
/// "Ball::Factory". Costly (it demangles); call it on the error path only.
std::string TypeName(std::type_index type);

}  // namespace bw::di
