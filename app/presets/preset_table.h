#pragma once
// The targets a title is posted to, each with the limits its platform publishes: the file's
// format, the frame, the length and rate, the file's size.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vq::presets {

struct Preset {
  std::string_view name;       // as --preset takes it: "telegram-emoji"
  std::string_view title;      // as a list shows it: "Telegram emoji"
  std::string_view extension;  // the one file it writes, with its dot: ".webm"
  int32_t width = 0;           // the frame in pixels; 0: the movie's own
  int32_t height = 0;
  bool oneSideFull = false;   // one side the frame's, the other at most it (set by the user)
  int32_t lowestRate = 0;     // frames per second it takes; 0: no limit
  int32_t highestRate = 0;    // ... and the rate it sets when none is given
  double longestSeconds = 0;  // the whole movie, hold included; 0: no limit
  int32_t mostFrames = 0;     // frames of the animation; 0: no limit
  std::optional<std::uint64_t> maxBytes = std::nullopt;  // the file's size cap
  bool alphaRequired = false;  // laid over other pictures: a background is refused
};

/// Every preset, in the order a list shows them.
std::span<const Preset> Presets();

/// The preset of that name (case ignored), or nullptr for none.
const Preset* PresetNamed(std::string_view name);

/// The names of every preset, for a message: "telegram-sticker, telegram-video-sticker, ...".
std::string PresetNames();

}  // namespace vq::presets
