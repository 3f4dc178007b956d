/*
 * Turns a size as a user writes it, such as "1.5MiB", into a whole number of bytes, or into the
 * message that refuses it. The digits and an optional fraction are scanned by hand. Whatever
 * follows is lowered, stripped of spaces and matched against a fixed unit table. The product is
 * then range-checked and floored.
 */
#include "app/byte_count.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace vq::app {
namespace {

// Every spelling a unit may take after lowering, with its bytes; the empty name makes a bare
// number count as bytes.
constexpr std::array<std::pair<std::string_view, double>, 11> kUnits{{{"", 1},
                                                                      {"b", 1},
                                                                      {"k", 1e3},
                                                                      {"kb", 1e3},
                                                                      {"m", 1e6},
                                                                      {"mb", 1e6},
                                                                      {"g", 1e9},
                                                                      {"gb", 1e9},
                                                                      {"kib", 1024.0},
                                                                      {"mib", 1048576.0},
                                                                      {"gib", 1073741824.0}}};

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text) {
    // Spaces anywhere are dropped, so a suffix of " MiB" or " m i b" both read as "mib".
    if (c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

}  // namespace

std::variant<std::uint64_t, std::string> ParseByteCount(const std::string& text) {
  const std::string refused =
      "a size is a number of bytes such as 12000, 12K, 12KiB or 1.5M, not \"" + text + "\"";
  std::size_t at = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  const std::size_t whole = at;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  }
  if (whole == 0 || at == whole + 1) return refused;  // no digits before or after the point
  const std::string unit = Lower(std::string_view(text).substr(at));
  double scale = 0;
  for (const auto& [name, bytes] : kUnits) {
    if (unit == name) scale = bytes;
  }
  if (scale == 0) return refused;
  // Only the scanned digits reach stold: "1.5MiB" gives 1.5 × 1048576 = 1572864 bytes.
  const long double value = std::stold(text.substr(0, at)) * scale;
  // Far past any file: beyond it a double no longer counts single bytes.
  if (!(value < 0x1p53)) return "a size is at most 9,007,199,254,740,991 bytes, not " + text;
  const auto bytes = static_cast<std::uint64_t>(std::floor(value));
  // A size below one byte, such as "0.5" or "0.9B", floors to 0 and is refused here.
  if (bytes < 1) return "a size is at least 1 byte, not " + text;
  return bytes;
}

}  // namespace vq::app
