#pragma once

namespace vq::app {

// The wizard window lives in a module of its own, loaded only when the window opens: `make`
// then starts without the window toolkit's libraries.

/// The module's file name, found beside the program in the build and in the program's own
/// library folder once installed.
inline constexpr const char* kWindowModule = "libvelloran-quernel-window.so";

/// The module's one entry: runs the wizard window until it closes, returns the exit code.
inline constexpr const char* kWindowEntry = "vqRunWizard";
using WindowEntry = int (*)(int argc, char** argv);

}  // namespace vq::app
