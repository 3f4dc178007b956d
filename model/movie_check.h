#pragma once
// A movie that comes from outside the builder, checked once before anything reads it.

#include "model/movie.h"

namespace vq::model {

/// Checks that a movie holds together: every character shows one of the movie's shapes or
/// none, and every change places a character the movie has. Throws MovieError naming the
/// first fault, frames and characters counted from 1. The builder makes only such movies;
/// the display list and the outputs read only such movies, so a movie made elsewhere passes
/// here first.
void CheckMovie(const Movie& movie);

}  // namespace vq::model
