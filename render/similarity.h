#pragma once
// How alike two pictures look: the structural similarity (SSIM) of their brightness.

#include <cstdint>
#include <span>

namespace vq::render {

/// The mean SSIM of two premultiplied RGBA pictures of width x height, on the luma (BT.709)
/// of each, over 8 x 8 windows 4 pixels apart (one window the picture's size where it is
/// smaller): 1 for the same picture, lower as they part. Where either picture is not opaque,
/// both are laid over black and over white and the lower figure counts, so that an error in
/// coverage shows whatever the colour it covers with; and windows left empty (wholly
/// transparent) in both are not counted, so that a small sticker's errors are not lost in the
/// ground around it. Both hold width * height * 4 bytes.
double LumaSsim(std::span<const uint8_t> a, std::span<const uint8_t> b, int width, int height);

}  // namespace vq::render
