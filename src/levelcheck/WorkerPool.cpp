#include "levelcheck/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace bw {
namespace {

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

std::string Ending(int status) {
  if (WIFSIGNALED(status)) return std::string("the worker died of signal ") + strsignal(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "the worker exited with code " + std::to_string(WEXITSTATUS(status));
  return {};
}

}  // namespace

std::vector<WorkerPool::Answer> WorkerPool::Run(std::size_t count,
                                                const std::function<std::string(std::size_t)>& task) const {
  std::vector<Answer> answers(count);
  if (_workers == 1) {
    for (std::size_t i = 0; i < count; ++i) answers[i].text = task(i);
    return answers;
  }
  struct Child {
    pid_t pid;
    std::size_t task;
  };
  std::map<int, Child> running;  // by the read end of its pipe
  std::size_t next = 0;
  std::fflush(nullptr);
  while (next < count || !running.empty()) {
    while (next < count && running.size() < static_cast<std::size_t>(_workers)) {
      int fds[2];
      if (pipe(fds) != 0) {
        answers[next++].failure = std::string("no pipe for a worker: ") + std::strerror(errno);
        continue;
      }
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        for (const auto& [fd, child] : running) close(fd);
        std::string text = task(next);
        bool written = WriteAll(fds[1], text);
        close(fds[1]);
        std::fflush(nullptr);
        // Leave without the parent's exit handlers and destructors: they are the parent's.
        _exit(written ? 0 : 1);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        answers[next++].failure = std::string("no worker process: ") + std::strerror(errno);
        continue;
      }
      running.emplace(fds[0], Child{pid, next++});
    }
    std::vector<pollfd> watch;
    for (const auto& [fd, child] : running) watch.push_back({fd, POLLIN, 0});
    if (poll(watch.data(), watch.size(), -1) < 0 && errno != EINTR) break;
    for (const pollfd& p : watch) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child child = running.at(p.fd);
      char buffer[16384];
      ssize_t n = read(p.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        answers[child.task].text.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // The pipe closed: the worker is done, one way or another.
      close(p.fd);
      running.erase(p.fd);
      int status = 0;
      while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
      }
      answers[child.task].failure = Ending(status);
    }
  }
  return answers;
}

}  // namespace bw
