/*
 * Holds the eight effects in index order. Each entry binds a name to a capture-less lambda that
 * runs one engine effect over the fixed frame range. FindEffect maps user input to an index in
 * this table. A single digit 0..7 is taken directly; anything else must match a name, case
 * ignored.
 */
#include "app/effect_table.h"

#include <algorithm>
#include <cctype>

namespace vq::app {
namespace {

// Every build runs its effect from frame 0 over 50 frames.
constexpr int32_t kStartFrame = 0;
constexpr int32_t kFrameCount = 50;

}  // namespace

// The lambdas capture nothing, so each converts to the plain function pointer that
// EffectEntry::generate holds; the array's order fixes every effect's index.
const std::array<EffectEntry, 8> kEffects = {{
    {.name = "Explode",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           // Explode fades, and it is the only entry with restBefore, so a driver shows the text
           // at rest before its actions.
           engine::EffectExplode(context, kStartFrame, kFrameCount, actions, /*fade=*/true);
         },
     .restBefore = true},
    {.name = "Assemble",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           engine::EffectAssemble(context, kStartFrame, kFrameCount, actions, /*fade=*/true);
         },
     .restAfter = true},
    {.name = "Roller",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           engine::EffectRoller(context, kStartFrame, kFrameCount, actions);
         }},
    {.name = "Typewriter",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           // Typewriter and Randomizer take the fade argument but pass false; the roller and wave
           // generators take none.
           engine::EffectTypewriter(context, kStartFrame, kFrameCount, actions, /*fade=*/false);
         }},
    {.name = "Randomizer",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           engine::EffectRandomizer(context, kStartFrame, kFrameCount, actions, /*fade=*/false);
         }},
    {.name = "Wave",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           engine::EffectWave(context, kStartFrame, kFrameCount, actions);
         }},
    {.name = "Wave Two",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           engine::EffectWaveTwo(context, kStartFrame, kFrameCount, actions);
         }},
    {.name = "Wave Three",
     .generate =
         [](const engine::EffectContext& context, engine::ActionSink& actions) {
           engine::EffectWaveThree(context, kStartFrame, kFrameCount, actions);
         }},
}};

std::optional<int> FindEffect(std::string_view nameOrIndex) {
  // The digit test runs first. "10", "-1" or "8" fall through to the name match, and no name
  // matches them.
  if (nameOrIndex.size() == 1 && nameOrIndex[0] >= '0' && nameOrIndex[0] <= '7') {
    return nameOrIndex[0] - '0';
  }
  const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
    // The four-iterator std::equal also compares lengths, so "Wave" does not match "Wave Two".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) ==
             std::tolower(static_cast<unsigned char>(y));
    });
  };
  for (size_t i = 0; i < kEffects.size(); ++i) {
    if (sameIgnoringCase(kEffects[i].name, nameOrIndex)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace vq::app
