#pragma once
// The raster and video family's rows of the table of formats, as plain data: listed in file
// dialogs and checked against a request without loading the library that holds the encoders.

#include "export/export_format.h"
#include "export/export_limits.h"
#include "export/raster/quality_levels.h"

#include <array>
#include <string_view>

namespace vq::exports {

// A GIF delay is 16 bits of 1/100 s; the last frame's start, end and hold are each rounded to
// a hundredth, so 1.5/100 s are kept in hand.
inline constexpr ExportLimits kGifLimits{.maxFrameSeconds = 655.33};

// libwebp's WEBP_MAX_DIMENSION.
inline constexpr ExportLimits kWebpLimits{.maxSide = 16383};

// The largest frame of H.264's highest level (6.2): 139,264 macroblocks, such as 8192 x 4352;
// decoders commonly take no side beyond 8192.
inline constexpr ExportLimits kH264Limits{.maxSide = 8192, .maxMacroblocks = 139264};

// VP9's largest frame at its highest level.
inline constexpr ExportLimits kVp9Limits{.maxSide = 16384};

/// A format whose exporter lives in the raster and video library.
struct RasterFormat {
  std::string_view extension;    // with its dot, lower case: ".gif"
  std::string_view description;  // for a file dialog: "Animated GIF"
  ExportLimits limits;
  bool keepsAlpha;        // a transparent background stays transparent
  const char* entry;      // the name the library exports its exporter by (raster_module.cpp)
  int qualityLevels = 0;  // the levels a size cap chooses among (quality_levels.h); 0: no cap
  LevelDescription describeLevel = nullptr;
};

// In the order a file dialog lists them. A new format adds its encoder in a folder of its own
// here, its exporter to the library's entries (raster_module.cpp) and its row below.
inline constexpr std::array kRasterFormats{
    RasterFormat{".gif", "Animated GIF", kGifLimits, true, "vqExportGif", kGifLevels.size(),
                 DescribeGifLevel},
    RasterFormat{".webp", "Animated WebP", kWebpLimits, true, "vqExportWebp",
                 kWebpQualities.size() + 1, DescribeWebpLevel},
    RasterFormat{".png",
                 "Animated PNG",
                 {},
                 true,
                 "vqExportApng",
                 kApngChannelBits.size(),
                 DescribeApngLevel},
    RasterFormat{".apng",
                 "Animated PNG",
                 {},
                 true,
                 "vqExportApng",
                 kApngChannelBits.size(),
                 DescribeApngLevel},
    RasterFormat{".mp4", "MP4 video (H.264)", kH264Limits, false, "vqExportMp4", kH264Crfs.size(),
                 DescribeMp4Level},
    RasterFormat{".webm", "WebM video (VP9)", kVp9Limits, true, "vqExportWebm", kVp9Crfs.size(),
                 DescribeWebmLevel},
    RasterFormat{".mov", "QuickTime video (ProRes)", {}, true, "vqExportMov"},
};

}  // namespace vq::exports
