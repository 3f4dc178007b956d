#pragma once
// A placement's colour transform applied to a fill colour, as the player applies it.

#include "model/units.h"

namespace vq::model {

/// Each channel, alpha included: channel * mult / 256 + add, held to 0..255. An absent group
/// leaves its terms out.
Rgba Transformed(Rgba color, const ColorTransform& transform);

}  // namespace vq::model
