#include "io/interrupt_cleanup.h"

#include <limits.h>  // PATH_MAX
#include <pthread.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace vq {
namespace {

constexpr std::array<int, 3> kInterrupts = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads: plain data, written before `pendingSet` says it is whole.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pendingSet = 0;
std::array<struct sigaction, kInterrupts.size()> previous{};
std::array<bool, kInterrupts.size()> installed{};
std::mutex oneAtATime;

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

void RemoveAndEnd(int signal) {
  const int savedErrno = errno;
  if (pendingSet) unlink(pendingPath);
  pendingSet = 0;
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    // What the process would have done: the default action ends it once this returns.
    if (kInterrupts[i] == signal) sigaction(signal, &previous[i], nullptr);
  }
  raise(signal);
  errno = savedErrno;
}

}  // namespace

InterruptsHeld::InterruptsHeld() {
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

InterruptsHeld::~InterruptsHeld() {
  const sigset_t set = InterruptSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

RemovedOnInterrupt::RemovedOnInterrupt() : lock_(oneAtATime) {
  InterruptsHeld held;
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    struct sigaction current {};
    sigaction(kInterrupts[i], nullptr, &current);
    installed[i] = current.sa_handler == SIG_DFL && !(current.sa_flags & SA_SIGINFO);
    if (!installed[i]) continue;
    previous[i] = current;
    struct sigaction removal {};
    removal.sa_handler = RemoveAndEnd;
    sigemptyset(&removal.sa_mask);
    sigaction(kInterrupts[i], &removal, nullptr);
  }
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
  InterruptsHeld held;
  pendingSet = 0;
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    if (installed[i]) sigaction(kInterrupts[i], &previous[i], nullptr);
    installed[i] = false;
  }
}

void RemovedOnInterrupt::Remember(const std::string& path) {
  const size_t length = std::min(path.size(), sizeof pendingPath - 1);
  std::memcpy(pendingPath, path.data(), length);
  pendingPath[length] = '\0';
  std::atomic_signal_fence(std::memory_order_seq_cst);
  pendingSet = 1;
}

void RemovedOnInterrupt::Forget() { pendingSet = 0; }

}  // namespace vq
