#pragma once
// A preset applied to a run's options: the frame, the rate, the format and its cap, the text
// laid out to fit, the movie retimed to the platform's length; the text, effect, font and
// colours stay the user's.

#include "app/make_options.h"
#include "app/presets/preset_table.h"
#include "engine/effects.h"  // kDefaultJitterSize

#include <cstdint>
#include <string>

namespace vq::presets {

/// Which of the options a preset sets the user gave, which the preset then checks rather
/// than sets.
struct GivenOptions {
  bool width = false;
  bool height = false;
  bool frameRate = false;
  bool duration = false;
  bool background = false;  // a background asked for is drawn, not left out
  bool scale = false;
};

/// Sets options as preset says, or says why it cannot ("" when it can): an export that is not
/// the preset's format or none at all, a given size, rate or duration beyond its limits, a
/// delay and hold that leave the effect no time. The effect's length is measured as the run
/// will lay the text out (fitted to the preset's frame, at jitterSize); a movie longer than the
/// preset allows is retimed to its limit, and one whose rate the preset changes keeps its
/// length in seconds. A refused options is left half set; the run does not go on.
std::string ApplyPreset(const Preset& preset, const GivenOptions& given, app::MakeOptions& options,
                        int32_t jitterSize = engine::kDefaultJitterSize);

/// ApplyPreset for a build read from controls that always hold a value (the window's): none
/// counts as given but a duration, so the preset sets the frame, rate and transparency; then
/// the font brought down to fit, as make fits it.
std::string ApplyPresetToControls(const Preset& preset, app::MakeOptions& options,
                                  int32_t jitterSize);

}  // namespace vq::presets
