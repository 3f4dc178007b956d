#pragma once
// The raster and video formats live in a library of their own, loaded the first time a movie
// is exported to one of them: a build without such an export starts without FFmpeg and libwebp.

#include "export/export_format.h"

namespace vq::exports {

/// The library's file name, found beside the program in the build and in the program's own
/// library folder once installed.
inline constexpr const char* kRasterModule = "libvelloran-quernel-raster.so";

/// The library's one entry: its exporters, one per format.
inline constexpr const char* kRasterEntry = "vqRasterExports";

struct RasterExports {
  ExportFunction gif;
  ExportFunction webp;
  ExportFunction apng;
  ExportFunction mp4;
  ExportFunction webm;
};

using RasterEntry = const RasterExports* (*)();

}  // namespace vq::exports
