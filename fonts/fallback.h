#pragma once
// Font fallback: the face that draws a unit of text when the chosen font lacks some of it.

#include "fonts/face.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::fonts {

/// Whether a character needs no glyph of its own (a joiner, a variation selector, a
/// direction mark): fonts may lack it without a fallback.
bool IsIgnorable(char32_t character);

/// The face that draws a unit of UTF-8 text for a family and style: the chosen font when it
/// has every character of the unit, otherwise the installed outline font nearest to it (the
/// same style where possible) that has them all, otherwise the one that has its first
/// character. A unit that no installed font has is drawn in the chosen font (its
/// missing-glyph box). The answer depends on the unit alone, so that measuring and drawing
/// agree.
const Face& FaceForUnit(const std::string& family, bool bold, bool italic,
                        std::u32string_view unit);

/// A character that no installed outline font has.
struct MissingCharacter {
  char32_t character = 0;
  /// A font that has it only as pictures (a colour emoji font of bitmaps), when there is one.
  std::optional<std::string> bitmapFamily;
};

/// The characters of a UTF-8 text, each once in text order, that no installed outline font
/// draws.
std::vector<MissingCharacter> MissingCharacters(const std::string& family, bool bold, bool italic,
                                                std::string_view utf8);

/// UTF-8 text as code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace vq::fonts
