#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bw {

/// Runs numbered tasks, each giving a text, in child processes, up to `workers` at a time. A game
/// keeps process-wide state (its persistent singletons, the log sink, caches), so two games never
/// share a process at once: separate processes are what makes a parallel check safe.
///
/// The answers come back in task order whatever order the tasks end in, so output built from
/// them is the same for every number of workers. A task whose process dies (a crash) answers
/// with `failure` set instead. Call from a process with one thread.
class WorkerPool {
 public:
  struct Answer {
    std::string text;
    /// Empty when the task answered; else how its process ended.
    std::string failure;
  };

  explicit WorkerPool(int workers) : _workers(workers < 1 ? 1 : workers) {}

  int Workers() const { return _workers; }

  /// Runs tasks `0 … count-1` in groups, up to `workers` groups at once: each group's `prepare`
  /// runs once in a process of its own, then each of the group's tasks in a fresh copy of that
  /// process, one after the other, so every task starts from the state `prepare` left and none
  /// sees another's; `finish` then runs in the group's process. With one worker as well: the
  /// tasks always run in processes.
  std::vector<Answer> RunGroups(std::size_t count, const std::vector<std::vector<std::size_t>>& groups,
                                const std::function<void(std::size_t)>& prepare,
                                const std::function<std::string(std::size_t)>& task,
                                const std::function<void(std::size_t)>& finish) const;

 private:
  int _workers;
};

}  // namespace bw
