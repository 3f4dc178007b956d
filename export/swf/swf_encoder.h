#pragma once
// The SWF file of a movie model.

#include "model/movie.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq::exports::swf {

/// Encodes a movie frame by frame as its frames close, so that a long movie's placements are
/// never all held: only the tags written so far are kept. Each frame writes only what changes
/// what a player shows: a shape is defined when a character first shows it, drawn at that
/// character's scale where that loses nothing visible, and a placement equal to the one a
/// character has writes nothing. The movie keeps the packing that compresses smallest on its
/// first 256 KB of tags after the first frame (on the whole of a shorter movie): a frame's
/// placements grouped by height with the translations in one width shared by the movie, ending
/// the first value on a byte boundary or not, or as they come in the fewest bits per tag.
class MovieEncoder {
 public:
  /// Reads the movie's shapes and characters as they grow (never its frames), and its stage,
  /// rate and background when the file is made. The movie must outlive the encoder.
  explicit MovieEncoder(const model::Movie& movie);
  ~MovieEncoder();
  MovieEncoder(const MovieEncoder&) = delete;
  MovieEncoder& operator=(const MovieEncoder&) = delete;

  /// Writes the tags of the next frame, whose changes place characters the movie has.
  void WriteFrame(const model::Frame& frame);

  /// The complete, compressed file of the frames written so far (a movie without frames gets
  /// one); more frames may follow. Throws std::length_error for a movie beyond the format's
  /// limits (65,535 characters, shapes or frames).
  std::vector<uint8_t> File();

 private:
  class FrameWriter;
  std::unique_ptr<FrameWriter> frames_;
};

/// The complete, compressed SWF file of a movie, as MovieEncoder writes it. A movie that does
/// not hold together throws model::MovieError (model::CheckMovie).
std::vector<uint8_t> EncodeMovie(const model::Movie& movie);

}  // namespace vq::exports::swf
