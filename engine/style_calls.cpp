/*
 * Turns a text style into movie library arguments. Pixel lengths become 1/64-pixel units of the
 * 48-point shape at the font size. Outline, shadow and gradient are packed into one glyph style
 * array. Each line with characters gets its own box shape. MakeLineBoxes only defines the boxes
 * and records their corners; PlaceLineBoxes puts them into the open frame afterwards.
 */
#include "engine/style_calls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq::engine {
namespace {

// A shape's 1/64 pixels in a length of the movie's pixels: 48 points are 64 pixels per em.
constexpr double kShapeUnitsPerPoint = 64.0 * 48.0;

// Saturates instead of wrapping, so an oversized length or padding pins to the int32 limits.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// red is the position of the red entry; green, blue and alpha take the next three positions.
void PutColor(GlyphStyleParams& params, int red, const model::Rgba& color) {
  params[static_cast<size_t>(red)] = color.r;
  params[static_cast<size_t>(red) + 1] = color.g;
  params[static_cast<size_t>(red) + 2] = color.b;
  params[static_cast<size_t>(red) + 3] = color.a;
}

}  // namespace

int32_t ShapeLength(int32_t pixels, int32_t fontSize) {
  // For example, 2 pixels at size 24 gives 2 × 3072 / 24 = 256 units. A size below 1 counts as 1,
  // which avoids dividing by zero.
  return Clamped(std::llround(pixels * kShapeUnitsPerPoint / std::max(fontSize, 1)));
}

std::optional<GlyphStyleParams> GlyphStyleParamsOf(const TextStyle& style, int32_t fontSize) {
  if (!style.outline && !style.shadow && !style.gradient) return std::nullopt;
  // The positions of any part the style lacks stay 0.
  GlyphStyleParams params{};
  if (const auto& outline = style.outline) {
    params[FLASH_STYLE_HAS_OUTLINE] = 1;
    PutColor(params, FLASH_STYLE_OUTLINE_R, outline->color);
    params[FLASH_STYLE_OUTLINE_WIDTH] = ShapeLength(outline->width, fontSize);
  }
  if (const auto& shadow = style.shadow) {
    params[FLASH_STYLE_HAS_SHADOW] = 1;
    PutColor(params, FLASH_STYLE_SHADOW_R, shadow->color);
    params[FLASH_STYLE_SHADOW_DX] = ShapeLength(shadow->dx, fontSize);
    params[FLASH_STYLE_SHADOW_DY] = ShapeLength(shadow->dy, fontSize);
    params[FLASH_STYLE_SHADOW_BLUR] = ShapeLength(shadow->blur, fontSize);
  }
  if (const auto& gradient = style.gradient) {
    params[FLASH_STYLE_HAS_GRADIENT] = 1;
    PutColor(params, FLASH_STYLE_GRADIENT_TOP_R, gradient->top);
    PutColor(params, FLASH_STYLE_GRADIENT_BOTTOM_R, gradient->bottom);
  }
  return params;
}

std::vector<LineBox> MakeLineBoxes(movielib::MovieLibrary& library, const TextBlock& block,
                                   const BoxStyle& box) {
  // Shown at scale 1, so that a pixel of the shape is a pixel of the movie.
  constexpr int64_t kUnitsPerPixel = 64;
  const int64_t padding = box.padding;
  std::vector<LineBox> boxes;
  for (const BlockLine& line : block.lines) {
    // Lines without units get no box, so the result can be shorter than block.lines.
    if (line.measured.units.empty()) continue;
    std::array<int32_t, FLASH_BOX_PARAM_COUNT> params{};
    // For example, a 100-pixel line with padding 4 gives (100 + 8) × 64 = 6912 units.
    params[FLASH_BOX_WIDTH] = Clamped((line.measured.extent.width + 2 * padding) * kUnitsPerPixel);
    params[FLASH_BOX_HEIGHT] = Clamped((block.lineHeight + 2 * padding) * kUnitsPerPixel);
    params[FLASH_BOX_RADIUS] = Clamped(int64_t{box.radius} * kUnitsPerPixel);
    params[FLASH_BOX_RED] = box.color.r;
    params[FLASH_BOX_GREEN] = box.color.g;
    params[FLASH_BOX_BLUE] = box.color.b;
    params[FLASH_BOX_ALPHA] = box.color.a;
    const int32_t id =
        library.makeShape("", FLASH_CODE_BOX, FLASH_BOX_PARAM_COUNT + 1, params.data());
    // The corner moves up and left by the padding, so the text sits padding pixels inside its box.
    boxes.push_back({id, Clamped(line.x - padding), Clamped(line.y - padding)});
  }
  return boxes;
}

void PlaceLineBoxes(movielib::MovieLibrary& library, const std::vector<LineBox>& boxes) {
  for (const LineBox& box : boxes) {
    movielib::TxfmBlock block{};
    block[FLASH_TXFM_TRANSLATE_X] = box.x;
    block[FLASH_TXFM_TRANSLATE_Y] = box.y;
    library.transformObject(box.id, box.id, block);
  }
}

}  // namespace vq::engine
