#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bw {

/// Runs numbered tasks, each giving a text, either one after the other in this process or in
/// up to `workers` child processes at a time, one fresh process per task. A game keeps
/// process-wide state (its persistent singletons, the log sink, caches), so two games never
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

  std::vector<Answer> Run(std::size_t count, const std::function<std::string(std::size_t)>& task) const;

 private:
  int _workers;
};

}  // namespace bw
