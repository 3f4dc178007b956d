/*
 * Registers make's text style options, each filling a part of engine::TextStyle. Outline, shadow
 * and box are optional parts, created by whichever of their options runs first. A part made by a
 * size option starts from default-constructed values, and the later colour option edits the same
 * part. Size options require their colour option through CLI11's needs. Pixel values are checked
 * here against kMaxStylePixels, while colours are parsed by color_option.
 */
#include "app/make_style.h"

#include "app/color_option.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::app {
namespace {

using engine::kMaxStylePixels;

// The parts of a value separated by commas.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each comma ends a part: "1,2" gives "1" and "2", and "a,,b" gives an empty middle part.
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    parts.push_back(text.substr(start, comma - start));
  }
  // The piece after the last comma, which is empty when the value ends in a comma; a value with no
  // comma is one part.
  parts.push_back(text.substr(start));
  return parts;
}

bool ReadPixels(std::string_view text, int32_t& pixels) {
  // end must reach the end of the text, so "3px" and "3 " fail; a leading "-" parses but is
  // refused by the range test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pixels);
  return error == std::errc() && end == text.data() + text.size() && pixels >= 0 &&
         pixels <= kMaxStylePixels;
}

// Built once and shared by every pixel message, so each names the same range.
const std::string kPixelRange =
    "a whole number of pixels from 0 to " + std::to_string(kMaxStylePixels);

// An option that takes one length in pixels and hands it to use; it needs the option `colour`.
void AddPixelsOption(CLI::App& app, const std::string& name, const std::string& colour,
                     std::function<void(int32_t)> use, const std::string& description) {
  app.add_option_function<std::string>(
         name,
         [name, use](const std::string& value) {
           int32_t pixels = 0;
           if (!ReadPixels(value, pixels)) {
             // A ValidationError makes the bad value a usage error that names the option.
             throw CLI::ValidationError(name, kPixelRange + ", not \"" + value + "\"");
           }
           use(pixels);
         },
         description)
      ->type_name("PX")
      ->needs(colour);
}

// The style's part an option sets, made on the first option that names it.
template <typename Part>
Part& Ensure(std::optional<Part>& part) {
  // Only the first option for a part creates it; later ones edit that same part.
  if (!part) part.emplace();
  return *part;
}

}  // namespace

void DefineStyleOptions(CLI::App& app, engine::TextStyle& style) {
  const std::string maxPixels = std::to_string(kMaxStylePixels);
  AddRgbaOption(
      app, "--outline", [&style](const model::Rgba& color) { Ensure(style.outline).color = color; },
      "a stroke of this colour around each letter, outside its fill");
  AddPixelsOption(
      app, "--outline-width", "--outline",
      [&style](int32_t pixels) { Ensure(style.outline).width = pixels; },
      "the outline's width, 0 to " + maxPixels + " (default 2)");
  AddRgbaOption(
      app, "--shadow", [&style](const model::Rgba& color) { Ensure(style.shadow).color = color; },
      "a shadow of this colour under each letter");
  app.add_option_function<std::string>(
         "--shadow-offset",
         [&style](const std::string& value) {
           const std::vector<std::string> parts = Split(value);
           int32_t dx = 0;
           int32_t dy = 0;
           // Exactly two parts, both in range: "3,4" sets dx 3 and dy 4, while "3", "3,4,5" and
           // "-1,2" are refused.
           if (parts.size() != 2 || !ReadPixels(parts[0], dx) || !ReadPixels(parts[1], dy)) {
             throw CLI::ValidationError(
                 "--shadow-offset",
                 "an offset is DX,DY, each " + kPixelRange + ", not \"" + value + "\"");
           }
           Ensure(style.shadow).dx = dx;
           // Ensure has already made the shadow on the line above, so dy is set through it
           // directly.
           style.shadow->dy = dy;
         },
         "the shadow's offset right and down, each 0 to " + maxPixels + " (default 2,2)")
      ->type_name("DX,DY")
      ->needs("--shadow");
  AddPixelsOption(
      app, "--shadow-blur", "--shadow",
      [&style](int32_t pixels) { Ensure(style.shadow).blur = pixels; },
      "the shadow's blur radius, 0 to " + maxPixels + " (default 0: sharp)");
  AddRgbaOption(
      app, "--box", [&style](const model::Rgba& color) { Ensure(style.box).color = color; },
      "a box of this colour behind each line, for the whole movie");
  AddPixelsOption(
      app, "--box-padding", "--box",
      [&style](int32_t pixels) { Ensure(style.box).padding = pixels; },
      "the box's room around the line, 0 to " + maxPixels + " (default 0)");
  AddPixelsOption(
      app, "--box-radius", "--box", [&style](int32_t pixels) { Ensure(style.box).radius = pixels; },
      "the box's corner radius, 0 to " + maxPixels + " (default 0: square)");
  app.add_option_function<std::string>(
         "--gradient",
         [&style](const std::string& value) {
           const std::vector<std::string> parts = Split(value);
           engine::GradientStyle gradient;
           // With the wrong number of parts the error is set at once, and parts[1] is never read.
           std::string error = parts.size() == 2
                                   ? ParseRgba(parts[0], gradient.top)
                                   : "a gradient is two colours TOP,BOTTOM, not \"" + value + "\"";
           // Read only when the top colour parsed, which also means parts holds two entries.
           if (error.empty()) error = ParseRgba(parts[1], gradient.bottom);
           if (!error.empty()) throw CLI::ValidationError("--gradient", error);
           // The gradient is stored only when both colours read; on any error the style is left as
           // it was.
           style.gradient = gradient;
         },
         "a vertical gradient across each letter from the top colour to the bottom one, in "
         "place of the text colour")
      ->type_name("RRGGBB[AA],RRGGBB[AA]");
}

}  // namespace vq::app
