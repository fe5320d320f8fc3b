/*
 * Logs each request and queues its answer until a test releases it, in the order the requests came
 * and whatever their kind. The log is kept for counting; only the queue shrinks.
 */
#include "platform/services/RecordingGameServices.h"

#include <algorithm>

namespace bw {

void RecordingGameServices::Wait(ECall kind, ServiceAnswer answer, LifeWatch watch) {
  _pending.push_back({kind, std::move(answer), std::move(watch)});
}

void RecordingGameServices::Authenticate(ServiceAnswer answer, LifeWatch watch) {
  _calls.push_back({ECall::Authenticate, {}, 0, 0});
  Wait(ECall::Authenticate, std::move(answer), std::move(watch));
}

void RecordingGameServices::ReportAchievementProgress(const std::string& id, double percent,
                                                      ServiceAnswer answer, LifeWatch watch) {
  _calls.push_back({ECall::Achievement, id, percent, 0});
  Wait(ECall::Achievement, std::move(answer), std::move(watch));
}

void RecordingGameServices::ReportScore(const std::string& board, std::int64_t value, ServiceAnswer answer,
                                        LifeWatch watch) {
  _calls.push_back({ECall::Score, board, 0, value});
  Wait(ECall::Score, std::move(answer), std::move(watch));
}

int RecordingGameServices::CountOf(ECall kind) const {
  return static_cast<int>(
      std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.kind == kind; }));
}

bool RecordingGameServices::AnswerNext(bool success) {
  if (_pending.empty()) return false;
  // Taken off the queue before the answer runs, because the answer may make a new request that
  // changes the queue.
  Pending p = std::move(_pending.front());
  _pending.erase(_pending.begin());
  if (p.kind == ECall::Authenticate && success) _authenticated = true;
  if (p.answer && p.watch.Alive()) p.answer(success);
  // True means a request was used up, even if its answer was empty or its owner gone.
  return true;
}

// Requests made from inside an answer are answered too, and counted, since the loop runs until the
// queue is empty.
int RecordingGameServices::AnswerAll(bool success) {
  int n = 0;
  while (AnswerNext(success)) ++n;
  return n;
}

}  // namespace bw
