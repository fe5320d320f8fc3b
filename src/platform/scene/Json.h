#pragma once

#include <nlohmann/json.hpp>

namespace bw {

/// The JSON document type of scene, prefab and asset files. It keeps keys in file order: the
/// components of an object are created, and later called, in the order the file lists them.
using Json = nlohmann::ordered_json;

}  // namespace bw
