#include "render/similarity.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vq::render {
namespace {

constexpr int kWindow = 8;
constexpr int kStep = 4;
// SSIM's usual constants for 8-bit values: (0.01 L)^2 and (0.03 L)^2.
constexpr double kLuminance = (0.01 * 255) * (0.01 * 255);
constexpr double kContrast = (0.03 * 255) * (0.03 * 255);

std::vector<double> LumaOverGrey(std::span<const uint8_t> pixels) {
  std::vector<double> luma(pixels.size() / 4);
  for (std::size_t i = 0; i < luma.size(); ++i) {
    const uint8_t* p = &pixels[i * 4];
    const double ground = 128.0 * (255 - p[3]) / 255;
    luma[i] = 0.2126 * (p[0] + ground) + 0.7152 * (p[1] + ground) + 0.0722 * (p[2] + ground);
  }
  return luma;
}

}  // namespace

double LumaSsim(std::span<const uint8_t> a, std::span<const uint8_t> b, int width, int height) {
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  if (width <= 0 || height <= 0 || a.size() != bytes || b.size() != bytes) {
    throw std::invalid_argument("pictures of different sizes have no similarity");
  }
  const std::vector<double> lumaA = LumaOverGrey(a), lumaB = LumaOverGrey(b);
  const int across = std::min(kWindow, width), down = std::min(kWindow, height);
  const double n = static_cast<double>(across) * down;
  double sum = 0;
  std::size_t windows = 0;
  for (int top = 0; top + down <= height; top += kStep) {
    for (int left = 0; left + across <= width; left += kStep) {
      double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
      for (int y = top; y < top + down; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = left; x < left + across; ++x) {
          const double va = lumaA[row + x], vb = lumaB[row + x];
          sa += va;
          sb += vb;
          saa += va * va;
          sbb += vb * vb;
          sab += va * vb;
        }
      }
      const double meanA = sa / n, meanB = sb / n;
      const double varianceA = saa / n - meanA * meanA, varianceB = sbb / n - meanB * meanB;
      const double covariance = sab / n - meanA * meanB;
      sum += (2 * meanA * meanB + kLuminance) * (2 * covariance + kContrast) /
             ((meanA * meanA + meanB * meanB + kLuminance) * (varianceA + varianceB + kContrast));
      ++windows;
    }
  }
  return sum / static_cast<double>(windows);
}

}  // namespace vq::render
