#pragma once
// The effect list: index, name and generator of each of the eight effects.

#include "engine/effects.h"

#include <array>
#include <optional>
#include <string_view>

namespace vq::app {

/// One entry: its name as the list shows it, its generator run as a build runs it, and the
/// driver's own work around it.
struct EffectEntry {
  std::string_view name;
  void (*generate)(const engine::EffectContext& context, engine::ActionSink& actions);
  bool restBefore = false;  // the text at rest for the lead-in frames before the actions
  bool restAfter = false;   // one more frame after the actions, then the text at rest
};

/// Frames of text at rest before an effect with restBefore.
inline constexpr int kLeadInFrames = 12;

/// By effect index: "Explode", "Assemble", "Roller", "Typewriter", "Randomizer", "Wave",
/// "Wave Two", "Wave Three".
extern const std::array<EffectEntry, 8> kEffects;

/// The index of an effect given by name (case ignored) or by index "0".."7".
std::optional<int> FindEffect(std::string_view nameOrIndex);

}  // namespace vq::app
