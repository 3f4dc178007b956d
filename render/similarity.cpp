/*
 * Computes the mean SSIM of two RGBA pictures' luma over windows spaced kStep pixels apart.
 * LumaSsim checks the sizes and lists the windows. When both pictures are opaque it scores them
 * once; otherwise it drops windows transparent in both and scores over black and over white,
 * keeping the lower score. LumaOver turns premultiplied pixels into luma over a grey ground, and
 * MeanSsim averages each window's SSIM from running sums.
 */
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

std::vector<double> LumaOver(std::span<const uint8_t> pixels, double ground) {
  std::vector<double> luma(pixels.size() / 4);
  for (std::size_t i = 0; i < luma.size(); ++i) {
    const uint8_t* p = &pixels[i * 4];
    // The ground shows through by 1 - alpha: with alpha 128 and ground 255, each premultiplied
    // channel gains 255 * 127 / 255 = 127.
    const double under = ground * (255 - p[3]) / 255;
    luma[i] = 0.2126 * (p[0] + under) + 0.7152 * (p[1] + under) + 0.0722 * (p[2] + under);
  }
  return luma;
}

bool Opaque(std::span<const uint8_t> pixels) {
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] != 255) return false;
  }
  return true;
}

// The windows' top-left corners.
struct Window {
  int left, top;
};

std::vector<Window> Windows(int width, int height, int across, int down) {
  std::vector<Window> windows;
  // Corners stop where a window would pass the edge. A width of 22 with 8-pixel windows gives
  // lefts 0, 4, 8 and 12, so its last two columns fall in no window.
  for (int top = 0; top + down <= height; top += kStep) {
    for (int left = 0; left + across <= width; left += kStep) windows.push_back({left, top});
  }
  return windows;
}

// Whether a window of a and b shows nothing in either: every pixel wholly transparent.
bool Empty(std::span<const uint8_t> a, std::span<const uint8_t> b, int width, Window w, int across,
           int down) {
  for (int y = w.top; y < w.top + down; ++y) {
    for (int x = w.left; x < w.left + across; ++x) {
      const std::size_t alpha = (static_cast<std::size_t>(y) * width + x) * 4 + 3;
      if (a[alpha] != 0 || b[alpha] != 0) return false;
    }
  }
  return true;
}

double MeanSsim(const std::vector<double>& lumaA, const std::vector<double>& lumaB, int width,
                const std::vector<Window>& windows, int across, int down) {
  const double n = static_cast<double>(across) * down;
  double sum = 0;
  for (const Window& w : windows) {
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int y = w.top; y < w.top + down; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width;
      for (int x = w.left; x < w.left + across; ++x) {
        const double va = lumaA[row + x], vb = lumaB[row + x];
        sa += va;
        sb += vb;
        saa += va * va;
        sbb += vb * vb;
        sab += va * vb;
      }
    }
    const double meanA = sa / n, meanB = sb / n;
    // Variance and covariance come from the running sums as E[v*v] - E[v]^2, over n = across *
    // down pixels.
    const double varianceA = saa / n - meanA * meanA, varianceB = sbb / n - meanB * meanB;
    const double covariance = sab / n - meanA * meanB;
    // The luminance term times the contrast-structure term. The constants keep both finite on flat
    // black windows, and two identical windows give exactly 1.
    sum += (2 * meanA * meanB + kLuminance) * (2 * covariance + kContrast) /
           ((meanA * meanA + meanB * meanB + kLuminance) * (varianceA + varianceB + kContrast));
  }
  // The list is never empty here: across and down never exceed the picture, so the window at (0,
  // 0) always fits, and LumaSsim returns before this when filtering empties it.
  return sum / static_cast<double>(windows.size());
}

}  // namespace

double LumaSsim(std::span<const uint8_t> a, std::span<const uint8_t> b, int width, int height) {
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  if (width <= 0 || height <= 0 || a.size() != bytes || b.size() != bytes) {
    throw std::invalid_argument("pictures of different sizes have no similarity");
  }
  const int across = std::min(kWindow, width), down = std::min(kWindow, height);
  std::vector<Window> windows = Windows(width, height, across, down);
  // Opaque pictures look the same over any ground, so one score over black is enough.
  if (Opaque(a) && Opaque(b)) {
    return MeanSsim(LumaOver(a, 0), LumaOver(b, 0), width, windows, across, down);
  }
  // A window transparent in both scores 1 over either ground and would only pull the mean toward
  // 1.
  std::erase_if(windows, [&](Window w) { return Empty(a, b, width, w, across, down); });
  // Both pictures are wholly transparent, so nothing tells them apart.
  if (windows.empty()) return 1;
  double lowest = 1;
  for (const double ground : {0.0, 255.0}) {
    lowest = std::min(
        lowest, MeanSsim(LumaOver(a, ground), LumaOver(b, ground), width, windows, across, down));
  }
  return lowest;
}

}  // namespace vq::render
