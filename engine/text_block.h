#pragma once
// The text as a block of lines: each line measured as a line is, aligned within the movie,
// and the block centred from top to bottom.

#include "engine/line_options.h"
#include "engine/text_font.h"
#include "fonts/text_metrics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq::engine {

/// One line of the block, and the top-left corner where it starts in the movie.
struct BlockLine {
  fonts::MeasuredLine measured;
  int32_t x = 0;
  int32_t y = 0;
};

struct TextBlock {
  std::vector<BlockLine> lines;  // top first; an empty line has no units
  int32_t width = 0;             // the widest line
  int32_t height = 0;            // from the first line's top to the last line's bottom
  int32_t lineHeight = 0;        // the font's ascent plus descent
  bool wrapped = false;          // wrapping broke at least one line
  /// Under wrap: words wider than a line may be, each kept whole on a line of its own.
  std::vector<std::string> overlongWords;
};

/// The measuring style of a text font.
fonts::FontStyle StyleOf(const TextFont& font);

/// The margin kept from the movie's edges by a line aligned left or right, and around a block
/// fitted to the movie: a tenth of the line height.
double EdgeMargin(int32_t lineHeight);

/// Lays out a UTF-8 text of one or more lines in a movie of width x height pixels; under
/// options.wrap, lines wider than the movie less EdgeMargin at each side are wrapped.
TextBlock LayOutBlock(std::string_view text, const TextFont& font, int32_t width, int32_t height,
                      const LineOptions& options);

/// The font size at which the block fits.
struct FittedSize {
  int32_t size = 0;   // points
  bool fits = false;  // false: even 1 point does not fit, and size is 1
};

/// The largest size up to font.size (never larger) at which the text's block, wrapped as
/// options say, stands inside the movie with EdgeMargin all round.
FittedSize FitFontSize(std::string_view text, const TextFont& font, int32_t width, int32_t height,
                       const LineOptions& options);

}  // namespace vq::engine
