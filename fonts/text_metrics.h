#pragma once
// Text extents as the desktop measures them: whole pixels at 96 pixels per inch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq::fonts {

/// The font a text is measured in.
struct FontStyle {
  std::string family;
  int pointSize = 0;
  bool bold = false;
  bool italic = false;
};

/// Width and height in pixels of a line of text.
struct TextExtent {
  int width = 0;
  int height = 0;
};

/// One animated unit of a line as the movie library draws it, and its width in pixels.
struct MeasuredUnit {
  std::string text;  // UTF-8
  /// The unit's Windows-1252 byte when it is one character of the code page that the chosen
  /// font has; -1 when the library must shape its text.
  int code = -1;
  int width = 0;
};

/// A UTF-8 line cut into units in visual order (see SplitUnits), each different unit measured
/// once: a code-page character by its hinted advance in the chosen font, as a Windows-1252 text
/// is measured; any other unit by its shaped (unhinted) advance in the font that draws it. The
/// extent is the sum of the units' widths and the chosen font's ascent plus descent.
struct MeasuredLine {
  std::vector<MeasuredUnit> distinctUnits;  // in the order they first stand on the line
  std::vector<int32_t> units;               // left to right, each as its index in distinctUnits
  TextExtent extent;
  std::vector<int32_t> readingOrder;  // the units as they are read (see SplitLine)

  const MeasuredUnit& unit(size_t visualIndex) const {
    return distinctUnits[static_cast<size_t>(units[visualIndex])];
  }
};
MeasuredLine MeasureLine(const FontStyle& font, std::string_view utf8);

/// Extent of a Windows-1252 text: the sum of the characters' hinted advance widths (no
/// kerning), and the font's ascent plus descent.
TextExtent MeasureTextExtent(const FontStyle& font, std::string_view cp1252Text);

/// The width of each character of a Windows-1252 text measured on its own.
std::vector<int> MeasureCharWidths(const FontStyle& font, std::string_view cp1252Text);

}  // namespace vq::fonts
