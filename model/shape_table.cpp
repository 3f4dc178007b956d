#include "model/shape_table.h"

namespace model {

ShapeTable::Glyphs& ShapeTable::GlyphsOf(const GlyphKeyView& key) {
  const auto sameStyle = [&](const Style& style) {
    return style.family == key.family && style.color == key.color && style.bold == key.bold &&
           style.italic == key.italic && style.underline == key.underline &&
           style.strikeout == key.strikeout;
  };
  if (lastStyle_ == nullptr || !sameStyle(*lastStyle_)) {
    Style style{std::string(key.family), key.color,    key.bold, key.italic,
                key.underline,           key.strikeout};
    auto [entry, isNew] = styles_.try_emplace(std::move(style));
    if (isNew) entry->second = std::make_unique<Glyphs>();
    lastStyle_ = &entry->first;
    lastGlyphs_ = entry->second.get();
  }
  return *lastGlyphs_;
}

ShapeTable::Made ShapeTable::Find(const GlyphKeyView& key) {
  const Glyphs& glyphs = GlyphsOf(key);
  if (key.text.empty()) {
    const int32_t entry = glyphs.byCode[key.code];
    if (entry == kNotMade) return {};
    if (entry == kDrawsNothing) return {true, std::nullopt};
    return {true, static_cast<uint32_t>(entry)};
  }
  const auto found = glyphs.byText.find(key.text);
  if (found == glyphs.byText.end()) return {};
  return {true, found->second};
}

void ShapeTable::Add(const GlyphKeyView& key, std::optional<uint32_t> shape) {
  Glyphs& glyphs = GlyphsOf(key);
  if (key.text.empty()) {
    glyphs.byCode[key.code] = shape ? static_cast<int32_t>(*shape) : kDrawsNothing;
  } else {
    glyphs.byText.emplace(std::string(key.text), shape);
  }
}

}  // namespace model
