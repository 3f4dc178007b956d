#include "model/movie_builder.h"

#include "fonts/text_units.h"  // IsValidUtf8
#include "model/call_units.h"
#include "swf/velloranflash_layouts.h"

#include <new>
#include <span>
#include <string>

namespace model {
namespace {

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

// The UTF-8 text of a unit that follows the fifteen glyph parameters, into text.
void ReadUnitText(int32_t count, const int32_t* params, std::string& text) {
  const int32_t length = count > FLASH_GLYPH_TEXT_LENGTH ? params[FLASH_GLYPH_TEXT_LENGTH] : 0;
  if (length < 1 || length > count - FLASH_GLYPH_TEXT - 1) {
    throw MovieError(
        "makeShape: a unit's text needs its length and as many bytes after the glyph "
        "parameters, count " +
        std::to_string(count));
  }
  text.resize(static_cast<std::size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    text[i] =
        static_cast<char>(ColorByte(params[FLASH_GLYPH_TEXT + i], "a byte of the unit's text"));
  }
  if (!fonts::IsValidUtf8(text)) throw MovieError("makeShape: the unit's text is not UTF-8");
}

}  // namespace

// Runs a call on a whole movie. Running out of memory half-way may have cost the movie a part
// the calls asked for: it is no longer whole. Other failures come before any change.
template <typename Call>
decltype(auto) MovieBuilder::Guarded(Call call) {
  if (broken_) {
    throw MovieError("the movie is incomplete after an earlier failure (start a new one)");
  }
  try {
    return call();
  } catch (const std::bad_alloc&) {
    broken_ = true;
    throw;
  }
}

void MovieBuilder::SetBkColor(int32_t red, int32_t green, int32_t blue) {
  Guarded([&] {
    movie_.background =
        Rgb{ColorByte(red, "red"), ColorByte(green, "green"), ColorByte(blue, "blue")};
  });
}

int32_t MovieBuilder::MakeShape(const char* fontName, int32_t code, int32_t count,
                                const int32_t* params) {
  return Guarded([&] {
    if (fontName == nullptr) throw MovieError("makeShape: no font name");
    if ((code < 0 || code > 255) && code != FLASH_CODE_UNIT_TEXT) {
      throw MovieError("makeShape: character code must be 0..255 or " +
                       std::to_string(FLASH_CODE_UNIT_TEXT) + " (a unit's text), not " +
                       std::to_string(code));
    }
    constexpr int32_t kCount = FLASH_GLYPH_PARAM_COUNT + 1;
    if (params == nullptr || count < kCount) {
      throw MovieError("makeShape: expected " + std::to_string(FLASH_GLYPH_PARAM_COUNT) +
                       " glyph parameters (count " + std::to_string(kCount) + "), got count " +
                       std::to_string(count));
    }
    GlyphKey key;
    key.family = fontName;
    if (code == FLASH_CODE_UNIT_TEXT) {
      ReadUnitText(count, params, unitText_);
      key.text = unitText_;
    } else {
      key.code = static_cast<uint8_t>(code);
    }
    key.color = {
        ColorByte(params[FLASH_GLYPH_RED], "red"), ColorByte(params[FLASH_GLYPH_GREEN], "green"),
        ColorByte(params[FLASH_GLYPH_BLUE], "blue"), ColorByte(params[FLASH_GLYPH_ALPHA], "alpha")};
    key.bold = params[FLASH_GLYPH_BOLD] != 0;
    key.italic = params[FLASH_GLYPH_ITALIC] != 0;
    key.underline = params[FLASH_GLYPH_UNDERLINE] != 0;
    key.strikeout = count > FLASH_GLYPH_STRIKEOUT + 1 && params[FLASH_GLYPH_STRIKEOUT] != 0;
    return MakeCharacter(key);
  });
}

void MovieBuilder::TransformObject(int32_t id, int32_t sameId, const int32_t* block) {
  Guarded([&] {
    if (id != sameId) {
      throw MovieError("transformObject: the two ids differ (" + std::to_string(id) + " and " +
                       std::to_string(sameId) + ")");
    }
    if (block == nullptr) throw MovieError("transformObject: no transform block");
    Place(id, PlacementFromBlock(
                  std::span<const int32_t, FLASH_TXFM_BLOCK_SIZE>(block, FLASH_TXFM_BLOCK_SIZE)));
  });
}

void MovieBuilder::ShowFrame() {
  Guarded([&] { CloseFrame(); });
}

const Movie& MovieBuilder::Finish(int32_t width, int32_t height, int32_t frameRate) {
  return Guarded([&]() -> const Movie& {
    if (!open_.changes.empty() || frameCount_ == 0) CloseFrame();
    movie_.width = StageLength(width);
    movie_.height = StageLength(height);
    movie_.frameRate8_8 = FrameRate8_8(frameRate);
    return movie_;
  });
}

int32_t MovieBuilder::MakeCharacter(const GlyphKey& key) {
  if (movie_.characters.size() >= static_cast<std::size_t>(kMaxCharacters)) {
    throw MovieError("too many characters for one movie (at most " +
                     std::to_string(kMaxCharacters) + ")");
  }
  const std::optional<uint32_t>* made = shapes_.Find(key);
  if (made == nullptr) {
    std::optional<fonts::GlyphOutline> outline = LoadGlyph(key);
    std::optional<uint32_t> shape;
    if (outline) {
      shape = static_cast<uint32_t>(movie_.shapes.size());
      movie_.shapes.push_back({std::move(*outline), key.color});
    }
    made = &shapes_.Add(key, shape);
  }
  movie_.characters.push_back({*made});
  openChange_.push_back(0);
  return static_cast<int32_t>(movie_.characters.size());
}

void MovieBuilder::Place(int32_t id, const Placement& placement) {
  if (id < 1 || static_cast<std::size_t>(id) > movie_.characters.size()) {
    throw MovieError("no character with id " + std::to_string(id));
  }
  const auto index = static_cast<std::size_t>(id - 1);
  if (!movie_.characters[index].shape) return;  // nothing to show
  uint32_t& slot = openChange_[index];
  if (slot != 0) {
    open_.changes[slot - 1].placement = placement;  // the last call in a frame wins
    return;
  }
  open_.changes.push_back({static_cast<uint32_t>(id), placement});
  slot = static_cast<uint32_t>(open_.changes.size());
}

void MovieBuilder::CloseFrame() {
  if (frameCount_ >= static_cast<std::size_t>(kMaxFrames)) {
    throw MovieError("too many frames for one movie (at most " + std::to_string(kMaxFrames) + ")");
  }
  for (const PlacementChange& change : open_.changes) openChange_[change.character - 1] = 0;
  if (onFrame_) {
    onFrame_(open_);
    open_.changes.clear();  // its room is kept for the next frame
  } else {
    movie_.frames.push_back(std::move(open_));
    open_ = {};
  }
  ++frameCount_;
}

}  // namespace model
