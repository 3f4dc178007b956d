#pragma once
// Text as a gzip stream, as Lottie's gzipped containers carry it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vq::exports::lottie {

/// text compressed whole into one gzip member, at the smallest size the compressor finds. The
/// header carries no time and no name, so the same text gives the same bytes.
std::vector<uint8_t> Gzipped(std::string_view text);

}  // namespace vq::exports::lottie
