#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Recycled.h"
#include "platform/rx/detail/Sink.h"

namespace bw::rx::detail {

/// The subscriber list behind a subject, shared with the links handed out so that a link can
/// outlive its subject and a subject can be dropped in the middle of its own delivery.
template <class T>
class SubjectState final : public Source<T>, public std::enable_shared_from_this<SubjectState<T>> {
 public:
  std::shared_ptr<Subscription> Subscribe(std::shared_ptr<Sink<T>> sink) override {
    const std::uint64_t id = _nextId++;
    _entries.push_back({std::move(sink), id, true});
    return MakeRecycled<Link>(this->weak_from_this(), id);
  }

  void OnNext(const T& value) {
    auto keepAlive = this->shared_from_this();
    // Subscribers added by a handler wait for the next value; entries stay in place until the
    // outermost delivery ends, so indices and the sinks they point at remain valid.
    const std::size_t count = _entries.size();
    DeliveryScope scope(*this);
    for (std::size_t i = 0; i < count; ++i) {
      if (!_entries[i].active) continue;
      Sink<T>* sink = _entries[i].sink.get();
      sink->OnNext(value);
    }
  }

  bool HasObservers() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.active; });
  }

 private:
  struct Entry {
    std::shared_ptr<Sink<T>> sink;
    std::uint64_t id;
    bool active;
  };

  class Link final : public Subscription {
   public:
    Link(std::weak_ptr<SubjectState> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}

   protected:
    void OnDispose() override {
      if (auto state = _state.lock()) state->Remove(_id);
    }

   private:
    std::weak_ptr<SubjectState> _state;
    std::uint64_t _id;
  };

  struct DeliveryScope {
    explicit DeliveryScope(SubjectState& s) : state(s) { ++state._delivering; }
    ~DeliveryScope() {
      if (--state._delivering == 0 && state._removedDuringDelivery) state.Compact();
    }
    SubjectState& state;
  };

  void Remove(std::uint64_t id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end()) return;
    if (_delivering > 0) {
      it->active = false;
      _removedDuringDelivery = true;
    } else {
      _entries.erase(it);
    }
  }

  void Compact() {
    _removedDuringDelivery = false;
    std::erase_if(_entries, [](const Entry& e) { return !e.active; });
  }

  std::vector<Entry> _entries;
  std::uint64_t _nextId = 0;
  int _delivering = 0;
  bool _removedDuringDelivery = false;
};

}  // namespace bw::rx::detail
