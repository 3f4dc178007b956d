// dynamic_tls_leak_check LIBRARY hold|drop: loads the library, lets a few threads and the main
// thread each keep a heap block in their own copy of its thread-local pointer, and exits while
// the threads still run, so that the leak checker scans every copy. With "hold" nothing leaks
// and the run must end cleanly; with "drop" the pointers are cleared and every block must be
// reported.

#include <dlfcn.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dynamic_tls_leak_check LIBRARY hold|drop\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  using Call = void (*)();
  const auto hold = reinterpret_cast<Call>(dlsym(library, "HoldBlock"));
  const auto drop = reinterpret_cast<Call>(dlsym(library, "DropBlock"));
  const bool dropped = std::string_view(argv[2]) == "drop";
  const auto keepOrDrop = [&] {
    hold();
    if (dropped) drop();
  };

  constexpr int kThreads = 4;
  std::mutex mutex;
  std::condition_variable changed;
  int ready = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      keepOrDrop();
      std::unique_lock<std::mutex> lock(mutex);
      ++ready;
      changed.notify_all();
      changed.wait(lock, [] { return false; });  // alive until the process ends
    });
  }
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock, [&] { return ready == kThreads; });
  keepOrDrop();
  // Straight to the exit handlers, where the leak check runs, with the threads still blocked.
  std::exit(0);
}
