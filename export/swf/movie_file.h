#pragma once
// The SWF file around the tags: the header and the zlib compression ("CWS").

#include "export/swf/tags.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vq::exports::swf {

struct MovieHeader {
  uint8_t version = 8;
  Rect frameSize;
  uint16_t frameRate = 0;  // 8.8 fixed-point frames per second
  uint16_t frameCount = 0;
};

/// Starts the movie's uncompressed part: the header's frame fields, to which the tags (the End
/// tag included) are then appended.
std::vector<uint8_t> StartMovie(const MovieHeader& header);

/// The compressed movie file: signature, version and length, then the uncompressed part that
/// StartMovie began in one zlib stream.
std::vector<uint8_t> CompressMovie(const MovieHeader& header, std::span<const uint8_t> movie);

}  // namespace vq::exports::swf
