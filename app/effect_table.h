#pragma once
// The effect list: index, name and generator of each of the eight effects.

#include "engine/effects.h"

#include <array>
#include <optional>
#include <string_view>

/// One entry: its name as the list shows it, and its generator run as a build runs it.
struct EffectEntry {
  std::string_view name;
  void (*generate)(const EffectContext& context, ActionList& list);
};

/// By effect index: "Explode", "Assemble", "Roller", "Typewriter", "Randomizer", "Wave",
/// "Wave Two", "Wave Three".
extern const std::array<EffectEntry, 8> kEffects;

/// The index of an effect given by name (case ignored) or by index "0".."7".
std::optional<int> FindEffect(std::string_view nameOrIndex);
