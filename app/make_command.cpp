#include "app/make_command.h"

#include "app/build_movie.h"
#include "app/effect_table.h"
#include "app/make_frames.h"
#include "engine/text_fit.h"
#include "fonts/cp1252.h"
#include "io/io_error.h"
#include "movielib/flash_library.h"
#include "movielib/tracing_library.h"
#include "page/embed_page.h"
#include "page/xdg_opener.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace {

/// The page is written but not opened.
class NoOpener : public DesktopOpener {
 public:
  void Open(const std::string&) override {}
};

/// Validates and converts "RRGGBB" to a 0x00BBGGRR colour.
std::string ParseColor(const std::string& text, uint32_t& color) {
  uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (text.size() != 6 || error != std::errc() || end != text.data() + text.size()) {
    return "a colour is six hexadecimal digits RRGGBB, not \"" + text + "\"";
  }
  color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return {};
}

/// An option that takes a colour RRGGBB into color.
void AddColorOption(CLI::App& app, const std::string& name, uint32_t& color,
                    const std::string& description) {
  app.add_option_function<std::string>(
      name,
      [name, &color](const std::string& value) {
        const std::string error = ParseColor(value, color);
        if (!error.empty()) throw CLI::ValidationError(name, error);
      },
      description);
}

struct MakeOptions {
  std::string text = "Your Text";
  std::string output;
  std::string effect = "Explode";
  BuildSettings settings;
  TextFont font;
  std::optional<uint32_t> seed;
  std::string tracePath;
  bool open = false;
  FramesOptions frames;
};

void DefineOptions(CLI::App& app, MakeOptions& options) {
  app.description("Builds one movie without a window, as the wizard's button does.");
  app.add_option("--text", options.text, "the text to animate (default \"Your Text\")");
  CLI::Option* output =
      app.add_option("-o,--output", options.output,
                     "the movie file; its extension becomes .swf, temp.html goes beside it");
  AddFramesOptions(app, options.frames);
  app.add_option("--effect", options.effect,
                 "Explode, Assemble, Roller, Typewriter, Randomizer, Wave, Wave Two, Wave "
                 "Three (case ignored) or 0..7")
      ->check([](const std::string& value) {
        return FindEffect(value) ? std::string() : "unknown effect \"" + value + "\"";
      });
  app.add_option("--width", options.settings.width, "movie width in pixels (default 300)");
  app.add_option("--height", options.settings.height, "movie height in pixels (default 150)");
  app.add_option("--fps", options.settings.frameRate, "frames per second (default 25)");
  AddColorOption(app, "--bg", options.settings.bkcolor,
                 "background colour RRGGBB (default ffffff)");
  app.add_option("--font", options.font.name, "font family (default Arial)");
  app.add_option("--size", options.font.size, "font size in points (default 24)");
  app.add_flag("--bold", options.font.bold, "bold text");
  app.add_flag("--italic", options.font.italic, "italic text");
  app.add_flag("--underline", options.font.underline, "underlined text");
  app.add_flag("--strikeout", options.font.strikeout, "struck-out text");
  AddColorOption(app, "--color", options.font.color,
                 "text colour RRGGBB (default: the desktop's window-text colour)");
  app.add_flag_callback(
      "--no-loop", [&options] { options.settings.loop = false; }, "the page plays it once");
  app.add_option("--seed", options.seed,
                 "random generator state 0..4294967295 (default: the time of day)");
  app.add_option("--trace", options.tracePath, "write every movie library call into FILE")
      ->needs(output);
  app.add_flag("--open", options.open, "open the embed page with the desktop's opener")
      ->needs(output);
}

int Build(MakeOptions& options) {
  options.settings.effectIndex = *FindEffect(options.effect);

  std::ofstream traceFile;
  if (!options.tracePath.empty()) {
    traceFile.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!traceFile) throw vq::IoError(errno);
  }

  Random random;
  if (options.seed) {
    random.randomState = *options.seed;
  } else {
    SeedRandom(random);
  }
  FlashLibrary flash;
  std::unique_ptr<MovieLibrary> tracing;
  if (traceFile.is_open()) tracing = std::make_unique<TracingLibrary>(flash, traceFile);
  MovieLibrary& library = tracing ? *tracing : flash;
  XdgOpener xdgOpener;
  NoOpener noOpener;
  BuildServices services{library, random,
                         options.open ? static_cast<DesktopOpener&>(xdgOpener)
                                      : static_cast<DesktopOpener&>(noOpener)};

  const std::string text = fonts::Utf8ToCp1252(options.text);
  const BuildSettings& movie = options.settings;
  const std::string misfit =
      TextFitWarning(MeasureTextFit(text, options.font, movie.width, movie.height));
  if (!misfit.empty()) std::cerr << "warning: " << misfit << "\n";
  if (!options.frames.folder.empty()) {
    // Before the build: the pictures are drawn from the random state the build starts from.
    const std::size_t count = WriteFrames(options.frames, text, movie, options.font, random);
    std::cout << "Wrote " << count << " frames into " << options.frames.folder << "\n";
  }
  if (options.output.empty()) return 0;

  BuildState state;
  state.textFont = options.font;
  BuildMovie(options.output, text, options.settings, state, services);
  std::cout << "Wrote " << state.movieFile << " and " << EmbedPagePath(state.movieFile) << "\n";
  return 0;
}

}  // namespace

int RunMakeCommand(int argc, char** argv) {
  CLI::App app("velloran-quernel make", "velloran-quernel make");
  MakeOptions options;
  DefineOptions(app, options);
  try {
    app.parse(argc, argv);
    if (options.output.empty() && options.frames.folder.empty()) {
      throw CLI::RequiredError("-o,--output (or --frames)");
    }
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }
  try {
    return Build(options);
  } catch (const std::exception& error) {
    std::cerr << ErrorBoxText(error.what()) << "\n";
    return 1;
  }
}
