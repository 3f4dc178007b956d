#pragma once
// The SWF file around the tags: the header and the zlib compression ("CWS").

#include "export/swf/tags.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace swf {

struct MovieHeader {
  uint8_t version = 8;
  Rect frameSize;
  uint16_t frameRate = 0;  // 8.8 fixed-point frames per second
  uint16_t frameCount = 0;
};

/// The compressed movie file: signature, version and length, then the header's frame fields
/// and the tags (the End tag included) in one zlib stream.
std::vector<uint8_t> CompressMovie(const MovieHeader& header,
                                   std::initializer_list<std::span<const uint8_t>> tags);

}  // namespace swf
