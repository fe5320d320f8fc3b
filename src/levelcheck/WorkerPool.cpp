/*
 * Runs numbered tasks in child processes and collects their texts by task index. `RunGroups` forks
 * one process per group; that process runs `prepare` and then has `RunCopied` fork it again for
 * each task, so a task that crashes takes down only its own copy. Answers travel up two pipes: raw
 * text from the copy to its group process, then length-prefixed frames from there to the caller.
 * The caller polls the pipes of the running groups, cuts the frames out with `TakeFrames`, and
 * starts the next group when one ends.
 */
#include "levelcheck/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

namespace bw {
namespace {

// Loops because one `write` may take only part of the text, as a pipe does when it is nearly full.
// A signal before any byte went out (EINTR) is retried; any other error gives false, with part of
// the text possibly sent.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Empty means a normal exit with code 0; callers use that as "no failure".
std::string Ending(int status) {
  if (WIFSIGNALED(status)) return std::string("the worker died of signal ") + strsignal(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "the worker exited with code " + std::to_string(WEXITSTATUS(status));
  return {};
}

// Reads until the end of the pipe.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Runs `task` in a copy of this process and waits for its answer.
WorkerPool::Answer RunCopied(std::size_t index, const std::function<std::string(std::size_t)>& task) {
  WorkerPool::Answer answer;
  int fds[2];
  if (pipe(fds) != 0) {
    answer.failure = std::string("no pipe for a worker: ") + std::strerror(errno);
    return answer;
  }
  // Flushed before the fork, or text still in the stdio buffers would exist in both processes and
  // could be printed twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    bool written = WriteAll(fds[1], task(index));
    close(fds[1]);
    // `_exit` skips the exit handlers and static destructors copied from the parent.
    _exit(written ? 0 : 1);
  }
  // The parent must drop its write end, or `ReadAll` would never see the end of the pipe.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    answer.failure = std::string("no worker process: ") + std::strerror(errno);
    return answer;
  }
  // Read before waiting: a child with an answer larger than the pipe holds blocks in `write` until
  // someone reads, so waiting first could hang both.
  answer.text = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  answer.failure = Ending(status);
  return answer;
}

// One answer as a group process sends it on: index, failure and text, each length first.
std::string Frame(std::size_t index, const WorkerPool::Answer& answer) {
  // Numbers go as 8 raw bytes in the machine's own order, since both ends run on the same machine.
  // With no failure and the text "ok" a frame is 8 + 8 + 0 + 8 + 2 = 26 bytes.
  auto number = [](std::uint64_t n) { return std::string(reinterpret_cast<const char*>(&n), sizeof n); };
  return number(index) + number(answer.failure.size()) + answer.failure + number(answer.text.size()) +
         answer.text;
}

// Takes the complete frames off the front of `buffer`.
void TakeFrames(std::string& buffer, std::vector<WorkerPool::Answer>& answers, std::vector<bool>& seen) {
  auto number = [&](std::size_t at, std::uint64_t& n) {
    if (buffer.size() < at + sizeof n) return false;
    std::memcpy(&n, buffer.data() + at, sizeof n);
    return true;
  };
  for (;;) {
    std::uint64_t index = 0, failureSize = 0, textSize = 0;
    // The text's length sits behind the failure, so its place depends on `failureSize`: 16 with an
    // empty failure, 21 with one of 5 bytes. A frame cut short stays in the buffer until a later
    // read completes it.
    if (!number(0, index) || !number(8, failureSize) || !number(16 + failureSize, textSize)) return;
    std::size_t size = 24 + failureSize + textSize;
    if (buffer.size() < size) return;
    if (index < answers.size()) {
      answers[index].failure = buffer.substr(16, failureSize);
      answers[index].text = buffer.substr(24 + failureSize, textSize);
      seen[index] = true;
    }
    buffer.erase(0, size);
  }
}

}  // namespace

std::vector<WorkerPool::Answer> WorkerPool::RunGroups(std::size_t count,
                                                      const std::vector<std::vector<std::size_t>>& groups,
                                                      const std::function<void(std::size_t)>& prepare,
                                                      const std::function<std::string(std::size_t)>& task,
                                                      const std::function<void(std::size_t)>& finish) const {
  std::vector<Answer> answers(count);
  std::vector<bool> seen(count, false);
  struct Group {
    pid_t pid;
    std::size_t group;
    std::string buffer;
  };
  std::map<int, Group> running;  // by the read end of its pipe
  std::size_t next = 0;
  std::fflush(nullptr);
  while (next < groups.size() || !running.empty()) {
    while (next < groups.size() && running.size() < static_cast<std::size_t>(_workers)) {
      int fds[2];
      // With other groups still running, a failed pipe or fork is tried again after the next poll;
      // with none running, the check below ends the loop.
      if (pipe(fds) != 0) break;
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // The fork copied the read ends of the other groups' pipes, which belong to the caller
        // alone.
        for (const auto& [fd, group] : running) close(fd);
        prepare(next);
        bool written = true;
        for (std::size_t index : groups[next])
          written = written && WriteAll(fds[1], Frame(index, RunCopied(index, task)));
        finish(next);
        close(fds[1]);
        // `_exit` does not flush stdio, so whatever `prepare` and `finish` printed is pushed out
        // here.
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
      }
      // Closed before the next fork: a later group inheriting this write end would hold the pipe
      // open and delay its end.
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        break;
      }
      running.emplace(fds[0], Group{pid, next++, {}});
    }
    if (running.empty()) break;
    std::vector<pollfd> watch;
    for (const auto& [fd, group] : running) watch.push_back({fd, POLLIN, 0});
    if (poll(watch.data(), watch.size(), -1) < 0 && errno != EINTR) break;
    for (const pollfd& p : watch) {
      // POLLHUP counts too, because a pipe closed with nothing left to read may report only that.
      // After an interrupted poll `revents` is still 0, so each pipe is skipped.
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Group& group = running.at(p.fd);
      // One read per ready pipe and round, so a group with much to send does not hold up the
      // others.
      char buffer[65536];
      ssize_t n = read(p.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        group.buffer.append(buffer, static_cast<std::size_t>(n));
        TakeFrames(group.buffer, answers, seen);
        continue;
      }
      close(p.fd);
      int status = 0;
      while (waitpid(group.pid, &status, 0) < 0 && errno == EINTR) {
      }
      // A task the group never answered for: its process died before.
      std::string ending = Ending(status);
      // Answers that arrived before the group died are kept; only the unseen ones take its ending.
      for (std::size_t index : groups[group.group])
        if (!seen[index]) answers[index].failure = ending.empty() ? "the worker gave no answer" : ending;
      running.erase(p.fd);
    }
  }
  for (std::size_t i = 0; i < count; ++i)
    if (!seen[i] && answers[i].failure.empty()) answers[i].failure = "no worker could be started";
  return answers;
}

}  // namespace bw
