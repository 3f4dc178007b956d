#pragma once
// make's exports: the movie written in other formats, beside the SWF or instead of it.

#include "app/make_console.h"
#include "export/export_format.h"
#include "model/movie.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vq::app {

struct MakeExports {
  std::vector<std::string> files;  // each in the format its extension names
  exports::ExportOptions options;
};

/// Adds --export, --transparent, --lossy and --max-bytes to make's options (--scale is shared with
/// --frames, --hold comes with the timing); an unknown extension is a usage error.
void DefineExportOptions(CLI::App& app, MakeExports& exports);

/// Writes every export of movie, looping as loop says, naming each on console.out. Shows each
/// file's progress on console.err when that is a terminal. A failure throws FileWriteError, with
/// the file's name and the reason.
void WriteExports(const MakeExports& exports, const model::Movie& movie, bool loop,
                  const MakeConsole& console);

}  // namespace vq::app
