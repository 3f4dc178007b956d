/*
 * Turns a spin field's text into a signed 32-bit value, treating blank, malformed or out-of-range
 * text as 0 rather than as an error.
 */
#include "app/build_settings.h"

#include <charconv>
#include <cstdint>

namespace vq::app {

int32_t ReadSpinField(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Digits only: from_chars would take a second sign, and int64 holds every 32-bit magnitude.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  // Negation happens in 64 bits, so "-2147483648" reaches INT32_MIN while "2147483648" still fails
  // the range check below.
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace vq::app
