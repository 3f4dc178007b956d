#pragma once
// The SWF file of a movie model.

#include "model/movie.h"

#include <cstdint>
#include <vector>

namespace swf {

/// The complete, compressed SWF file of a movie. Each frame writes only what changes what a
/// player shows: a shape is defined when a character first shows it, drawn at that character's
/// scale where that loses nothing visible, and a placement equal to the one a character has
/// writes nothing. A movie without frames gets one. Throws std::length_error for a movie
/// beyond the format's limits (65,535 characters, shapes or frames).
std::vector<uint8_t> EncodeMovie(const model::Movie& movie);

}  // namespace swf
