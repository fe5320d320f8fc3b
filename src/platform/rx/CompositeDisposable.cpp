#include "platform/rx/CompositeDisposable.h"

#include <utility>

namespace bw::rx {

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
  if (this != &other) {
    Clear();
    _members = std::move(other._members);
    _disposed = std::exchange(other._disposed, false);
  }
  return *this;
}

void CompositeDisposable::Add(Disposable member) {
  if (_disposed) {
    member.Dispose();
    return;
  }
  _members.push_back(std::move(member));
}

void CompositeDisposable::Dispose() {
  _disposed = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // A member's handler may add to or clear this group while it is being emptied.
  std::vector<Disposable> members = std::move(_members);
  _members.clear();
  for (Disposable& member : members) member.Dispose();
}

}  // namespace bw::rx
