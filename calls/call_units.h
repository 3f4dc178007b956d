#pragma once
// The movie library calls' integers as the model's units, brought into the ranges a player
// reads.

#include "libvelloranflash/velloranflash_layouts.h"
#include "model/units.h"

#include <cstdint>
#include <span>

namespace vq::calls {

/// A stage width or height in pixels: at least 1 pixel, at most the largest whole number of
/// pixels a frame rectangle can hold (53,687,091).
model::Twips StageLength(int32_t pixels);

/// A frame rate in frames per second as 8.8 fixed-point: at least 1/256, at most 127 255/256.
uint16_t FrameRate8_8(int32_t framesPerSecond);

/// The placement a transform block asks for (libvelloranflash/velloranflash_layouts.h): scales and
/// rotation terms in percent, translation in pixels, multiply terms with 255 for unchanged,
/// add terms as they are. Values beyond a field's range are held at its end.
model::Placement PlacementFromBlock(std::span<const int32_t, FLASH_TXFM_BLOCK_SIZE> block);

}  // namespace vq::calls
