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
  bool operator==(const GlyphKeyView&) const = default;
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

  GlyphKeyView view() const {
    return {family, code, text, color, bold, italic, underline, strikeout};
  }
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

/// A hash of every field that tells two keys apart, the same for a key and its view.
struct GlyphKeyHash {
  using is_transparent = void;
  std::size_t operator()(const GlyphKeyView& key) const;
  std::size_t operator()(const GlyphKey& key) const { return (*this)(key.view()); }
};

/// Keys and views compared alike, so that a view finds its key.
struct GlyphKeyEqual {
  using is_transparent = void;
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return ViewOf(a) == ViewOf(b);
  }

 private:
  static GlyphKeyView ViewOf(const GlyphKey& key) { return key.view(); }
  static const GlyphKeyView& ViewOf(const GlyphKeyView& view) { return view; }
};

/// Pixels per em of the shapes: 48 points at 96 pixels per inch.
inline constexpr int kShapePixelsPerEm = 64;

/// The outline of a character or unit of text at 48 points, origin at the top-left of its cell, or
/// nothing for a character that draws nothing (a space). Throws std::runtime_error when the font
/// cannot be loaded or cannot draw it.
std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key);

}  // namespace model
