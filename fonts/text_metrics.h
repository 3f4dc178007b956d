#pragma once
// Text extents as the desktop measures them: whole pixels at 96 pixels per inch.

#include <string>
#include <string_view>
#include <vector>

namespace fonts {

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

/// Extent of a Windows-1252 text: the sum of the characters' hinted advance widths (no
/// kerning), and the font's ascent plus descent.
TextExtent MeasureTextExtent(const FontStyle& font, std::string_view cp1252Text);

/// The width of each character of a Windows-1252 text measured on its own.
std::vector<int> MeasureCharWidths(const FontStyle& font, std::string_view cp1252Text);

}  // namespace fonts
