/*
 * Registers make's export options into a MakeExports and then writes each requested export of a
 * built movie. DefineExportOptions fills the file list and the shared export options. WriteExports
 * copies those options and sets loop from the caller. For each file it looks up the format by
 * extension, writes it through WriteStep with a progress callback when on a terminal, and then
 * names on console.out every file that export produced. The extension check on --export is what
 * lets WriteExports use the format lookup without testing it.
 */
#include "app/make_exports.h"

#include "app/byte_count.h"
#include "app/write_export.h"
#include "app/write_step.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace vq::app {
namespace {

// "\rclip.gif: 57%" on a terminal, so the line counts up in place. A percentage, since GIF
// goes through the frames twice.
exports::ExportProgress TerminalProgress(const std::string& path, const MakeConsole& console) {
  // Off a terminal no callback is given, so nothing is printed while the file is written.
  if (!console.terminal) return nullptr;
  // path is copied into the callback, but console.err is held by reference, so the console must
  // outlive the export call.
  return [path, &err = console.err](std::size_t done, std::size_t total) {
    // done is multiplied before dividing so small fractions still count: done 57 of total 100
    // prints 57, done 1 of 3 prints 33.
    err << "\r" << path << ": " << done * 100 / total << "%" << std::flush;
    // The final call ends the line so later output starts on a fresh one.
    if (done == total) err << "\n";
    return true;
  };
}

}  // namespace

void DefineExportOptions(CLI::App& app, MakeExports& exports) {
  // Kept so that --max-bytes can require --export.
  CLI::Option* files =
      app.add_option("--export", exports.files,
                     "also write the movie as FILE, in the format of its extension: " +
                         exports::KnownExtensions() + " (once per file)")
          ->type_name("FILE")
          ->allow_extra_args(false)
          ->check([](const std::string& path) {
            // An empty string accepts the path; CLI11 reports any other string as the refusal.
            return exports::ExportFormatFor(path)
                       ? std::string()
                       : "no format for \"" + path + "\": use " + exports::KnownExtensions();
          });
  app.add_flag("--transparent", exports.options.transparent,
               "leave the background out of the pictures of --frames and of the exports whose "
               "format keeps alpha (not MP4)");
  app.add_flag("--lossy", exports.options.lossy, "WebP exports take smaller, inexact frames");
  app.add_option_function<std::string>(
         "--max-bytes",
         [&exports](const std::string& value) {
           // The check below runs first and refuses any value ParseByteCount cannot read, so the
           // variant holds the count here.
           exports.options.maxBytes = std::get<std::uint64_t>(ParseByteCount(value));
         },
         "each export at the best quality whose file takes at most N bytes (K = 1000, "
         "KiB = 1024, M, MiB, G, GiB); not for .svg, .html or .mov")
      ->type_name("N")
      ->check([](const std::string& value) {
        const auto parsed = ParseByteCount(value);
        // ParseByteCount yields either the count or a message; the message becomes the refusal.
        const std::string* refused = std::get_if<std::string>(&parsed);
        return refused ? *refused : std::string();
      })
      ->needs(files);
}

void WriteExports(const MakeExports& exports, const model::Movie& movie, bool loop,
                  const MakeConsole& console) {
  // A copy, since loop comes from the movie's settings rather than from the export options.
  exports::ExportOptions options = exports.options;
  options.loop = loop;
  for (const std::string& path : exports.files) {
    // Dereferenced without a test because --export's check refused every path that has no format.
    const exports::ExportFormat& format = *exports::ExportFormatFor(path);
    // A format without alpha still gets written, with a warning rather than a refusal.
    if (options.transparent && !format.keepsAlpha) {
      console.err << "warning: " << path << " keeps its background: " << format.description
                  << " has no transparency\n";
    }
    WriteStep(path, [&] {
      const std::optional<std::string> chosen =
          WriteExport(format, movie, options, path, TerminalProgress(path, console));
      // Any message WriteExport returns goes to console.err.
      if (chosen) console.err << *chosen << "\n";
    });
    // The file named first, then what it needs beside it: "Wrote a.html, b.svg and c.svg".
    std::vector<std::string> files = {io::FullPath(path)};
    for (const std::string& file : exports::ExportedFiles(path)) {
      // ExportedFiles may list path itself; it is skipped because it is already first.
      if (file != path) files.push_back(io::FullPath(file));
    }
    console.out << "Wrote " << files.front();
    for (std::size_t i = 1; i < files.size(); ++i) {
      // Every separator is ", " except the one before the last file, which is " and "; a single
      // file prints only its name.
      console.out << (i + 1 == files.size() ? " and " : ", ") << files[i];
    }
    console.out << "\n";
  }
}

}  // namespace vq::app
