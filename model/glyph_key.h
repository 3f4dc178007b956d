#pragma once
// Which glyph a library shape shows, and its outline.

#include "fonts/glyph_outline.h"
#include "model/units.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace model {

/// A glyph key whose texts are borrowed: what a call names, looked up without copying them.
struct GlyphKeyView {
  std::string_view family;
  uint8_t code = 0;
  std::string_view text;
  Rgba color;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

/// What makes two characters look the same: equal keys share one shape.
struct GlyphKey {
  std::string family;
  uint8_t code = 0;  // Windows-1252, when text is empty
  std::string text;  // a unit of UTF-8 text to shape, or empty
  Rgba color;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  auto operator<=>(const GlyphKey&) const = default;

  /// The key a view borrows from, its texts copied.
  static GlyphKey Of(const GlyphKeyView& view) {
    return {std::string(view.family),
            view.code,
            std::string(view.text),
            view.color,
            view.bold,
            view.italic,
            view.underline,
            view.strikeout};
  }
};

/// Pixels per em of the shapes: 48 points at 96 pixels per inch.
inline constexpr int kShapePixelsPerEm = 64;

/// The outline of a character or unit of text at 48 points, origin at the top-left of its cell, or
/// nothing for a character that draws nothing (a space). Throws std::runtime_error when the font
/// cannot be loaded or cannot draw it.
std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key);

}  // namespace model
