#pragma once
// Units of the SWF format: the movie's own units, and the numbers of characters and depths.

#include "model/units.h"

#include <cstdint>

namespace vq::exports::swf {

using model::Twips;

/// A character id of a definition tag (DefineShape).
using CharacterId = uint16_t;

/// A depth of the display list; one character stands at each depth.
using Depth = uint16_t;

}  // namespace vq::exports::swf
