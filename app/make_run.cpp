#include "app/make_run.h"

#include "app/build_movie.h"
#include "app/capture_movie.h"
#include "app/effect_table.h"
#include "app/make_checks.h"
#include "app/make_exports.h"
#include "app/make_frames.h"
#include "app/make_text.h"
#include "app/write_step.h"
#include "engine/text_fit.h"
#include "export/png/frame_pictures.h"
#include "fonts/fallback.h"  // MissingCharacters
#include "fonts/font_resolver.h"
#include "fonts/line_breaks.h"
#include "io/path_parts.h"
#include "io/replace_file.h"
#include "movielib/flash_library.h"
#include "movielib/tracing_library.h"
#include "page/embed_page.h"
#include "page/xdg_opener.h"

#include <glib.h>  // g_unichar_to_utf8, g_unichar_type

#include <cstdio>

#include <filesystem>

#include <memory>
#include <sstream>

namespace vq::app {
namespace {

/// The page is written but not opened.
class NoOpener : public page::DesktopOpener {
 public:
  void Open(const std::string&) override {}
};

/// Whether a character shows as itself on a terminal, rather than acting on it or breaking the
/// line.
bool ShowsAsItself(char32_t character) {
  switch (g_unichar_type(character)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_FORMAT:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR:
      return false;
    default:
      return true;
  }
}

/// "U+0416 Ж": a character as the user can look it up; one that does not show, by its code.
std::string CharacterName(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  if (!ShowsAsItself(character)) return code;
  char utf8[6];
  return std::string(code) + " " +
         std::string(utf8, static_cast<size_t>(g_unichar_to_utf8(character, utf8)));
}

/// Tells which characters no installed font draws; they show as the font's missing-glyph box.
void ReportMissingCharacters(const std::string& text, const engine::TextFont& font,
                             std::ostream& err) {
  std::string shown;  // the line breaks draw nothing
  for (const std::string_view line : fonts::SplitLines(text)) shown += line;
  for (const fonts::MissingCharacter& missing :
       fonts::MissingCharacters(font.name, font.bold, font.italic, shown)) {
    err << "no installed font draws " << CharacterName(missing.character);
    if (missing.bitmapFamily) {
      err << " as an outline (\"" << *missing.bitmapFamily
          << "\" has it only as pictures, which a vector movie cannot use)";
    }
    err << "; the font's missing-glyph box stands in its place\n";
  }
}

/// Writes the frame pictures and the exports of a run from its movie; adds them to written.
void WritePictures(const MakeOptions& options, const model::Movie& movie,
                   const MakeConsole& console, std::vector<std::string>& written) {
  if (!options.frames.folder.empty()) {
    const std::size_t count = WriteFrames(options.frames, movie);
    for (std::size_t frame = 1; frame <= count; ++frame) {
      written.push_back(
          (std::filesystem::path(options.frames.folder) / exports::png::FramePictureName(frame))
              .string());
    }
    console.out << "Wrote " << count << " frames into " << io::FullPath(options.frames.folder)
                << "\n";
  }
  WriteExports(options.exports, movie, options.settings.loop, console);
  for (const std::string& path : options.exports.files) {
    for (const std::string& file : exports::ExportedFiles(path)) written.push_back(file);
  }
}

}  // namespace

std::vector<std::string> MakeMovie(MakeOptions& options, const MakeConsole& console) {
  options.settings.effectIndex = *FindEffect(options.effect);

  engine::Random random;
  if (options.seed) {
    random.randomState = *options.seed;
  } else {
    engine::SeedRandom(random);
  }
  std::ostream& err = console.err;
  ReportMissingCharacters(options.text, options.font, err);
  FitText(options, err);
  const std::string& text = options.text;
  const BuildSettings& movie = options.settings;
  const std::string misfit = engine::TextFitWarning(
      engine::MeasureTextFit(text, options.font, movie.width, movie.height, movie.lines));
  if (!misfit.empty()) err << "warning: " << misfit << "\n";
  // The window draws a missing family in the usual substitute too; here the user is told.
  if (const auto substitute =
          fonts::SubstituteFamily(options.font.name, options.font.bold, options.font.italic)) {
    err << "font \"" << options.font.name << "\" is not installed; \"" << *substitute
        << "\" is used instead\n";
  }
  CheckOutputFolders(options);
  // One build makes every output: the pictures come from the movie it captures on its way,
  // and are written before the movie itself.
  std::vector<std::string> written;
  const bool pictures = !options.frames.folder.empty() || !options.exports.files.empty();
  bool picturesWritten = !pictures;
  const CapturedMovieUse writePictures = [&](const model::Movie& captured) {
    WritePictures(options, captured, console, written);
    picturesWritten = true;
  };
  if (options.output.empty()) {
    writePictures(CaptureMovie(text, movie, options.font, random));
    return written;
  }

  movielib::FlashLibrary flash;
  std::unique_ptr<movielib::MovieLibrary> tracing;
  // The trace is written whole once the build is over, as every file the program writes.
  std::ostringstream trace;
  if (!options.tracePath.empty())
    tracing = std::make_unique<movielib::TracingLibrary>(flash, trace);
  const auto saveTrace = [&] {
    if (!tracing) return;
    WriteStep(options.tracePath, [&] { io::WriteOutput(options.tracePath, trace.str()); });
  };
  movielib::MovieLibrary& library = tracing ? *tracing : flash;
  page::XdgOpener xdgOpener;
  NoOpener noOpener;
  BuildServices services{library, random,
                         options.open ? static_cast<page::DesktopOpener&>(xdgOpener)
                                      : static_cast<page::DesktopOpener&>(noOpener)};
  if (pictures) services.useCaptured = writePictures;

  BuildState state;
  state.textFont = options.font;
  try {
    BuildMovie(options.output, text, options.settings, state, services);
  } catch (const std::exception&) {
    // The calls up to the failure are worth keeping; the failure itself is what is reported.
    // A run that failed before its pictures were all written leaves no trace, as the trace
    // follows them.
    try {
      if (picturesWritten) saveTrace();
    } catch (const std::exception&) {
    }
    throw;
  }
  saveTrace();
  written.push_back(state.movieFile);
  written.push_back(page::EmbedPagePath(state.movieFile));
  if (!options.tracePath.empty()) written.push_back(options.tracePath);
  console.out << "Wrote " << io::FullPath(state.movieFile) << " and "
              << io::FullPath(page::EmbedPagePath(state.movieFile));
  if (!options.tracePath.empty()) console.out << " and " << io::FullPath(options.tracePath);
  console.out << "\n";
  if (console.terminal) {
    err << "hint: today's browsers no longer play SWF; `--export "
        << io::WithoutExtension(state.movieFile) << ".html` writes a page that does\n";
  }
  return written;
}

}  // namespace vq::app
