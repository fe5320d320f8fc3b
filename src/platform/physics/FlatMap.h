#pragma once

// An ordered map in one sorted vector: the contact bookkeeping changes every step, and a node
// per contact would allocate in steady frames. Private to the physics layer.

#include <algorithm>
#include <utility>
#include <vector>

namespace bw::detail {

template <typename K, typename V>
class FlatMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return _items.begin(); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }
  std::size_t size() const { return _items.size(); }
  void reserve(std::size_t n) { _items.reserve(n); }

  iterator find(const K& key) {
    auto it = LowerBound(key);
    return it != _items.end() && it->first == key ? it : _items.end();
  }
  /// Inserts a default value when the key is missing. Invalidates iterators on insertion.
  std::pair<iterator, bool> try_emplace(const K& key) {
    auto it = LowerBound(key);
    if (it != _items.end() && it->first == key) return {it, false};
    return {_items.insert(it, value_type{key, V{}}), true};
  }
  void emplace(const K& key, V value) { try_emplace(key).first->second = std::move(value); }
  iterator erase(iterator it) { return _items.erase(it); }
  void erase(const K& key) {
    auto it = find(key);
    if (it != _items.end()) _items.erase(it);
  }
  template <typename Pred>
  void EraseIf(Pred pred) {
    std::erase_if(_items, pred);
  }

 private:
  iterator LowerBound(const K& key) {
    return std::lower_bound(_items.begin(), _items.end(), key,
                            [](const value_type& item, const K& k) { return item.first < k; });
  }
  std::vector<value_type> _items;
};

}  // namespace bw::detail
