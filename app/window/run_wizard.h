#pragma once

namespace vq::window {

// Start-up of the wizard: the application, its title and the one window.

/// Runs the wizard window until it closes; returns the application's exit code.
int RunWizard(int argc, char** argv);

}  // namespace vq::window
