#include "engine/text_block.h"

#include "fonts/line_breaks.h"

#include <algorithm>
#include <cmath>

namespace vq::engine {

namespace {

// Where a line of `extent` pixels starts when centred in `size`. Integer division truncates
// toward zero, as the centring wants (-7 / 2 is -3); in 64 bits the difference cannot
// overflow, and its half always fits 32 bits again.
int32_t CentredStart(int32_t size, int32_t extent) {
  return static_cast<int32_t>((int64_t{size} - extent) / 2);
}

int32_t LineStart(LineAlign align, int32_t width, int32_t lineWidth, int32_t margin) {
  switch (align) {
    case LineAlign::kLeft:
      return margin;
    case LineAlign::kRight:
      return static_cast<int32_t>(int64_t{width} - margin - lineWidth);
    case LineAlign::kCenter:
      break;
  }
  return CentredStart(width, lineWidth);
}

bool HasUnits(const TextBlock& block) {
  return std::any_of(block.lines.begin(), block.lines.end(),
                     [](const BlockLine& line) { return !line.measured.units.empty(); });
}

// The lines of the text as they will stand, each measured.
void MeasureLines(std::string_view text, const fonts::FontStyle& style, int32_t width, bool wrap,
                  TextBlock& block) {
  for (const std::string_view line : fonts::SplitLines(text)) {
    if (!wrap) {
      block.lines.push_back({fonts::MeasureLine(style, line)});
      continue;
    }
    const fonts::WrappedLine wrapped = fonts::WrapLine(line, style, width);
    block.wrapped = block.wrapped || wrapped.lines.size() > 1;
    block.overlongWords.insert(block.overlongWords.end(), wrapped.overlongWords.begin(),
                               wrapped.overlongWords.end());
    for (const std::string_view piece : wrapped.lines) {
      block.lines.push_back({fonts::MeasureLine(style, piece)});
    }
  }
}

}  // namespace

fonts::FontStyle StyleOf(const TextFont& font) {
  return {font.name, font.size, font.bold, font.italic};
}

double EdgeMargin(int32_t lineHeight) { return lineHeight / 10.0; }

TextBlock LayOutBlock(std::string_view text, const TextFont& font, int32_t width, int32_t height,
                      const LineOptions& options) {
  TextBlock block;
  const fonts::FontStyle style = StyleOf(font);
  // Wrapped lines keep the margin from both edges that an aligned line keeps from one.
  const int32_t wrapWidth =
      options.wrap
          ? static_cast<int32_t>(
                width - 2 * std::lround(EdgeMargin(fonts::MeasureTextExtent(style, "").height)))
          : width;
  MeasureLines(text, style, wrapWidth, options.wrap, block);
  block.lineHeight = block.lines.front().measured.extent.height;
  const double pitch = block.lineHeight * options.spacing;
  const auto lastTop = static_cast<int32_t>(std::lround(pitch * (block.lines.size() - 1)));
  block.height = lastTop + block.lineHeight;
  const int32_t top = CentredStart(height, block.height);
  const auto margin = static_cast<int32_t>(std::lround(EdgeMargin(block.lineHeight)));
  for (size_t k = 0; k < block.lines.size(); ++k) {
    BlockLine& line = block.lines[k];
    const int32_t lineWidth = line.measured.extent.width;
    block.width = std::max(block.width, lineWidth);
    line.x = LineStart(options.align, width, lineWidth, margin);
    line.y = top + static_cast<int32_t>(std::lround(pitch * static_cast<double>(k)));
  }
  if (!HasUnits(block)) block.width = block.height = 0;  // nothing shows
  return block;
}

FittedSize FitFontSize(std::string_view text, const TextFont& font, int32_t width, int32_t height,
                       const LineOptions& options) {
  TextFont trial = font;
  const auto fitsAt = [&](int32_t size) {
    trial.size = size;
    const TextBlock block = LayOutBlock(text, trial, width, height, options);
    const double margin = EdgeMargin(block.lineHeight);
    return (block.width == 0 && block.height == 0) ||
           (block.width + 2 * margin <= width && block.height + 2 * margin <= height);
  };
  if (fitsAt(font.size)) return {font.size, true};
  // The largest size that fits lies in [fits, tooLarge): a smaller size never takes more room.
  int32_t fits = 0, tooLarge = font.size;
  while (tooLarge - fits > 1) {
    const int32_t middle = fits + (tooLarge - fits) / 2;
    (fitsAt(middle) ? fits : tooLarge) = middle;
  }
  return fits == 0 ? FittedSize{1, false} : FittedSize{fits, true};
}

}  // namespace vq::engine
