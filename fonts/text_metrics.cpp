#include "fonts/text_metrics.h"

#include "fonts/cp1252.h"
#include "fonts/face.h"
#include "fonts/fallback.h"
#include "fonts/shaping.h"
#include "fonts/text_units.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace vq::fonts {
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

  bool Has(char32_t character) const { return face_.Has(character); }
  int ppem() const { return ppem_; }

  int LineHeight() const {
    const VerticalMetrics vertical = face_.Vertical(ppem_);
    return vertical.ascent + vertical.descent;
  }

 private:
  const Face& face_;
  int ppem_;
  std::array<int, 256> advances_;
};

// The index of each different unit of a line, in the order they first come. A unit is told by
// its code points and whether it stands right to left (where brackets are mirrored): a single
// code point below 256 straight from a table, as most units of most texts are, any other by a
// hash.
class DistinctUnits {
 public:
  DistinctUnits() { latin1_.fill(kNone); }

  // The unit's index, and whether it is new.
  std::pair<int32_t, bool> IndexOf(std::u32string_view codePoints, bool rightToLeft) {
    if (codePoints.size() == 1 && codePoints[0] < 256) {
      int32_t& index = latin1_[codePoints[0] << 1 | (rightToLeft ? 1 : 0)];
      const bool isNew = index == kNone;
      if (isNew) index = count_++;
      return {index, isNew};
    }
    const auto [entry, isNew] = others_.try_emplace(Key{codePoints, rightToLeft}, count_);
    if (isNew) ++count_;
    return {entry->second, isNew};
  }

 private:
  static constexpr int32_t kNone = -1;

  struct Key {
    std::u32string_view codePoints;
    bool rightToLeft = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<std::u32string_view>{}(key.codePoints) ^
             static_cast<size_t>(key.rightToLeft);
    }
  };

  std::array<int32_t, 512> latin1_;
  std::unordered_map<Key, int32_t, KeyHash> others_;
  int32_t count_ = 0;
};

MeasuredUnit Measure(const FontStyle& font, AdvanceTable& advances, const SplitLine& line,
                     const TextUnit& unit) {
  MeasuredUnit measured{line.Utf8(unit)};
  const std::u32string chars = DecodeUtf8(measured.text);  // mirrored, as it is drawn
  const auto byte = chars.size() == 1 ? UnicodeToCp1252(chars[0]) : std::nullopt;
  if (byte && advances.Has(chars[0])) {
    measured.code = *byte;
    measured.width = advances[*byte];
  } else {
    // Unhinted, as the unit's outline is drawn: its glyphs stand where HarfBuzz puts them.
    const ShapedUnit shaped = ShapeUnit(font.family, font.bold, font.italic, measured.text,
                                        advances.ppem(), FT_LOAD_NO_HINTING);
    measured.width = static_cast<int>((shaped.advance + 32) >> 6);
  }
  return measured;
}

}  // namespace

MeasuredLine MeasureLine(const FontStyle& font, std::string_view utf8) {
  AdvanceTable advances(font);
  SplitLine split = SplitUnits(utf8);
  MeasuredLine line;
  line.extent.height = advances.LineHeight();
  line.readingOrder = std::move(split.readingOrder);
  // Long texts repeat few units: each is measured once, as each code-page character is.
  DistinctUnits distinct;
  line.units.reserve(split.units.size());
  for (const TextUnit& unit : split.units) {
    const auto [index, isNew] = distinct.IndexOf(split.CodePoints(unit), unit.rightToLeft);
    if (isNew) line.distinctUnits.push_back(Measure(font, advances, split, unit));
    line.units.push_back(index);
    line.extent.width += line.distinctUnits[static_cast<size_t>(index)].width;
  }
  return line;
}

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

}  // namespace vq::fonts
