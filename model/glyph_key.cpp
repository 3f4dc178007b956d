#include "model/glyph_key.h"

#include "fonts/cp1252.h"

#include <functional>

namespace model {

std::size_t GlyphKeyHash::operator()(const GlyphKeyView& key) const {
  const std::hash<std::string_view> text;
  // Code, colour and styles packed in one word: none of them exceeds its bits.
  const uint64_t small =
      uint64_t{key.code} | uint64_t{key.color.r} << 8 | uint64_t{key.color.g} << 16 |
      uint64_t{key.color.b} << 24 | uint64_t{key.color.a} << 32 | uint64_t{key.bold} << 40 |
      uint64_t{key.italic} << 41 | uint64_t{key.underline} << 42 | uint64_t{key.strikeout} << 43;
  std::size_t hash = text(key.family);
  for (const std::size_t part : {text(key.text), std::hash<uint64_t>{}(small)}) {
    hash ^= part + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
  }
  return hash;
}

std::optional<fonts::GlyphOutline> LoadGlyph(const GlyphKey& key) {
  const fonts::GlyphStyle style{key.family, key.bold, key.italic, key.underline, key.strikeout};
  fonts::GlyphOutline outline =
      key.text.empty()
          ? fonts::LoadGlyphOutline(style, fonts::Cp1252ToUnicode(key.code), kShapePixelsPerEm)
          : fonts::LoadUnitOutline(style, key.text, kShapePixelsPerEm);
  if (outline.empty()) return std::nullopt;
  return outline;
}

}  // namespace model
