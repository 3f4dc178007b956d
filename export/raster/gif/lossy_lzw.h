#pragma once
// A GIF image's LZW code stream, read into palette indices and coded again, losing what the
// eye barely sees: while a run of pixels is matched against the dictionary, an entry may be
// taken whose next pixel only comes close in colour, so that strings grow longer and codes
// fewer (the idea of gifsicle's --lossy).

#include <cstdint>
#include <span>
#include <vector>

namespace vq::exports {

/// A palette entry's colour.
struct PaletteColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

/// How a frame's pixels may be coded.
struct LossyCoding {
  int minCodeSize = 8;                      // the LZW minimum code size the frame is stored with
  std::span<const PaletteColour> palette;   // the colours the frame's indices name
  int transparentIndex = -1;                // matches only itself; -1 for none
  int threshold = 0;                        // the farthest (RGB distance) a pixel may be coded from
                                            // its colour; 0 codes every pixel exactly
  std::span<const uint8_t> mayApproximate;  // by pixel: 1 where a near colour may stand in,
                                            // 0 where it must be exact; empty for every pixel
};

/// The palette indices of an LZW code stream (the bytes of an image's sub-blocks joined),
/// up to `pixels` of them. Throws std::runtime_error on a code stream that does not hold
/// together.
std::vector<uint8_t> DecodeLzw(std::span<const uint8_t> codes, int minCodeSize, std::size_t pixels);

/// The indices coded as an LZW code stream ending in its end code. A pixel is coded either
/// as itself or, inside a string, as an index whose colour lies within the threshold of its
/// own; what it missed by is carried to the next pixel of the string, so a run of
/// approximations stays centred on the true colours. Each string starts on an exact pixel.
std::vector<uint8_t> EncodeLossyLzw(std::span<const uint8_t> indices, const LossyCoding& coding);

}  // namespace vq::exports
