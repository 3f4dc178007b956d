#pragma once
// A text cut into its lines: at the line breaks it holds, and, where asked, wrapped to a width
// at the places Unicode's line breaking allows.

#include "fonts/text_metrics.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vq::fonts {

/// The lines of a UTF-8 text: the pieces between Unicode's mandatory line breaks (LF, CR, CR LF
/// as one, VT, FF, NEL, U+2028 and U+2029), the breaks themselves left out. A text without a
/// break is one line; an empty text is one empty line.
std::vector<std::string_view> SplitLines(std::string_view utf8);

/// A line wrapped to a width.
struct WrappedLine {
  std::vector<std::string_view> lines;  // each without the blanks at which it was broken
  /// The words that stand alone on a line and are still wider than the width: they are kept
  /// whole, never cut between letters.
  std::vector<std::string_view> overlongWords;
};

/// Wraps one line (no mandatory break in it) to maxWidth pixels in font: each line takes as
/// many words as fit, a break coming only where Unicode's line breaking (UAX #14, through
/// libunibreak) allows one; the blanks at a break count for no width.
WrappedLine WrapLine(std::string_view utf8, const FontStyle& font, int32_t maxWidth);

}  // namespace vq::fonts
