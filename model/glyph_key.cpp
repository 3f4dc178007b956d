#include "model/glyph_key.h"

#include "fonts/cp1252.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace model {

std::size_t GlyphKeyHash::operator()(const GlyphKeyView& key) const {
  // A movie's calls nearly always name one family: its length and first bytes tell families
  // apart well enough, and save hashing the name on every call. Equal keys still compare whole.
  uint64_t familyStart = 0;
  std::memcpy(&familyStart, key.family.data(), std::min(key.family.size(), sizeof familyStart));
  // Code, colour and styles packed in one word: none of them exceeds its bits.
  const uint64_t small = uint64_t{key.code} | uint64_t{key.color.r} << 8 |
                         uint64_t{key.color.g} << 16 | uint64_t{key.color.b} << 24 |
                         uint64_t{key.color.a} << 32 | uint64_t{key.bold} << 40 |
                         uint64_t{key.italic} << 41 | uint64_t{key.underline} << 42 |
                         uint64_t{key.strikeout} << 43 | uint64_t{key.family.size()} << 48;
  std::size_t hash = std::hash<uint64_t>{}(familyStart);
  const std::size_t text = key.text.empty() ? 0 : std::hash<std::string_view>{}(key.text);
  for (const std::size_t part : {text, std::hash<uint64_t>{}(small)}) {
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
