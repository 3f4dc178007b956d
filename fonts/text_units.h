#pragma once
// A line of Unicode text cut into the units that move as one, in the order they stand on the
// line from left to right, and the order in which they are read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fonts {

/// One animated unit: a grapheme cluster (a letter with its marks), or a whole word in a
/// script whose letters join or stack (Arabic, Devanagari and their kin), so that its letters
/// keep their joined forms.
struct TextUnit {
  std::string text;          // UTF-8, in logical order; mirrored where it stands right to left
  bool rightToLeft = false;  // part of a right-to-left run
  bool operator==(const TextUnit&) const = default;
};

/// The units of a UTF-8 line in visual order: the bidirectional algorithm's levels (FriBidi),
/// right-to-left runs reversed unit by unit, paired brackets mirrored there. A malformed
/// sequence stands as U+FFFD. Where readingOrder is given, it receives the order the units are
/// read in: element k is the visual index of the unit read k-th (a right-to-left run from its
/// right end); it is left empty when the units are read as they stand, as in every line
/// without a right-to-left character.
std::vector<TextUnit> SplitUnits(std::string_view utf8,
                                 std::vector<int32_t>* readingOrder = nullptr);

/// Whether bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace fonts
