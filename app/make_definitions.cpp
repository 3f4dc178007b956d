/*
 * Defines every option of make on a CLI11 app, binding each one straight into a MakeOptions, with
 * validators that word their own messages. The text, frames, export, timing and style options come
 * from their own definers. The final callback runs after parsing. It applies a preset, requires
 * some output and copies values shared between frames and exports. Then it runs the whole-run
 * usage checks, throwing any refusal as a CLI error.
 */
#include "app/make_definitions.h"

#include "app/color_option.h"
#include "app/effect_table.h"
#include "app/make_checks.h"
#include "app/make_style.h"
#include "app/make_text.h"
#include "app/make_timing.h"
#include "app/presets/apply_preset.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <string>

namespace vq::app {
namespace {

namespace fs = std::filesystem;

/// An empty value is a value forgotten, not a zero.
const CLI::Validator kNotEmpty(
    [](const std::string& value) {
      // Refuses only the empty string; any other text is left to the option's own conversion.
      return value.empty() ? std::string("needs a value, not an empty one") : std::string();
    },
    "", "not empty");

/// A font is at least one point high, as the font dialog allows.
const CLI::Validator kFontSize(
    [](const std::string& value) {
      int32_t points = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
      // Only a fully parsed integer below 1, such as "0" or "-3", is refused here; text that is
      // not an integer is not judged by this check.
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
      // "clips/" has an empty filename, and "." or ".." name no file; "out" is still refused when
      // a folder of that name exists.
      if (name.empty() || name == "." || name == ".." || fs::is_directory(path)) {
        return "\"" + value + "\" names a folder, not a movie file; give the movie a name";
      }
      return std::string();
    },
    "", "file name");

/// The unknown-effect message lists what there is to choose from.
std::string CheckEffect(const std::string& value) {
  if (FindEffect(value)) return {};
  std::string names;
  for (const EffectEntry& effect : kEffects) {
    // The list is built from the table itself, so it names every entry kEffects holds.
    names += (names.empty() ? "" : ", ") + std::string(effect.name);
  }
  return "unknown effect \"" + value + "\"; the effects are " + names + " (or 0..7)";
}

/// The options a preset checks rather than sets, as the user gave them.
presets::GivenOptions GivenOf(const CLI::App& app) {
  // app.count is above zero only for options given on the command line, so a value still at its
  // MakeOptions default does not count as given.
  return {.width = app.count("--width") > 0,
          .height = app.count("--height") > 0,
          .frameRate = app.count("--fps") > 0,
          .duration = app.count("--duration") > 0,
          .background = app.count("--bg") > 0,
          .scale = app.count("--scale") > 0};
}

}  // namespace

void DefineMakeOptions(CLI::App& app, MakeOptions& options) {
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
  // The check refuses an unknown name and lists the presets; the function only stores the preset,
  // which is applied in the final callback.
  app.add_option_function<std::string>(
         "--preset",
         [&options](const std::string& name) { options.preset = presets::PresetNamed(name); },
         "write for a platform: " + presets::PresetNames() +
             "; sets the frame, rate, length, format and size cap, and fits the text")
      ->type_name("NAME")
      ->check([](const std::string& name) {
        return presets::PresetNamed(name)
                   ? std::string()
                   : "unknown preset \"" + name + "\"; the presets are " + presets::PresetNames();
      });
  // Runs after every option is parsed, so the preset sees all the given values and the later
  // checks see what the preset set.
  app.final_callback([&app, &options] {
    if (options.preset) {
      // A preset's refusal becomes a CLI::ValidationError, which RunMakeCommand catches as a parse
      // error with status 2.
      const std::string refused = presets::ApplyPreset(*options.preset, GivenOf(app), options);
      if (!refused.empty()) throw CLI::ValidationError(refused);
    }
    const bool pictures = !options.frames.folder.empty() || !options.exports.files.empty();
    // Comes after the preset; with no -o, --frames or --export the run would write nothing.
    if (options.output.empty() && !pictures) {
      throw CLI::RequiredError("-o, --export or --frames");
    }
    if (app.count("--scale") > 0 && !pictures) {
      throw CLI::ValidationError("--scale", "needs --frames or --export");
    }
    // Frames and exports share one scale and one transparency: --scale lands in frames and is
    // copied to the exports, while transparency is copied the other way.
    options.exports.options.scale = options.frames.scale;
    options.frames.transparent = options.exports.options.transparent;
    options.exports.options.holdSeconds =
        HoldSecondsInFrames(options.settings.timing, options.settings.frameRate);
    // Comes last because the usage checks need the settled scale, hold and preset values above.
    if (const std::string refused = UsageRefusal(options); !refused.empty()) {
      throw CLI::ValidationError(refused);
    }
  });
}

}  // namespace vq::app
