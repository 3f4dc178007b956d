#include "fonts/cp1252.h"

#include <algorithm>
#include <array>

namespace vq::fonts {
namespace {

// Where Windows-1252 differs from Latin-1: the characters of bytes 0x80 to 0x9F, the five the
// code page leaves undefined standing for the C1 control of their value. A table of our own,
// not the C library's converter, which would load a module of its own at every start.
constexpr std::array<char32_t, 32> kHighControls = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};
constexpr unsigned char kFirstHigh = 0x80;
constexpr unsigned char kLastHigh = 0x9F;

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte < kFirstHigh || byte > kLastHigh) return byte;
  return kHighControls[byte - kFirstHigh];
}

std::optional<unsigned char> UnicodeToCp1252(char32_t character) {
  if (character < 0x100 && Cp1252ToUnicode(static_cast<unsigned char>(character)) == character) {
    return static_cast<unsigned char>(character);
  }
  const auto found = std::find(kHighControls.begin(), kHighControls.end(), character);
  if (found == kHighControls.end()) return std::nullopt;
  return static_cast<unsigned char>(kFirstHigh + (found - kHighControls.begin()));
}

}  // namespace vq::fonts
