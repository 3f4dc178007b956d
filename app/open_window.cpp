#include "app/open_window.h"

#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>

namespace vq::app {

int OpenWindow(int argc, char** argv) {
  // Found through the program's own run path; never unloaded, as the toolkit's threads and
  // exit handlers may outlive the window.
  void* module = dlopen(kWindowModule, RTLD_NOW | RTLD_LOCAL);
  const auto entry =
      module ? reinterpret_cast<WindowEntry>(dlsym(module, kWindowEntry)) : WindowEntry{};
  if (!entry) {
    std::fprintf(stderr,
                 "velloran-quernel: the window cannot be opened (%s); build a movie without it "
                 "with \"velloran-quernel make --text TEXT -o FILE\"\n",
                 dlerror());
    return 1;
  }
  return entry(argc, argv);
}

}  // namespace vq::app
