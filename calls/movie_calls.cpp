/*
 * Checks the movie library's calls and turns them into steps of a movie builder, throwing a
 * MovieError that names the call and the bad value at the first failure. SetGlyphStyle only stores
 * a style in glyphStyle_, which every later glyph makeShape copies into its key until the next
 * SetGlyphStyle; boxes ignore it. A unit's text is read into unitText_, and the key's texts point
 * into it and into fontName, so each unit-text call overwrites the previous one's bytes. Finish
 * hands the builder a stage size and frame rate held to the ranges a player reads.
 */
#include "calls/movie_calls.h"

#include "calls/box_outline.h"
#include "calls/call_units.h"
#include "calls/glyph_loading.h"
#include "fonts/text_units.h"  // IsValidUtf8
#include "libvelloranflash/velloranflash_layouts.h"

#include <span>
#include <string>

namespace vq::calls {
namespace {

using model::MovieError;

[[noreturn]] void ThrowNotAByte(int32_t value, const char* what) {
  throw MovieError(std::string(what) + " must be 0..255, not " + std::to_string(value));
}

// Checked on every byte of every call: the rare failure is kept out of the way.
inline uint8_t ColorByte(int32_t value, const char* what) {
  if (value < 0 || value > 255) [[unlikely]] {
    ThrowNotAByte(value, what);
  }
  return static_cast<uint8_t>(value);
}

// Zero is accepted; widened to long for outline widths and box sizes.
long Length(int32_t value, const char* what) {
  if (value < 0) {
    throw MovieError(std::string(what) + " must be 0 or more, not " + std::to_string(value));
  }
  return value;
}

// Reads four consecutive parameters from index red as red, green, blue, alpha; an error names the
// channel, such as "setGlyphStyle: the outline's alpha".
model::Rgba ColorAt(const int32_t* params, int red, const char* what) {
  const std::string name(what);
  return {ColorByte(params[red], (name + " red").c_str()),
          ColorByte(params[red + 1], (name + " green").c_str()),
          ColorByte(params[red + 2], (name + " blue").c_str()),
          ColorByte(params[red + 3], (name + " alpha").c_str())};
}

// The glyph style setGlyphStyle's parameters ask for.
model::GlyphStyle GlyphStyleOf(int32_t count, const int32_t* params) {
  // A count of 0 resets to plain glyphs without reading params, which may then be null.
  if (count == 0) return {};
  // Any other count must be exactly the full parameter count.
  if (count != FLASH_STYLE_PARAM_COUNT || params == nullptr) {
    throw MovieError("setGlyphStyle: expected count " + std::to_string(FLASH_STYLE_PARAM_COUNT) +
                     " with its parameters, or 0 for plain glyphs, not " + std::to_string(count));
  }
  model::GlyphStyle style;
  if (params[FLASH_STYLE_HAS_OUTLINE] != 0) {
    style.outline = model::Stroke{
        ColorAt(params, FLASH_STYLE_OUTLINE_R, "setGlyphStyle: the outline's"),
        Length(params[FLASH_STYLE_OUTLINE_WIDTH], "setGlyphStyle: the outline's width")};
  }
  if (params[FLASH_STYLE_HAS_SHADOW] != 0) {
    // The offsets are taken as they are and may be negative; only the blur must be 0 or more.
    style.shadow =
        model::Shadow{ColorAt(params, FLASH_STYLE_SHADOW_R, "setGlyphStyle: the shadow's"),
                      params[FLASH_STYLE_SHADOW_DX], params[FLASH_STYLE_SHADOW_DY],
                      Length(params[FLASH_STYLE_SHADOW_BLUR], "setGlyphStyle: the shadow's blur")};
  }
  if (params[FLASH_STYLE_HAS_GRADIENT] != 0) {
    // The gradient's band is not set here: GlyphRequest fills it from the glyph's font through
    // SpanCell.
    style.gradient = model::Gradient{
        ColorAt(params, FLASH_STYLE_GRADIENT_TOP_R, "setGlyphStyle: the gradient's top"),
        ColorAt(params, FLASH_STYLE_GRADIENT_BOTTOM_R, "setGlyphStyle: the gradient's bottom")};
  }
  return style;
}

// The shape a makeShape call with the code FLASH_CODE_BOX asks for.
model::Shape BoxShape(int32_t count, const int32_t* params) {
  // Width, height and radius must each be 0 or more; RoundedRectangle then gives an empty outline
  // for zero width or height and limits the radius to half the shorter side.
  if (params == nullptr || count != FLASH_BOX_PARAM_COUNT + 1) {
    throw MovieError("makeShape: a box has " + std::to_string(FLASH_BOX_PARAM_COUNT) +
                     " parameters (count " + std::to_string(FLASH_BOX_PARAM_COUNT + 1) +
                     "), not count " + std::to_string(count));
  }
  model::Shape box;
  box.color = ColorAt(params, FLASH_BOX_RED, "makeShape: the box's");
  box.outline = RoundedRectangle(Length(params[FLASH_BOX_WIDTH], "makeShape: the box's width"),
                                 Length(params[FLASH_BOX_HEIGHT], "makeShape: the box's height"),
                                 Length(params[FLASH_BOX_RADIUS], "makeShape: the box's radius"));
  return box;
}

// The UTF-8 text of a unit that follows the fifteen glyph parameters, into text.
void ReadUnitText(int32_t count, const int32_t* params, std::string& text) {
  // The length is read only when count reaches past its slot; otherwise it is 0 and fails the
  // check. The bound keeps the last byte's index, FLASH_GLYPH_TEXT + length - 1, below count - 1,
  // the same one-more count the other checks use.
  const int32_t length = count > FLASH_GLYPH_TEXT_LENGTH ? params[FLASH_GLYPH_TEXT_LENGTH] : 0;
  if (length < 1 || length > count - FLASH_GLYPH_TEXT - 1) {
    throw MovieError(
        "makeShape: a unit's text needs its length and as many bytes after the glyph "
        "parameters, count " +
        std::to_string(count));
  }
  // Each byte goes through ColorByte, so a value outside 0..255 fails as "a byte of the unit's
  // text".
  text.resize(static_cast<std::size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    text[i] =
        static_cast<char>(ColorByte(params[FLASH_GLYPH_TEXT + i], "a byte of the unit's text"));
  }
  // Checked only once all bytes are in, so a multi-byte sequence is judged whole.
  if (!fonts::IsValidUtf8(text)) throw MovieError("makeShape: the unit's text is not UTF-8");
}

// The glyph a makeShape call names, in style; its texts are borrowed from fontName and
// unitText.
model::GlyphKey GlyphRequest(const char* fontName, int32_t code, int32_t count,
                             const int32_t* params, const model::GlyphStyle& style,
                             std::string& unitText) {
  if (fontName == nullptr) throw MovieError("makeShape: no font name");
  // MakeShape handles FLASH_CODE_BOX before calling here, so the code left is a code-page byte or
  // a unit's text.
  if ((code < 0 || code > 255) && code != FLASH_CODE_UNIT_TEXT) {
    throw MovieError("makeShape: character code must be 0..255, " +
                     std::to_string(FLASH_CODE_UNIT_TEXT) + " (a unit's text) or " +
                     std::to_string(FLASH_CODE_BOX) + " (a box), not " + std::to_string(code));
  }
  constexpr int32_t kCount = FLASH_GLYPH_PARAM_COUNT + 1;
  // Checked before any parameter is read.
  if (params == nullptr || count < kCount) {
    throw MovieError("makeShape: expected " + std::to_string(FLASH_GLYPH_PARAM_COUNT) +
                     " glyph parameters (count " + std::to_string(kCount) + "), got count " +
                     std::to_string(count));
  }
  model::GlyphKey key;
  key.family = fontName;
  if (code == FLASH_CODE_UNIT_TEXT) {
    ReadUnitText(count, params, unitText);
    key.text = unitText;
  } else {
    key.code = static_cast<uint8_t>(code);
  }
  key.color = {
      ColorByte(params[FLASH_GLYPH_RED], "red"), ColorByte(params[FLASH_GLYPH_GREEN], "green"),
      ColorByte(params[FLASH_GLYPH_BLUE], "blue"), ColorByte(params[FLASH_GLYPH_ALPHA], "alpha")};
  key.bold = params[FLASH_GLYPH_BOLD] != 0;
  key.italic = params[FLASH_GLYPH_ITALIC] != 0;
  key.underline = params[FLASH_GLYPH_UNDERLINE] != 0;
  // Strikeout is optional: a call whose count stops before its slot gets none.
  key.strikeout = count > FLASH_GLYPH_STRIKEOUT + 1 && params[FLASH_GLYPH_STRIKEOUT] != 0;
  key.style = style;
  // Runs last because the band depends on the family, bold and italic set above; it throws if that
  // font cannot be loaded.
  if (key.style.gradient) SpanCell(*key.style.gradient, key);
  return key;
}

}  // namespace

// The builder loads every glyph key's outline through LoadGlyph.
MovieCalls::MovieCalls() : builder_(LoadGlyph) {}

void MovieCalls::SetBkColor(int32_t red, int32_t green, int32_t blue) {
  builder_.SetBackground(
      {ColorByte(red, "red"), ColorByte(green, "green"), ColorByte(blue, "blue")});
}

// A call that throws leaves the previous style in place, since the assignment never happens.
void MovieCalls::SetGlyphStyle(int32_t count, const int32_t* params) {
  glyphStyle_ = GlyphStyleOf(count, params);
}

int32_t MovieCalls::MakeShape(const char* fontName, int32_t code, int32_t count,
                              const int32_t* params) {
  // Boxes skip the font name and the current glyph style.
  if (code == FLASH_CODE_BOX) return builder_.MakeCharacter(BoxShape(count, params));
  return builder_.MakeCharacter(
      GlyphRequest(fontName, code, count, params, glyphStyle_, unitText_));
}

void MovieCalls::TransformObject(int32_t id, int32_t sameId, const int32_t* block) {
  // Both ids must be the same object, e.g. 3 and 3.
  if (id != sameId) {
    throw MovieError("transformObject: the two ids differ (" + std::to_string(id) + " and " +
                     std::to_string(sameId) + ")");
  }
  if (block == nullptr) throw MovieError("transformObject: no transform block");
  // The block must hold FLASH_TXFM_BLOCK_SIZE values, read as a fixed-size span.
  builder_.Place(id, PlacementFromBlock(std::span<const int32_t, FLASH_TXFM_BLOCK_SIZE>(
                         block, FLASH_TXFM_BLOCK_SIZE)));
}

const model::Movie& MovieCalls::Finish(int32_t width, int32_t height, int32_t frameRate) {
  // Out-of-range values are held rather than rejected: width 0 becomes 1 pixel and rate 0 becomes
  // 1/256 frames per second.
  return builder_.Finish(StageLength(width), StageLength(height), FrameRate8_8(frameRate));
}

}  // namespace vq::calls
