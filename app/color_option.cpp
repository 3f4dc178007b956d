/*
 * Reads hexadecimal colours from command-line text and wires them into CLI11 options. A shared
 * helper checks the digit count and parses the digits. ParseColor swaps the bytes into 0x00BBGGRR
 * order, and ParseRgba gives six digits an opaque alpha. The option adders turn a non-empty
 * message into a CLI::ValidationError for the option's name.
 */
#include "app/color_option.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace vq::app {
namespace {

// The hexadecimal digits of text, after an optional "#", when there are `counts` of them.
bool ReadHex(const std::string& text, std::initializer_list<std::size_t> counts, uint32_t& value,
             std::size_t& count) {
  const std::string_view digits =
      text.starts_with('#') ? std::string_view(text).substr(1) : std::string_view(text);
  // The length is checked before parsing, so "#fff" or a nine-digit value is refused without its
  // digits being read.
  if (std::find(counts.begin(), counts.end(), digits.size()) == counts.end()) return false;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  count = digits.size();
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::string ParseColor(const std::string& text, uint32_t& color) {
  uint32_t rgb = 0;
  std::size_t count = 0;
  if (!ReadHex(text, {6}, rgb, count)) {
    return "a colour is six hexadecimal digits RRGGBB or #RRGGBB, not \"" + text + "\"";
  }
  // Swaps red and blue: "#112233" becomes 0x00332211, the byte order that RedOf, GreenOf and
  // BlueOf read.
  color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return {};
}

std::string ParseRgba(const std::string& text, model::Rgba& color) {
  uint32_t value = 0;
  std::size_t count = 0;
  if (!ReadHex(text, {6, 8}, value, count)) {
    return "a colour is six or eight hexadecimal digits RRGGBB or RRGGBBAA (# before them "
           "allowed), not \"" +
           text + "\"";
  }
  // Six digits gain a full alpha: 0x112233 becomes 0x112233FF, so both lengths are unpacked alike
  // below.
  if (count == 6) value = value << 8 | 0xFF;
  // The bytes are taken from the highest down, so the initialisers follow the digits' order RR,
  // GG, BB, AA.
  color = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  return {};
}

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

void AddRgbaOption(CLI::App& app, const std::string& name,
                   std::function<void(const model::Rgba&)> use, const std::string& description) {
  app.add_option_function<std::string>(
         name,
         [name, use](const std::string& value) {
           model::Rgba color;
           const std::string error = ParseRgba(value, color);
           if (!error.empty()) throw CLI::ValidationError(name, error);
           // use runs only after a successful parse; a refused value throws first and never
           // reaches it.
           use(color);
         },
         description)
      ->type_name("RRGGBB[AA]");
}

}  // namespace vq::app
