#pragma once
// Which shape each glyph made so far in a movie shows, found without copying the glyph's key.

#include "model/glyph_key.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vq::model {

/// The shape of every glyph made, by key: equal keys share one shape. A movie's calls nearly
/// always name one style (family, colour, font styles and glyph style), so the glyphs are kept per
/// style and the style last asked for is tried first; within it a code-page glyph is found by its
/// code, a unit by its text.
class ShapeTable {
 public:
  /// A glyph made before: its shape, nothing within when it draws nothing. Null for a glyph
  /// not made yet.
  const std::optional<uint32_t>* Find(const GlyphKey& key);

  /// Notes the shape a glyph not made before got; the table's own copy.
  const std::optional<uint32_t>& Add(const GlyphKey& key, std::optional<uint32_t> shape);

 private:
  struct Style {
    std::string family;
    Rgba color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    GlyphStyle glyphStyle;
    auto operator<=>(const Style&) const = default;
  };

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  // Some two kilobytes per style, so that calls that each name a style of their own stay cheap.
  struct Glyphs {
    std::bitset<256> made;  // by code
    std::array<std::optional<uint32_t>, 256> byCode;
    std::unordered_map<std::string, std::optional<uint32_t>, TextHash, std::equal_to<>> byText;
  };

  Glyphs& GlyphsOf(const GlyphKey& key);

  std::map<Style, std::unique_ptr<Glyphs>> styles_;
  const Style* lastStyle_ = nullptr;
  Glyphs* lastGlyphs_ = nullptr;
};

}  // namespace vq::model
