/*
 * Unlinks registered paths when SIGINT, SIGTERM or SIGHUP arrives, then lets the signal end the
 * process. Each RemovedOnInterrupt takes one of kMostAtOnce places under placesGuard, waiting
 * while all are taken. The first object to take a place installs RemoveAndEnd for each signal
 * still at its default action, and the last one to give its place up restores those actions.
 * Remember copies a path into its place's plain buffer before setting the place's flag, and Forget
 * clears the flag. InterruptsHeld blocks the three signals on the calling thread while handlers
 * and flags change.
 */
#include "io/interrupt_cleanup.h"

#include <limits.h>  // PATH_MAX
#include <pthread.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>

namespace vq::io {
namespace {

constexpr std::array<int, 3> kInterrupts = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads: plain data, each path written before its flag says it is whole.
char pendingPaths[RemovedOnInterrupt::kMostAtOnce][PATH_MAX];
volatile std::sig_atomic_t pendingSet[RemovedOnInterrupt::kMostAtOnce] = {};
std::array<struct sigaction, kInterrupts.size()> previous{};
std::array<bool, kInterrupts.size()> installed{};

// The places taken by living RemovedOnInterrupt objects.
std::mutex placesGuard;
std::condition_variable placeFreed;
std::array<bool, RemovedOnInterrupt::kMostAtOnce> taken{};

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

// errno is saved and restored because the handler may run in the middle of any call that sets it.
void RemoveAndEnd(int signal) {
  const int savedErrno = errno;
  for (std::size_t place = 0; place < RemovedOnInterrupt::kMostAtOnce; ++place) {
    if (pendingSet[place]) unlink(pendingPaths[place]);
    pendingSet[place] = 0;
  }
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

RemovedOnInterrupt::RemovedOnInterrupt() {
  std::unique_lock lock(placesGuard);
  const auto isFree = [] { return std::find(taken.begin(), taken.end(), false) != taken.end(); };
  placeFreed.wait(lock, isFree);
  place_ = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
  const bool first = std::find(taken.begin(), taken.end(), true) == taken.end();
  taken[place_] = true;
  if (!first) return;
  InterruptsHeld held;
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    struct sigaction current {};
    sigaction(kInterrupts[i], nullptr, &current);
    // Only a default action is replaced: a handler set elsewhere or SIG_IGN is left in place, and
    // installed stays false, so the destructor does not touch it.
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
  {
    const std::lock_guard lock(placesGuard);
    InterruptsHeld held;
    // The flag is cleared before the place is freed, so the handler never unlinks the path of an
    // object that no longer exists.
    pendingSet[place_] = 0;
    taken[place_] = false;
    if (std::find(taken.begin(), taken.end(), true) == taken.end()) {
      for (size_t i = 0; i < kInterrupts.size(); ++i) {
        if (installed[i]) sigaction(kInterrupts[i], &previous[i], nullptr);
        installed[i] = false;
      }
    }
  }
  // Called after the lock is released; it wakes one constructor waiting for a free place.
  placeFreed.notify_one();
}

void RemovedOnInterrupt::Remember(const std::string& path) {
  // A path longer than PATH_MAX minus one bytes is cut short, so the buffer always ends in a
  // terminating zero.
  const size_t length = std::min(path.size(), sizeof pendingPaths[place_] - 1);
  std::memcpy(pendingPaths[place_], path.data(), length);
  pendingPaths[place_][length] = '\0';
  std::atomic_signal_fence(std::memory_order_seq_cst);
  pendingSet[place_] = 1;
}

void RemovedOnInterrupt::Forget() { pendingSet[place_] = 0; }

}  // namespace vq::io
