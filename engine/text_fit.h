#pragma once
// What to tell the user when the text does not fit the movie.

#include "engine/glyphs.h"

#include <string>

namespace vq::engine {

/// "the text (523 x 37 pixels) is wider than the movie (300 x 150 pixels)", or "" when the
/// text fits.
std::string TextFitWarning(const TextFit& fit);

}  // namespace vq::engine
