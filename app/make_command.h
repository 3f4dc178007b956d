#pragma once

namespace vq::app {

// `velloran-quernel make`: one build from the command line, without a window.

/// Runs the make command; argv[0] is "make", the options follow. Returns the exit status:
/// 0 written, 1 the build failed (message on standard error), 2 usage error.
int RunMakeCommand(int argc, char** argv);

}  // namespace vq::app
