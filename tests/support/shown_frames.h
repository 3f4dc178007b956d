#pragma once
// What a movie shows, independently of how its tags are packed: the stage, the background, the
// shapes, and every frame's whole display list after replaying its placements.

#include "tests/support/swf_reader.h"

#include <string>

namespace vq::test {

/// One line for the stage, the background and each shape definition, then per frame one line
/// for each occupied depth in ascending order: its character, its full matrix and its full
/// colour transform (absent fields filled in with the identity). Throws std::runtime_error for
/// a placement a player would refuse: a new character on an occupied depth, or a move of an
/// empty one.
std::string ShownFrames(const ReadMovie& movie);

}  // namespace vq::test
