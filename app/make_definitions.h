#pragma once
// make's options: every option of `velloran-quernel make`, read into MakeOptions. The one
// reading of a movie's options, for make's command line and for each row of a batch.

#include "app/make_options.h"

namespace CLI {
class App;
}

namespace vq::app {

/// Adds every option of make to app, each read into options; the app's final check refuses a
/// run that cannot be made as asked (no output, two outputs in one file, ...).
void DefineMakeOptions(CLI::App& app, MakeOptions& options);

}  // namespace vq::app
