#pragma once

namespace vq::app {

// Loads the window's module and runs the wizard window.

/// The window's exit code; 1, with the reason on stderr, when its module cannot be loaded.
int OpenWindow(int argc, char** argv);

}  // namespace vq::app
