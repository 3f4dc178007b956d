#pragma once
// Video files: MP4 with H.264 and WebM with VP9, which play in browsers and common players,
// and QuickTime with ProRes, which video editors import.

#include "export/export_format.h"
#include "export/raster/frames/animation.h"

#include <string>

namespace vq::exports {

/// H.264 in yuv420p, an odd size padded to an even one by repeating the last column and row,
/// the index at the front of the file so that a browser plays it while it loads. The
/// background is always drawn: H.264 has no alpha.
void WriteMp4(const Animation& animation, const std::string& path, const ExportProgress& progress);

/// VP9 in yuv420p, or yuva420p with the alpha kept when the animation is transparent.
void WriteWebm(const Animation& animation, const std::string& path, const ExportProgress& progress);

/// QuickTime with ProRes: 4444 in yuva444p10le with the alpha kept when the animation is
/// transparent, else 422 HQ in yuv422p10le with an odd width padded to an even one by
/// repeating the last column.
void WriteMov(const Animation& animation, const std::string& path, const ExportProgress& progress);

}  // namespace vq::exports
