#pragma once
// make's timing: --duration, --ease, --delay and --hold.

#include "app/movie_timing.h"

namespace CLI {
class App;
}

namespace vq::app {

/// Adds --duration SECONDS, --ease linear|in|out|in-out, --delay SECONDS and --hold SECONDS;
/// a time that is not a number from 0 to an hour, or an unknown ease, is a usage error.
void DefineTimingOptions(CLI::App& app, MovieTiming& timing);

}  // namespace vq::app
