#include "fonts/text_metrics.h"

#include "fonts/cp1252.h"
#include "fonts/face.h"

#include <array>

namespace fonts {

TextExtent MeasureTextExtent(const FontStyle& font, std::string_view cp1252Text) {
  const Face& face = Face::Get(font.family, font.bold, font.italic);
  const int ppem = PixelsPerEm(font.pointSize);
  // Long texts repeat few characters: load each glyph once per call.
  std::array<int, 256> advances;
  advances.fill(-1);
  TextExtent extent;
  for (unsigned char byte : cp1252Text) {
    if (advances[byte] < 0) {
      face.LoadChar(Cp1252ToUnicode(byte), ppem, FT_LOAD_DEFAULT);
      advances[byte] = static_cast<int>((face.handle()->glyph->advance.x + 32) >> 6);
    }
    extent.width += advances[byte];
  }
  const VerticalMetrics vertical = face.Vertical(ppem);
  extent.height = vertical.ascent + vertical.descent;
  return extent;
}

}  // namespace fonts
