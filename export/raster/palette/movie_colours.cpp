/*
 * Gathers a movie's distinct opaque colours into an arrival-ordered list, backed by an
 * open-addressed hash set, and gives up once a new colour would pass the limit. It also builds a
 * 16 x 16 palette frame from such a list. Add walks each RGBA frame and hands colours to Insert;
 * after one refusal fit_ stays false and later frames are skipped.
 */
#include "export/raster/palette/movie_colours.h"

#include "export/raster/ffmpeg/av_check.h"

#include <algorithm>
#include <bit>
#include <new>
#include <stdexcept>

namespace vq::exports {
namespace {

constexpr uint32_t kTaken = 0x1000000;  // above every 0xRRGGBB, so a free slot is 0
constexpr uint8_t kHalfCovered = 128;   // paletteuse's alpha_threshold

}  // namespace

// At least 2 * limit + 2 slots, a power of two so masking wraps the probe (limit 255 gives 512):
// the table stays under half full and always has a free slot, so probing ends.
MovieColours::MovieColours(std::size_t limit)
    : limit_(limit), slots_(std::bit_ceil(2 * limit + 2), 0) {}

bool MovieColours::Insert(uint32_t colour) {
  const std::size_t mask = slots_.size() - 1;
  // Fibonacci hashing spreads the near colours of a blend over the table.
  for (std::size_t at = (colour * 2654435769u) >> 16 & mask;; at = (at + 1) & mask) {
    // The kTaken bit lets black (0) be told from a free slot.
    if (slots_[at] == (colour | kTaken)) return true;
    if (slots_[at] == 0) {
      // Only a new colour is refused at the limit; one already present still returns true.
      if (colours_.size() == limit_) return false;
      slots_[at] = colour | kTaken;
      colours_.push_back(colour);
      return true;
    }
  }
}

void MovieColours::Add(const AVFrame& frame) {
  if (frame.format != AV_PIX_FMT_RGBA) throw std::logic_error("colours are counted in RGBA");
  // last carries across rows and past skipped pixels.
  uint32_t last = kTaken;  // no colour yet: a run of one colour is looked up once
  for (int y = 0; y < frame.height && fit_; ++y) {
    const uint8_t* pixel = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
    for (int x = 0; x < frame.width; ++x, pixel += 4) {
      if (pixel[3] < kHalfCovered) continue;
      const uint32_t colour = uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
      if (colour == last) continue;
      last = colour;
      if (!Insert(colour)) {
        fit_ = false;
        // Ends this row; the outer loop sees fit_ false and stops.
        break;
      }
    }
  }
}

FrameHandle ExactPalette(const std::vector<uint32_t>& colours, bool transparent) {
  // 255 colours plus the transparent entry still fit in 256.
  if (colours.size() + (transparent ? 1 : 0) > kPaletteSize) {
    throw std::logic_error("more colours than a palette holds");
  }
  FrameHandle palette(av_frame_alloc());
  if (!palette) throw std::bad_alloc();
  palette->format = AV_PIX_FMT_RGB32;
  palette->width = 16;
  palette->height = 16;
  AvCheck(av_frame_get_buffer(palette.get(), 0), "no memory for a palette");
  constexpr uint32_t kOpaque = 0xFF000000;
  for (std::size_t entry = 0; entry < kPaletteSize; ++entry) {
    // With 3 colours, entries 3 to 255 repeat colours[2]; an empty list gives opaque black
    // throughout.
    uint32_t colour = colours.empty() ? 0 : colours[std::min(entry, colours.size() - 1)];
    colour |= kOpaque;
    if (transparent && entry == kPaletteSize - 1) colour = 0;
    // Entry 37 lands in row 2, column 5; rows step by linesize, which may exceed 64 bytes.
    auto* row = reinterpret_cast<uint32_t*>(palette->data[0] + (entry / 16) * palette->linesize[0]);
    row[entry % 16] = colour;
  }
  return palette;
}

}  // namespace vq::exports
