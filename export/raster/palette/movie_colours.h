#pragma once
// The distinct colours of a movie as a palette of one transparent entry shows them (a GIF's,
// an indexed PNG's), gathered while its palette is chosen, so that a movie of few colours gets
// them all exactly.

#include "export/raster/ffmpeg/av_handles.h"

#include <cstdint>
#include <vector>

namespace vq::exports {

/// A palette holds at most this many colours, its transparent entry among them.
constexpr std::size_t kPaletteSize = 256;

class MovieColours {
 public:
  /// Gathers up to `limit` colours; a movie with more stops counting at once.
  explicit MovieColours(std::size_t limit);

  /// Counts the colours of an RGBA frame with straight alpha. Pixels less than half covered
  /// are left out: a transparent movie shows them through its transparent entry.
  void Add(const AVFrame& frame);

  /// True while the movie's colours number no more than the limit.
  bool Fit() const { return fit_; }

  /// The colours seen, as 0xRRGGBB, in the order they came.
  const std::vector<uint32_t>& Colours() const { return colours_; }

 private:
  bool Insert(uint32_t colour);

  std::size_t limit_;
  bool fit_ = true;
  std::vector<uint32_t> colours_;
  std::vector<uint32_t> slots_;  // open addressing: a colour with kTaken set, or 0 for free
};

/// A palette frame as FFmpeg's palettegen makes one (16 x 16, 0xAARRGGBB) holding `colours`
/// exactly, the rest filled with the last of them; with `transparent`, its last entry is the
/// transparent one.
FrameHandle ExactPalette(const std::vector<uint32_t>& colours, bool transparent);

}  // namespace vq::exports
