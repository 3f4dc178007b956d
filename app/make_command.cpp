/*
 * Runs the make subcommand: it defines the options on a CLI11 app, parses them, then hands them to
 * MakeMovie with both standard streams and whether standard error is a terminal.
 */
#include "app/make_command.h"

#include "app/build_movie.h"  // ErrorBoxText
#include "app/make_definitions.h"
#include "app/make_options.h"
#include "app/make_run.h"
#include "app/write_step.h"

#include <CLI/CLI.hpp>

#include <unistd.h>  // isatty

#include <iostream>

namespace vq::app {

int RunMakeCommand(int argc, char** argv) {
  CLI::App app("velloran-quernel make", "velloran-quernel make");
  MakeOptions options;
  DefineMakeOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    // app.exit prints the help or the parse message; help gives 0, and every other parse failure
    // gives usage status 2.
    return status == 0 ? 0 : 2;
  }
  try {
    MakeMovie(options, {std::cout, std::cerr, isatty(STDERR_FILENO) != 0});
    return 0;
  } catch (const std::exception& error) {
    std::cerr << ErrorBoxText(FailureTextWithFile(error)) << "\n";
    return 1;
  }
}

}  // namespace vq::app
