#pragma once
// Cutting outlines down to the part of the plane a picture shows, for outlines whose
// coordinates reach beyond what the rasteriser accepts.

#include "render/path.h"

namespace vq::render {

/// The path held to a box: every point of the result lies in the box (control points of
/// curves within `controlMargin` of it), and every point strictly inside the box is wound
/// as often, in the same sense, as by the original path, so that it fills the same under
/// either fill rule. Outside parts of the path run along the box's edges instead, where they
/// enclose nothing.
Path ClipToBox(const Path& path, const Box& box, double controlMargin);

}  // namespace vq::render
