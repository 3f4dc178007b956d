#pragma once
// Softening a coverage mask as a Gaussian blur does, in three passes of a box each way.

#include "render/mask.h"

#include <vector>

namespace vq::render {

/// How many whole pixels a blur of standard deviation `sigma` pixels spreads coverage each
/// way: beyond them it adds nothing. At most 3 (sigma + 1).
int BlurReach(double sigma);

/// Blurs `mask` in place with a Gaussian of standard deviation `sigma` pixels (0 leaves it
/// as it is), as three box blurs each way whose variances add up to the Gaussian's; the total
/// coverage is kept as far as the mask reaches. Beyond its edges there is no coverage, and
/// what would spread there is lost: a mask that leaves BlurReach(sigma) pixels free on every
/// side loses nothing. `scratch` is working space, kept between calls.
void GaussianBlur(Mask& mask, double sigma, std::vector<double>& scratch);

}  // namespace vq::render
