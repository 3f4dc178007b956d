/*
 * Registers make's text and line options into MakeOptions, and before a build applies --fit and
 * reports what --fit and --wrap do to the layout. The text comes from --text or from a file read
 * here, and either one is checked as UTF-8. Alignment and spacing are parsed by callbacks that
 * turn bad values into usage errors. FitText changes font.size in place, so it must run before the
 * text is measured at its final size.
 */
#include "app/make_text.h"

#include "engine/text_block.h"
#include "fonts/line_breaks.h"
#include "fonts/text_units.h"  // IsValidUtf8

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace vq::app {

namespace {

/// The text is Unicode as UTF-8; other bytes name no characters.
const CLI::Validator kUtf8Text(
    [](const std::string& value) {
      // Checks the raw --text value; a file's text is checked in ReadTextFile instead.
      return fonts::IsValidUtf8(value) ? std::string() : std::string("the text is not UTF-8");
    },
    "", "UTF-8");

/// The text a file holds: its bytes without a byte-order mark at the start or the line break
/// that ends its last line, which are an editor's habits rather than lines of the text.
std::string TextOfFile(std::string bytes) {
  // The UTF-8 byte-order mark is three bytes and is removed only at the very start.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  const std::vector<std::string_view> lines = fonts::SplitLines(bytes);
  // Text that does not end in a line break splits into lines whose last one is not empty, and is
  // kept whole; "a\nb\n" splits as "a", "b" and an empty last line.
  if (lines.size() < 2 || !lines.back().empty()) return bytes;
  const std::string_view last = lines[lines.size() - 2];
  // Cuts right after the second-to-last line's bytes, so only the final break is dropped: "a\nb\n"
  // becomes "a\nb". This relies on the line views pointing into bytes.
  bytes.resize(static_cast<size_t>(last.data() - bytes.data()) + last.size());
  return bytes;
}

/// The text of a UTF-8 file; a file that cannot be read, or is not UTF-8, is a usage error.
std::string ReadTextFile(const std::string& path) {
  const auto fail = [&](const std::string& why) {
    throw CLI::ValidationError("--text-file", "\"" + path + "\" " + why);
  };
  // Cleared so that strerror reports this open or read, not an earlier failure.
  errno = 0;
  // fclose runs on every exit, including the throws from fail.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) fail("cannot be read: " + std::string(std::strerror(errno)));
  std::string bytes;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  // ferror tells a read error apart from the end of the file.
  if (std::ferror(file.get())) fail("cannot be read: " + std::string(std::strerror(errno)));
  // The whole file is checked, mark included, before TextOfFile trims it.
  if (!fonts::IsValidUtf8(bytes)) fail("is not UTF-8 text");
  return TextOfFile(std::move(bytes));
}

/// "left", "center" or "right", case ignored.
void ParseAlign(const std::string& value, engine::LineAlign& align) {
  // Case is ignored, so "Center" and "RIGHT" are accepted.
  const std::string name = CLI::detail::to_lower(value);
  if (name == "left") {
    align = engine::LineAlign::kLeft;
  } else if (name == "center") {
    align = engine::LineAlign::kCenter;
  } else if (name == "right") {
    align = engine::LineAlign::kRight;
  } else {
    throw CLI::ValidationError(
        "--align", "unknown alignment \"" + value + "\"; the alignments are left, center, right");
  }
}

void ParseLineSpacing(const std::string& value, double& spacing) {
  double number = 0;
  // NaN and infinity are refused before the range test; the bounds engine::kMinLineSpacing and
  // kMaxLineSpacing are inclusive.
  if (!CLI::detail::lexical_cast(value, number) || !std::isfinite(number) ||
      number < engine::kMinLineSpacing || number > engine::kMaxLineSpacing) {
    throw CLI::ValidationError("--line-spacing",
                               "a line spacing is a number from 0.5 to 5, not \"" + value + "\"");
  }
  // On any refusal the throw comes first, so spacing keeps its earlier value.
  spacing = number;
}

}  // namespace

void AddTextOptions(CLI::App& app, MakeOptions& options) {
  CLI::Option* text =
      app.add_option("--text", options.text,
                     "the text to animate, UTF-8; line breaks start new lines (default \"Your "
                     "Text\")")
          ->check(kUtf8Text);
  app.add_option_function<std::string>(
         "--text-file", [&options](const std::string& path) { options.text = ReadTextFile(path); },
         "read the text from a UTF-8 file (its last line break ends the text)")
      ->type_name("FILE")
      ->excludes(text);
  app.add_option_function<std::string>(
         "--align",
         [&options](const std::string& value) { ParseAlign(value, options.settings.lines.align); },
         "left, center or right: where each line stands (default center)")
      ->type_name("SIDE");
  app.add_option_function<std::string>(
         "--line-spacing",
         [&options](const std::string& value) {
           ParseLineSpacing(value, options.settings.lines.spacing);
         },
         "from one line to the next, in the font's line height, 0.5 to 5 (default 1)")
      ->type_name("F");
  app.add_flag("--wrap", options.settings.lines.wrap,
               "break lines wider than the movie (less its margins) where Unicode allows");
  app.add_flag("--fit", options.fit,
               "make the font smaller, never larger, until the text fits the movie");
}

void FitText(MakeOptions& options, std::ostream& report) {
  const BuildSettings& movie = options.settings;
  engine::TextFont& font = options.font;
  if (options.fit) {
    // FitFontSize only ever returns the same size or a smaller one; fits is false when even size 1
    // is too big.
    const engine::FittedSize fitted =
        engine::FitFontSize(options.text, font, movie.width, movie.height, movie.lines);
    if (!fitted.fits) {
      // The message is printed before the size is replaced, so it shows the size that was asked
      // for.
      report << "font size " << font.size << " reduced to 1; the text still does not fit\n";
    } else if (fitted.size < font.size) {
      report << "font size " << font.size << " reduced to " << fitted.size << " to fit\n";
    } else {
      report << "font size " << font.size << " fits as it is\n";
    }
    // Replaced in every case, including when the text still does not fit.
    font.size = fitted.size;
  }
  // The wrap report needs --wrap; with --fit alone only the size is reported.
  if (!movie.lines.wrap) return;
  const engine::TextBlock block =
      engine::LayOutBlock(options.text, font, movie.width, movie.height, movie.lines);
  if (block.wrapped) {
    report << "wrapped into " << block.lines.size() << " lines\n";
  } else {
    report << "every line fits the movie; nothing wrapped\n";
  }
  // Each word that no line can hold gets its own report line.
  for (const std::string& word : block.overlongWords) {
    report << "\"" << word
           << "\" is too wide for a line of the movie; it stands whole on its line\n";
  }
}

}  // namespace vq::app
