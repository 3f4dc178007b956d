#pragma once
// The text's style as movie library calls: the glyph style before the glyphs are made, and a
// box behind each line.

#include "engine/text_block.h"
#include "engine/text_layout.h"
#include "engine/text_style.h"
#include "libvelloranflash/velloranflash_layouts.h"
#include "movielib/movie_library.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::engine {

/// setGlyphStyle's parameters, by the positions of FlashStyleParam.
using GlyphStyleParams = std::array<int32_t, FLASH_STYLE_PARAM_COUNT>;

/// A length in movie pixels at a font size as 1/64 pixel of the library's shape, which is
/// drawn at 48 points and shown at size / 48.
int32_t ShapeLength(int32_t pixels, int32_t fontSize);

/// The glyph style of a text style at a font size, or nothing when it draws plain glyphs (a
/// box alone is no glyph style).
std::optional<GlyphStyleParams> GlyphStyleParamsOf(const TextStyle& style, int32_t fontSize);

/// Makes one box shape for each line of the block that has characters: the line's extent
/// (its width, the font's line height) with the padding all round, its corners rounded to the
/// radius. Returns each box's id and the top-left corner it is placed at.
std::vector<LineBox> MakeLineBoxes(movielib::MovieLibrary& library, const TextBlock& block,
                                   const BoxStyle& box);

/// Places the boxes in the open frame, each at its corner at the shape's own size; a box is
/// never moved after, so it stands for the whole movie.
void PlaceLineBoxes(movielib::MovieLibrary& library, const std::vector<LineBox>& boxes);

}  // namespace vq::engine
