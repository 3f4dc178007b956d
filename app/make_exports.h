#pragma once
// make's exports: the movie written in other formats, beside the SWF or instead of it.

#include "app/build_settings.h"
#include "engine/random.h"
#include "engine/text_font.h"
#include "export/export_format.h"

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

/// Adds --export, --transparent and --lossy to make's options (--scale is shared with
/// --frames, --hold comes with the timing); an unknown extension is a usage error.
void DefineExportOptions(CLI::App& app, MakeExports& exports);

/// Writes every export of the movie that a build of text (UTF-8) with these settings
/// would make, drawing from a copy of random, so that the SWF built next is the same movie.
/// Shows each file's progress on standard error when that is a terminal. A failure throws
/// FileWriteError, with the file's name and the reason.
void WriteExports(const MakeExports& exports, const std::string& text,
                  const BuildSettings& settings, const engine::TextFont& font,
                  const engine::Random& random);

}  // namespace vq::app
