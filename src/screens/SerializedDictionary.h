#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace bw {

/// A dictionary a scene file can hold: the file gives two parallel lists, `keyData` and
/// `valueData`. After the file is read, `OnAfterDeserialize` builds the dictionary from them (a
/// repeated key keeps its last value; surplus entries of the longer list are dropped); before
/// it is written back, `OnBeforeSerialize` lays the dictionary out into the lists again.
template <typename K, typename V>
class SerializedDictionary : public std::map<K, V> {
 public:
  std::vector<K> keyData;
  std::vector<V> valueData;

  void OnAfterDeserialize() {
    this->clear();
    const std::size_t n = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < n; ++i) (*this)[keyData[i]] = valueData[i];
  }

  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [key, value] : *this) {
      keyData.push_back(key);
      valueData.push_back(value);
    }
  }
};

}  // namespace bw
