#pragma once
// The limits a platform publishes for a preset, checked on the file a run wrote as the
// platform's own reader sees it: ffprobe and ffmpeg for the videos and pictures, the gzipped
// Lottie's JSON for a Telegram sticker.

#include "app/presets/preset_table.h"

#include <filesystem>
#include <string>

namespace vq::presets {

/// Every way file breaks preset's published limits, one a line; "" when it keeps them all:
/// its size, frame, frame count, length, rate, codec and pixel format, no sound, and a
/// background left transparent (the first frame's top-left pixel) where transparent says.
std::string LimitBreaches(const Preset& preset, const std::filesystem::path& file,
                          int32_t movieWidth, int32_t movieHeight, bool transparent);

}  // namespace vq::presets
