#include "fonts/text_metrics.h"

#include "fonts/cp1252.h"
#include "fonts/face.h"

#include <array>

namespace fonts {
namespace {

/// Advance widths of the 256 codes in one font at one size, each glyph loaded on first use:
/// long texts repeat few characters.
class AdvanceTable {
 public:
  explicit AdvanceTable(const FontStyle& font)
      : face_(Face::Get(font.family, font.bold, font.italic)), ppem_(PixelsPerEm(font.pointSize)) {
    advances_.fill(-1);
  }

  int operator[](unsigned char code) {
    if (advances_[code] < 0) {
      face_.LoadChar(Cp1252ToUnicode(code), ppem_, FT_LOAD_DEFAULT);
      advances_[code] = static_cast<int>((face_.handle()->glyph->advance.x + 32) >> 6);
    }
    return advances_[code];
  }

  int LineHeight() const {
    const VerticalMetrics vertical = face_.Vertical(ppem_);
    return vertical.ascent + vertical.descent;
  }

 private:
  const Face& face_;
  int ppem_;
  std::array<int, 256> advances_;
};

}  // namespace

TextExtent MeasureTextExtent(const FontStyle& font, std::string_view cp1252Text) {
  AdvanceTable advances(font);
  TextExtent extent;
  for (unsigned char code : cp1252Text) extent.width += advances[code];
  extent.height = advances.LineHeight();
  return extent;
}

std::vector<int> MeasureCharWidths(const FontStyle& font, std::string_view cp1252Text) {
  AdvanceTable advances(font);
  std::vector<int> widths;
  widths.reserve(cp1252Text.size());
  for (unsigned char code : cp1252Text) widths.push_back(advances[code]);
  return widths;
}

}  // namespace fonts
