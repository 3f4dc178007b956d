/*
 * Maps glyph keys to shape indices on two levels: a std::map from style to a heap-held Glyphs
 * block, then a code array or a text hash map inside that block. GlyphsOf caches the last style
 * and its block. Both cached pointers stay valid because map nodes and unique_ptr targets do not
 * move.
 */
#include "model/shape_table.h"

namespace vq::model {

ShapeTable::Glyphs& ShapeTable::GlyphsOf(const GlyphKey& key) {
  const auto sameStyle = [&](const Style& style) {
    return style.family == key.family && style.color == key.color && style.bold == key.bold &&
           style.italic == key.italic && style.underline == key.underline &&
           style.strikeout == key.strikeout && style.glyphStyle == key.style;
  };
  if (lastStyle_ == nullptr || !sameStyle(*lastStyle_)) {
    Style style{std::string(key.family), key.color,     key.bold, key.italic,
                key.underline,           key.strikeout, key.style};
    auto [entry, isNew] = styles_.try_emplace(std::move(style));
    if (isNew) entry->second = std::make_unique<Glyphs>();
    lastStyle_ = &entry->first;
    lastGlyphs_ = entry->second.get();
  }
  return *lastGlyphs_;
}

const std::optional<uint32_t>* ShapeTable::Find(const GlyphKey& key) {
  const Glyphs& glyphs = GlyphsOf(key);
  // The made bit tells a code recorded with no shape apart from a code never seen, since both
  // leave byCode empty.
  if (key.text.empty()) return glyphs.made[key.code] ? &glyphs.byCode[key.code] : nullptr;
  const auto found = glyphs.byText.find(key.text);
  return found != glyphs.byText.end() ? &found->second : nullptr;
}

const std::optional<uint32_t>& ShapeTable::Add(const GlyphKey& key, std::optional<uint32_t> shape) {
  Glyphs& glyphs = GlyphsOf(key);
  if (key.text.empty()) {
    glyphs.made[key.code] = true;
    return glyphs.byCode[key.code] = shape;
  }
  return glyphs.byText.emplace(std::string(key.text), shape).first->second;
}

}  // namespace vq::model
