#pragma once
// Cutting outlines down to the part of the plane a picture shows, for outlines whose
// coordinates reach beyond what the rasteriser accepts.

#include "render/path.h"
#include "render/rasterizer.h"

namespace vq::render {

/// The path held to a box: every point of the result lies in the box (control points of
/// curves within `controlMargin` of it), and every point strictly inside the box is wound
/// as often, in the same sense, as by the original path, so that it fills the same under
/// either fill rule. Outside parts of the path run along the box's edges instead, where they
/// enclose nothing.
Path ClipToBox(const Path& path, const Box& box, double controlMargin);

/// Calls fill(path) with `path` as the rasteriser can take it for a target of `target` (a box
/// within -kMaxPictureSide / 2 and kMaxPictureSide on each axis): the path itself when it lies
/// well within reach of the target, or else cut down to the target with a pixel to spare. Not
/// at all when the path lies wholly outside the target.
template <class Fill>
void FitToTarget(const Path& path, const Box& target, Fill&& fill) {
  // How far outside its target an outline may reach and still go to the rasteriser whole.
  constexpr double kReach = kMaxRasterCoordinate - kMaxPictureSide - 2;
  if (path.empty()) return;
  const Box bounds = Bounds(path);
  if (!bounds.Overlaps(target)) return;
  const Box reach{target.left - kReach, target.top - kReach, target.right + kReach,
                  target.bottom + kReach};
  if (reach.Contains({bounds.left, bounds.top}) && reach.Contains({bounds.right, bounds.bottom})) {
    fill(path);
    return;
  }
  const Box margin{target.left - 1, target.top - 1, target.right + 1, target.bottom + 1};
  fill(ClipToBox(path, margin, kReach - 1));
}

}  // namespace vq::render
