#include "app/make_command.h"

#include "app/build_movie.h"
#include "app/capture_movie.h"
#include "app/color_option.h"
#include "app/effect_table.h"
#include "app/make_checks.h"
#include "app/make_exports.h"
#include "app/make_frames.h"
#include "app/make_options.h"
#include "app/make_style.h"
#include "app/make_text.h"
#include "app/make_timing.h"
#include "app/write_step.h"
#include "engine/text_fit.h"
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
#include <CLI/CLI.hpp>

#include <unistd.h>  // isatty

#include <cstdio>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace vq::app {
namespace {

namespace fs = std::filesystem;

/// The page is written but not opened.
class NoOpener : public page::DesktopOpener {
 public:
  void Open(const std::string&) override {}
};

/// An empty value is a value forgotten, not a zero.
const CLI::Validator kNotEmpty(
    [](const std::string& value) {
      return value.empty() ? std::string("needs a value, not an empty one") : std::string();
    },
    "", "not empty");

/// A font is at least one point high, as the font dialog allows.
const CLI::Validator kFontSize(
    [](const std::string& value) {
      int32_t points = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
      if (error == std::errc() && end == value.data() + value.size() && points < 1) {
        return "a font size is at least 1 point, not " + value;
      }
      return std::string();
    },
    "", "at least 1");

/// The movie is a file: a name that is empty, ends in "/" or is a folder names none.
const CLI::Validator kMovieFileName(
    [](const std::string& value) {
      if (value.empty()) return std::string("needs a movie file name, not an empty one");
      const fs::path path(value);
      const fs::path name = path.filename();
      if (name.empty() || name == "." || name == ".." || fs::is_directory(path)) {
        return "\"" + value + "\" names a folder, not a movie file; give the movie a name";
      }
      return std::string();
    },
    "", "file name");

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
void ReportMissingCharacters(const std::string& text, const engine::TextFont& font) {
  std::string shown;  // the line breaks draw nothing
  for (const std::string_view line : fonts::SplitLines(text)) shown += line;
  for (const fonts::MissingCharacter& missing :
       fonts::MissingCharacters(font.name, font.bold, font.italic, shown)) {
    std::cerr << "no installed font draws " << CharacterName(missing.character);
    if (missing.bitmapFamily) {
      std::cerr << " as an outline (\"" << *missing.bitmapFamily
                << "\" has it only as pictures, which a vector movie cannot use)";
    }
    std::cerr << "; the font's missing-glyph box stands in its place\n";
  }
}

/// The unknown-effect message lists what there is to choose from.
std::string CheckEffect(const std::string& value) {
  if (FindEffect(value)) return {};
  std::string names;
  for (const EffectEntry& effect : kEffects) {
    names += (names.empty() ? "" : ", ") + std::string(effect.name);
  }
  return "unknown effect \"" + value + "\"; the effects are " + names + " (or 0..7)";
}

void DefineOptions(CLI::App& app, MakeOptions& options) {
  app.description("Builds one movie without a window, as the wizard's button does.");
  AddTextOptions(app, options);
  CLI::Option* output =
      app.add_option("-o,--output", options.output,
                     "the movie file; its extension becomes .swf, temp.html goes beside it")
          ->check(kMovieFileName);
  AddFramesOptions(app, options.frames);
  app.add_option("--effect", options.effect,
                 "Explode, Assemble, Roller, Typewriter, Randomizer, Wave, Wave Two, Wave "
                 "Three (case ignored) or 0..7")
      ->check(CheckEffect);
  app.add_option("--width", options.settings.width, "movie width in pixels (default 300)")
      ->check(kNotEmpty);
  app.add_option("--height", options.settings.height, "movie height in pixels (default 150)")
      ->check(kNotEmpty);
  app.add_option("--fps", options.settings.frameRate, "frames per second (default 25)")
      ->check(kNotEmpty);
  AddColorOption(app, "--bg", options.settings.bkcolor,
                 "background colour RRGGBB or #RRGGBB (default ffffff)");
  app.add_option("--font", options.font.name, "font family (default Arial)")->check(kNotEmpty);
  app.add_option("--size", options.font.size, "font size in points, at least 1 (default 24)")
      ->check(kNotEmpty)
      ->check(kFontSize);
  app.add_flag("--bold", options.font.bold, "bold text");
  app.add_flag("--italic", options.font.italic, "italic text");
  app.add_flag("--underline", options.font.underline, "underlined text");
  app.add_flag("--strikeout", options.font.strikeout, "struck-out text");
  AddColorOption(app, "--color", options.font.color,
                 "text colour RRGGBB or #RRGGBB (default: the desktop's window-text colour)");
  app.add_flag_callback(
      "--no-loop", [&options] { options.settings.loop = false; }, "the page plays it once");
  app.add_option("--seed", options.seed,
                 "random generator state 0..4294967295 (default: the time of day)")
      ->check(kNotEmpty);
  app.add_option("--trace", options.tracePath, "write every movie library call into FILE")
      ->check(kNotEmpty)
      ->needs(output);
  app.add_flag("--open", options.open, "open the embed page with the desktop's opener")
      ->needs(output);
  DefineExportOptions(app, options.exports);
  DefineTimingOptions(app, options.settings.timing);
  DefineStyleOptions(app, options.settings.style);
  app.final_callback([&app, &options] {
    const bool pictures = !options.frames.folder.empty() || !options.exports.files.empty();
    if (options.output.empty() && !pictures) {
      throw CLI::RequiredError("-o, --export or --frames");
    }
    if (app.count("--scale") > 0 && !pictures) {
      throw CLI::ValidationError("--scale", "needs --frames or --export");
    }
    options.exports.options.scale = options.frames.scale;
    options.frames.transparent = options.exports.options.transparent;
    options.exports.options.holdSeconds =
        HoldSecondsInFrames(options.settings.timing, options.settings.frameRate);
    if (const std::string refused = UsageRefusal(options); !refused.empty()) {
      throw CLI::ValidationError(refused);
    }
  });
}

/// Writes the frame pictures and the exports of a run from its movie.
void WritePictures(const MakeOptions& options, const model::Movie& movie) {
  if (!options.frames.folder.empty()) {
    const std::size_t count = WriteFrames(options.frames, movie);
    std::cout << "Wrote " << count << " frames into " << io::FullPath(options.frames.folder)
              << "\n";
  }
  WriteExports(options.exports, movie, options.settings.loop);
}

int Build(MakeOptions& options) {
  options.settings.effectIndex = *FindEffect(options.effect);

  engine::Random random;
  if (options.seed) {
    random.randomState = *options.seed;
  } else {
    engine::SeedRandom(random);
  }
  ReportMissingCharacters(options.text, options.font);
  FitText(options, std::cerr);
  const std::string& text = options.text;
  const BuildSettings& movie = options.settings;
  const std::string misfit = engine::TextFitWarning(
      engine::MeasureTextFit(text, options.font, movie.width, movie.height, movie.lines));
  if (!misfit.empty()) std::cerr << "warning: " << misfit << "\n";
  // The window draws a missing family in the usual substitute too; here the user is told.
  if (const auto substitute =
          fonts::SubstituteFamily(options.font.name, options.font.bold, options.font.italic)) {
    std::cerr << "font \"" << options.font.name << "\" is not installed; \"" << *substitute
              << "\" is used instead\n";
  }
  CheckOutputFolders(options);
  // One build makes every output: the pictures come from the movie it captures on its way,
  // and are written before the movie itself.
  const bool pictures = !options.frames.folder.empty() || !options.exports.files.empty();
  bool picturesWritten = !pictures;
  const CapturedMovieUse writePictures = [&](const model::Movie& captured) {
    WritePictures(options, captured);
    picturesWritten = true;
  };
  if (options.output.empty()) {
    writePictures(CaptureMovie(text, movie, options.font, random));
    return 0;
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
  std::cout << "Wrote " << io::FullPath(state.movieFile) << " and "
            << io::FullPath(page::EmbedPagePath(state.movieFile));
  if (!options.tracePath.empty()) std::cout << " and " << io::FullPath(options.tracePath);
  std::cout << "\n";
  if (isatty(STDERR_FILENO)) {
    std::cerr << "hint: today's browsers no longer play SWF; `--export "
              << io::WithoutExtension(state.movieFile) << ".html` writes a page that does\n";
  }
  return 0;
}

}  // namespace

int RunMakeCommand(int argc, char** argv) {
  CLI::App app("velloran-quernel make", "velloran-quernel make");
  MakeOptions options;
  DefineOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }
  try {
    return Build(options);
  } catch (const std::exception& error) {
    std::cerr << ErrorBoxText(FailureTextWithFile(error)) << "\n";
    return 1;
  }
}

}  // namespace vq::app
