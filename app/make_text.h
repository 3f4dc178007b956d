#pragma once
// make's text and how its lines stand: --text, --text-file, --align, --line-spacing, --wrap
// and --fit.

#include "app/make_options.h"

#include <ostream>

namespace CLI {
class App;
}

namespace vq::app {

/// Adds --text and --text-file (one or the other), --align, --line-spacing, --wrap and --fit.
void AddTextOptions(CLI::App& app, MakeOptions& options);

/// Under --fit, brings the font size down to the largest that fits the movie; then tells on
/// `report` what --fit and --wrap did.
void FitText(MakeOptions& options, std::ostream& report);

}  // namespace vq::app
