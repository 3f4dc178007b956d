/*
 * Writes numbers rounded to a given count of places with redundant zeros trimmed, and colours as
 * lowercase hex.
 */
#include "export/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>  // std::snprintf

namespace vq::exports {

std::string Decimal(double value, int decimals) {
  const double factor = std::pow(10.0, decimals);
  // For value 0.5 and decimals 2: round(50) / 100 gives 0.5, written "0.50", trimmed to "0.5",
  // then ".5".
  double rounded = std::round(value * factor) / factor;
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // Trimming happens only after a point, so "120" keeps its zeros.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text.starts_with("0.")) text.erase(0, 1);
  // "-0.25" becomes "-.25".
  if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

std::string HexColor(model::Rgb color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

}  // namespace vq::exports
