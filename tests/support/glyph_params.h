#pragma once
// The glyph parameters of one plain character, as the wizard passes them to makeShape.

#include "libvelloranflash/velloranflash_layouts.h"

#include <array>
#include <cstdint>

namespace vq::test {

/// A character in a 300 x 150 movie, filled dark red and opaque, with no style and no
/// strike-out; its size is the count makeShape takes for it.
inline constexpr std::array<int32_t, FLASH_GLYPH_PARAM_COUNT + 1> kGlyphParams = {
    0, 0, 300, 150, 3, 1, 6, 8, 0, 0, 255, 10, 0, 0, 0};

}  // namespace vq::test
