/*
 * Checks a preset's limits against a run's options and fills in what the user left free, returning
 * the first refusal message or "" when everything fits. ApplyPreset goes in order: the export
 * file, the background against alpha, the frame, the rate, then the length. The length step must
 * come last, because it counts frames at the rate just set and measures the effect with the frame,
 * wrap and fit already applied. Every step changes the options in place, so a refusal leaves the
 * earlier steps applied.
 */
#include "app/presets/apply_preset.h"

#include "app/build_movie.h"  // TimedFrameCount
#include "app/effect_table.h"
#include "app/make_text.h"  // FitText
#include "app/movie_timing.h"
#include "engine/text_block.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>

namespace vq::presets {
namespace {

// The lowest rate a preset picks to fit its frames: slower motion looks like a slide show.
constexpr int32_t kLowestPickedRate = 10;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Named(const Preset& preset) { return "--preset " + std::string(preset.name); }

template <typename Number>
std::string Text(Number number) {
  std::ostringstream text;
  text << number;
  return text.str();
}

// The preset writes one kind of file, and the user names it.
std::string FileRefusal(const Preset& preset, const std::vector<std::string>& files) {
  const std::string extension(preset.extension);
  if (files.empty()) {
    return Named(preset) + " writes a " + extension + " file: name it with --export NAME" +
           extension;
  }
  for (const std::string& file : files) {
    // Only the file name is lowered, so "CLIP.GIF" matches ".gif".
    if (!Lower(file).ends_with(extension)) {
      return Named(preset) + " writes a " + extension + " file, not \"" + file +
             "\": name it with --export NAME" + extension;
    }
  }
  return {};
}

// With oneSideFull a given side may be anything from 1 to the preset's; otherwise it must equal
// it. telegram-video-sticker takes --width 300, while telegram-emoji refuses it.
std::string SideRefusal(const Preset& preset, const char* option, int32_t given, int32_t side) {
  const std::string frame = Text(preset.width) + " x " + Text(preset.height) + " pixels";
  if (preset.oneSideFull) {
    if (given >= 1 && given <= side) return {};
    return option + (" " + Text(given)) + " does not fit " + Named(preset) + ": a side is 1 to " +
           Text(side) + " pixels";
  }
  if (given == side) return {};
  return option + (" " + Text(given)) + " does not fit " + Named(preset) + ", which makes " + frame;
}

// The stage the preset's frame sets; a side the user gave is checked against it.
std::string SetFrame(const Preset& preset, const GivenOptions& given, app::BuildSettings& movie) {
  // A width of 0 leaves the frame to the movie, so --scale, --width and --height pass unchecked.
  if (preset.width == 0) return {};
  if (given.scale) {
    return "--scale does not go with " + Named(preset) + ", whose frame is " + Text(preset.width) +
           " x " + Text(preset.height) + " pixels";
  }
  if (given.width) {
    if (std::string refused = SideRefusal(preset, "--width", movie.width, preset.width);
        !refused.empty())
      return refused;
  }
  if (given.height) {
    if (std::string refused = SideRefusal(preset, "--height", movie.height, preset.height);
        !refused.empty())
      return refused;
  }
  // A side left free is the frame's, so one side always fills it.
  if (given.width && given.height && preset.oneSideFull && movie.width < preset.width &&
      movie.height < preset.height) {
    return "--width " + Text(movie.width) + " and --height " + Text(movie.height) + " do not fit " +
           Named(preset) + ": one side is " + Text(preset.width) + " pixels";
  }
  // A free side takes the preset's, which keeps one side full when the other was given smaller.
  if (!given.width) movie.width = preset.width;
  if (!given.height) movie.height = preset.height;
  return {};
}

std::string SetRate(const Preset& preset, const GivenOptions& given, int32_t& rate) {
  // With no --fps the preset's highest rate is taken; a preset with no highest rate keeps the
  // run's own.
  if (!given.frameRate) {
    if (preset.highestRate > 0) rate = preset.highestRate;
    return {};
  }
  const bool tooLow = preset.lowestRate > 0 && rate < preset.lowestRate;
  const bool tooHigh = preset.highestRate > 0 && rate > preset.highestRate;
  if (!tooLow && !tooHigh) return {};
  // "60" when both limits agree; "1 to 30" when only a highest rate is set.
  const std::string range = preset.lowestRate == preset.highestRate
                                ? Text(preset.highestRate)
                                : (preset.lowestRate > 0 ? Text(preset.lowestRate) : "1") + " to " +
                                      Text(preset.highestRate);
  return "--fps " + Text(rate) + " does not fit " + Named(preset) + ": it plays " + range +
         " frames per second";
}

// The effect's own length in frames, as the run will lay the text out.
int64_t OwnFrames(const app::MakeOptions& options, int32_t jitterSize) {
  // A copy, with no duration, ease, delay or hold, so the count is the effect's own and the
  // options stay untouched.
  app::BuildSettings settings = options.settings;
  settings.effectIndex = *app::FindEffect(options.effect);
  settings.timing = {};
  engine::TextFont font = options.font;
  // The fitted size can change the layout and so the number of frames; this is the size the run
  // will use.
  if (options.fit) {
    font.size =
        engine::FitFontSize(options.text, font, settings.width, settings.height, settings.lines)
            .size;
  }
  return app::TimedFrameCount(options.text, settings, font, jitterSize);
}

// Retimes the choreography to the preset's length and frames; a rate the preset changed keeps
// the movie's seconds.
std::string SetLength(const Preset& preset, const GivenOptions& given, int32_t ownRate,
                      app::MakeOptions& options, int32_t jitterSize) {
  app::MovieTiming& timing = options.settings.timing;
  int32_t& rate = options.settings.frameRate;
  const bool limited = preset.longestSeconds > 0 || preset.mostFrames > 0;
  // With no limit and an unchanged rate there is nothing to retime.
  if (!limited && rate == ownRate) return {};
  // The given duration, or else the own frames at the original rate: 90 frames at 30 fps are 3 s.
  const double seconds = timing.durationSeconds
                             ? *timing.durationSeconds
                             : static_cast<double>(OwnFrames(options, jitterSize)) / ownRate;
  if (preset.mostFrames > 0 && !given.frameRate) {
    const double shown = timing.delaySeconds + seconds;
    // Slack's 50 frames over 4 s shown gives floor(12.5) = 12 fps. The result is never below 10
    // and never above the rate already set.
    const double fitting = std::floor(preset.mostFrames / shown);
    rate =
        static_cast<int32_t>(std::min<double>(rate, std::max<double>(kLowestPickedRate, fitting)));
  }
  const int64_t delay = app::FramesLasting(timing.delaySeconds, rate);
  int64_t room = INT64_MAX;
  if (preset.longestSeconds > 0) {
    // With a 3 s limit at an exact 30 fps, a 0.5 s delay and no hold leave 90 − 15 = 75 frames.
    room = std::llround(std::floor(preset.longestSeconds * rate)) - delay -
           app::FramesLasting(timing.holdSeconds, rate);
  }
  // The hold is one frame shown longer, so only the frames up to it count.
  if (preset.mostFrames > 0) room = std::min(room, preset.mostFrames - delay);
  const std::string limit = preset.longestSeconds > 0 ? Text(preset.longestSeconds) + " s"
                                                      : Text(preset.mostFrames) + " frames";
  if (room < 1) {
    return "--delay and --hold leave the effect no time: " + Named(preset) + " lasts at most " +
           limit;
  }
  // A duration the user gave is refused; an own length is compressed to the room, e.g. 75 frames
  // at 30 fps are 2.5 s.
  if (app::FramesLasting(seconds, rate) > room) {
    if (given.duration) {
      return "--duration " + Text(seconds) + " does not fit " + Named(preset) +
             ": the movie lasts at most " + limit + ", delay and hold included";
    }
    timing.durationSeconds = static_cast<double>(room) / rate;
  } else if (rate != ownRate && !timing.durationSeconds) {
    timing.durationSeconds = seconds;
  }
  return {};
}

}  // namespace

std::string ApplyPreset(const Preset& preset, const GivenOptions& given, app::MakeOptions& options,
                        int32_t jitterSize) {
  app::MakeExports& exports = options.exports;
  if (std::string refused = FileRefusal(preset, exports.files); !refused.empty()) return refused;
  if (preset.alphaRequired && given.background) {
    return "--bg does not go with " + Named(preset) +
           ", which is laid over other pictures: its background is left out";
  }
  if (std::string refused = SetFrame(preset, given, options.settings); !refused.empty()) {
    return refused;
  }
  // A preset with a frame makes the text wrap and fit to it.
  if (preset.width > 0) {
    options.settings.lines.wrap = true;
    options.fit = true;
  }
  // Taken before SetRate changes the rate, so that SetLength can turn the effect's own frames into
  // seconds.
  const int32_t ownRate = options.settings.frameRate;
  if (std::string refused = SetRate(preset, given, options.settings.frameRate); !refused.empty()) {
    return refused;
  }
  if (std::string refused = SetLength(preset, given, ownRate, options, jitterSize);
      !refused.empty()) {
    return refused;
  }
  // Applies to every preset, not only the ones that require alpha.
  if (!given.background) exports.options.transparent = true;
  if (preset.maxBytes) {
    // The smaller of the user's cap and the preset's; with no user cap, the preset's.
    exports.options.maxBytes =
        std::min(exports.options.maxBytes.value_or(*preset.maxBytes), *preset.maxBytes);
  }
  return {};
}

std::string ApplyPresetToControls(const Preset& preset, app::MakeOptions& options,
                                  int32_t jitterSize) {
  // Only a duration counts as given, and only when the controls hold one.
  const GivenOptions given{.duration = options.settings.timing.durationSeconds.has_value()};
  if (std::string refused = ApplyPreset(preset, given, options, jitterSize); !refused.empty()) {
    return refused;
  }
  // A stream with no buffer discards what FitText reports.
  std::ostream unreported(nullptr);
  app::FitText(options, unreported);
  return {};
}

}  // namespace vq::presets
