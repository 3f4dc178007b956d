// The window module's entry, looked up by name when the program opens the window.
#include "app/window_module.h"
#include "app/window/run_wizard.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int vqRunWizard(int argc, char** argv) {
  return vq::window::RunWizard(argc, argv);
}

static_assert(std::is_same_v<decltype(&vqRunWizard), vq::app::WindowEntry>);
