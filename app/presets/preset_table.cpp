#include "app/presets/preset_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vq::presets {
namespace {

constexpr std::uint64_t kKB = 1000;
constexpr std::uint64_t kKiB = 1024;

// Telegram: an animated sticker is Lottie at 60 frames per second; video stickers and custom
// emoji are VP9 without sound, up to 30. Discord takes APNG stickers and GIF emoji; Slack GIF
// emoji of at most 50 frames. An overlay is the movie as it is, with its alpha, for an editor.
constexpr std::array kPresets = {
    Preset{.name = "telegram-sticker",
           .title = "Telegram sticker",
           .extension = ".tgs",
           .width = 512,
           .height = 512,
           .lowestRate = 60,
           .highestRate = 60,
           .longestSeconds = 3,
           .maxBytes = 64 * kKB},
    Preset{.name = "telegram-video-sticker",
           .title = "Telegram video sticker",
           .extension = ".webm",
           .width = 512,
           .height = 512,
           .oneSideFull = true,
           .highestRate = 30,
           .longestSeconds = 3,
           .maxBytes = 256 * kKB},
    Preset{.name = "telegram-emoji",
           .title = "Telegram emoji",
           .extension = ".webm",
           .width = 100,
           .height = 100,
           .highestRate = 30,
           .longestSeconds = 3,
           .maxBytes = 256 * kKB},
    Preset{.name = "discord-sticker",
           .title = "Discord sticker",
           .extension = ".png",
           .width = 320,
           .height = 320,
           .longestSeconds = 5,
           .maxBytes = 512 * kKB},
    Preset{.name = "discord-emoji",
           .title = "Discord emoji",
           .extension = ".gif",
           .width = 128,
           .height = 128,
           .maxBytes = 256 * kKiB},
    Preset{.name = "slack-emoji",
           .title = "Slack emoji",
           .extension = ".gif",
           .width = 128,
           .height = 128,
           .mostFrames = 50,
           .maxBytes = 128 * kKB},
    Preset{.name = "video-overlay",
           .title = "Video overlay",
           .extension = ".mov",
           .alphaRequired = true},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const Preset> Presets() { return kPresets; }

const Preset* PresetNamed(std::string_view name) {
  for (const Preset& preset : kPresets) {
    if (SameIgnoringCase(preset.name, name)) return &preset;
  }
  return nullptr;
}

std::string PresetNames() {
  std::string names;
  for (const Preset& preset : kPresets) {
    names += (names.empty() ? "" : ", ") + std::string(preset.name);
  }
  return names;
}

}  // namespace vq::presets
