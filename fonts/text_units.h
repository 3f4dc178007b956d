#pragma once
// A line of Unicode text cut into the units that move as one, in the order they stand on the
// line from left to right, and the order in which they are read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq::fonts {

/// One animated unit: a grapheme cluster (a letter with its marks), or a whole word in a
/// script whose letters join or stack (Arabic, Devanagari and their kin), so that its letters
/// keep their joined forms. It is a piece of its line's code points, in logical order.
struct TextUnit {
  uint32_t begin = 0;
  uint32_t end = 0;
  bool rightToLeft = false;  // part of a right-to-left run
};

/// A UTF-8 line cut into its units.
struct SplitLine {
  std::u32string text;          // the line's code points; a malformed sequence stands as U+FFFD
  std::vector<TextUnit> units;  // left to right on the line
  /// The order the units are read in: element k is the visual index of the unit read k-th (a
  /// right-to-left run from its right end). Empty when the units are read as they stand, as in
  /// every line without a right-to-left character.
  std::vector<int32_t> readingOrder;

  /// A unit's code points.
  std::u32string_view CodePoints(const TextUnit& unit) const {
    return std::u32string_view(text).substr(unit.begin, unit.end - unit.begin);
  }
  /// A unit's UTF-8; where it stands right to left, a character with a mirror image (a
  /// bracket, «) is given as that image.
  std::string Utf8(const TextUnit& unit) const;
};

/// Cuts a UTF-8 line into units in visual order: the bidirectional algorithm's levels
/// (FriBidi), right-to-left runs reversed unit by unit.
SplitLine SplitUnits(std::string_view utf8);

/// Whether bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace vq::fonts
