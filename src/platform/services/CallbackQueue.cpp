#include "platform/services/CallbackQueue.h"

#include <algorithm>
#include <utility>

namespace bw {

CallbackQueue::Ticket CallbackQueue::Post(std::function<void()> answer, double delaySeconds,
                                          LifeWatch watch) {
  const Ticket ticket = _next++;
  _entries.push_back({ticket, _now + std::max(0.0, delaySeconds), std::move(answer), std::move(watch)});
  return ticket;
}

bool CallbackQueue::Cancel(Ticket ticket) {
  auto it =
      std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.ticket == ticket; });
  if (it != _entries.end()) {
    _entries.erase(it);
    return true;
  }
  // An answer due in the batch now running can still be called off by an earlier one.
  for (auto& e : _running) {
    if (e.ticket == ticket && e.answer) {
      e.answer = nullptr;
      return true;
    }
  }
  return false;
}

double CallbackQueue::Remaining(Ticket ticket) const {
  for (const auto& e : _entries)
    if (e.ticket == ticket) return std::max(0.0, e.due - _now);
  return -1;
}

void CallbackQueue::Advance(double seconds) {
  _now += std::max(0.0, seconds);
  if (_advancing) return;
  // A small tolerance so that a countdown of n frames ends on frame n despite float steps.
  const double due = _now + 1e-9;
  // Checked first so that a frame with nothing due (most of them) costs no allocation.
  if (std::none_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.due <= due; })) return;
  auto split =
      std::stable_partition(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.due > due; });
  if (split == _entries.end()) return;
  _running.assign(std::make_move_iterator(split), std::make_move_iterator(_entries.end()));
  _entries.erase(split, _entries.end());
  std::stable_sort(_running.begin(), _running.end(), [](const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.ticket < b.ticket);
  });
  _advancing = true;
  for (std::size_t i = 0; i < _running.size(); ++i) {
    // Moved out first: the answer may post or cancel, which touches the queues.
    auto answer = std::exchange(_running[i].answer, nullptr);
    if (answer && _running[i].watch.Alive()) answer();
  }
  _running.clear();
  _advancing = false;
}

}  // namespace bw
