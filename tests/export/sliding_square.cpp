/*
 * Draws the test animation's frames as premultiplied RGBA bytes and wraps them as an
 * exports::Animation that draws each one on demand. Picture lays a soft-edged square, sliding
 * right 2.35 px a frame, over the background, then a half-opaque bar over both, always compositing
 * premultiplied colours source-over. AsAnimation's callback redraws into one shared buffer on
 * every call.
 */
#include "sliding_square.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vq::exports {
namespace {

struct Rgba {
  double r, g, b, a;
};

// Source-over with premultiplied colours.
Rgba Over(Rgba top, Rgba bottom) {
  // The top colour is already scaled by its alpha, so only the bottom is weighted: a top at alpha
  // 0.25 keeps three quarters of the bottom.
  return {top.r + bottom.r * (1 - top.a), top.g + bottom.g * (1 - top.a),
          top.b + bottom.b * (1 - top.a), top.a + bottom.a * (1 - top.a)};
}

// How much of the pixel at x, y a square [left, left + size) covers, edges antialiased.
double Coverage(double x, double y, double left, double top, double size) {
  const auto span = [](double from, double to, double pixel) {
    // The overlap of [from, to) with the pixel's own [pixel, pixel + 1): from 3.4 at pixel 3 gives
    // 0.6, and a span missing the pixel clamps to 0.
    return std::clamp(std::min(to, pixel + 1) - std::max(from, pixel), 0.0, 1.0);
  };
  return span(left, left + size, x) * span(top, top + size, y);
}

}  // namespace

std::vector<uint8_t> SlidingSquare::Picture(std::size_t frame) const {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  const Rgba background = transparent ? Rgba{0, 0, 0, 0} : Rgba{1.0, 0.96, 0.85, 1};
  const double size = height * 0.5;
  // The square starts half off the left edge: at height 72 it is 36 px, so left is -18 at frame 0
  // and 5.5 at frame 10.
  const double left = -size / 2 + static_cast<double>(frame) * 2.35;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double square = Coverage(x, y, left, height * 0.2, size);
      // Half opaque, from 60% of the width across a quarter of it, cut off sharply below 60% of
      // the height.
      const double bar =
          0.5 * Coverage(x, y, width * 0.6, 0, width * 0.25) * (y < height * 0.6 ? 1.0 : 0.0);
      Rgba pixel = Over({0.8 * square, 0.1 * square, 0.2 * square, square}, background);
      pixel = Over({0.1 * bar, 0.3 * bar, 0.9 * bar, bar}, pixel);
      uint8_t* out = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      out[0] = static_cast<uint8_t>(std::lround(pixel.r * 255));
      out[1] = static_cast<uint8_t>(std::lround(pixel.g * 255));
      out[2] = static_cast<uint8_t>(std::lround(pixel.b * 255));
      out[3] = static_cast<uint8_t>(std::lround(pixel.a * 255));
    }
  }
  return pixels;
}

exports::Animation SlidingSquare::AsAnimation(std::size_t* picturesDrawn) const {
  exports::Animation animation;
  animation.width = width;
  animation.height = height;
  animation.rate = rate;
  animation.frameCount = frames;
  animation.transparent = transparent;
  auto held = std::make_shared<std::vector<uint8_t>>();
  // The square is captured by copy, so the animation outlives it; a counter pointer, if given,
  // must outlive the animation.
  animation.picture = [square = *this, held, picturesDrawn](std::size_t frame) {
    if (picturesDrawn) ++*picturesDrawn;
    *held = square.Picture(frame);
    // The span points into the shared buffer, which the next call overwrites.
    return std::span<const uint8_t>(*held);
  };
  return animation;
}

}  // namespace vq::exports
