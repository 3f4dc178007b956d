/*
 * Encodes a rendered picture through libpng's simplified write API. It drops the alpha channel
 * when every pixel is opaque and converts to straight alpha otherwise.
 */
#include "export/png/png_encoder.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vq::exports::png {
namespace {

bool Opaque(const render::Image& picture) {
  // Starts at index 3, the alpha byte of the first RGBA pixel, and steps one pixel at a time. An
  // empty picture counts as opaque.
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4) {
    if (picture.pixels[i] != 255) return false;
  }
  return true;
}

std::vector<uint8_t> WithoutAlpha(const render::Image& picture) {
  std::vector<uint8_t> rgb;
  // Keeps the first three bytes of each four-byte pixel, so 8 bytes of RGBA become 6 of RGB.
  rgb.reserve(picture.pixels.size() / 4 * 3);
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
    rgb.insert(rgb.end(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(i),
               picture.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  return rgb;
}

}  // namespace

std::vector<uint8_t> EncodePng(const render::Image& picture) {
  const bool opaque = Opaque(picture);
  const std::vector<uint8_t> samples =
      opaque ? WithoutAlpha(picture) : render::StraightAlpha(picture).pixels;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  // The stride matches the chosen format: 3 bytes a pixel for RGB and 4 for RGBA.
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));

  // Asked once for the size, then written.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), stride, nullptr)) {
    throw std::runtime_error(std::string("cannot encode the picture as PNG: ") + image.message);
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), stride, nullptr)) {
    throw std::runtime_error(std::string("cannot encode the picture as PNG: ") + image.message);
  }
  // The second call sets size to the bytes actually written, which may be fewer than the first
  // estimate.
  bytes.resize(size);
  return bytes;
}

}  // namespace vq::exports::png
