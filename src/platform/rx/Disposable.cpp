/*
 * Implements the owning handle over a shared subscription link: disposing empties the handle
 * before it ends the link, and Create wraps a plain callback in a link of its own.
 */
#include "platform/rx/Disposable.h"

#include "platform/core/Recycled.h"
#include "platform/rx/CompositeDisposable.h"

namespace bw::rx {

namespace {

class ActionSubscription final : public detail::Subscription {
 public:
  explicit ActionSubscription(std::function<void()> action) : _action(std::move(action)) {}

 protected:
  void OnDispose() override {
    // Held in a local, the callback and its captures are released when this call returns, even if
    // another owner still keeps the link.
    auto action = std::move(_action);
    if (action) action();
  }

 private:
  std::function<void()> _action;
};

}  // namespace

Disposable& Disposable::operator=(Disposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    _link = std::move(other._link);
  }
  return *this;
}

Disposable Disposable::Create(std::function<void()> onDispose) {
  return Disposable(MakeRecycled<ActionSubscription>(std::move(onDispose)));
}

void Disposable::Dispose() {
  // Taken out first: a handler that disposes its own subscription re-enters here.
  if (auto link = std::move(_link)) link->Dispose();
}

void Disposable::AddTo(CompositeDisposable& group) && { group.Add(std::move(*this)); }

}  // namespace bw::rx
