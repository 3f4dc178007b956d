#include "app/effect_table.h"

#include <algorithm>
#include <cctype>

namespace {

// Every build runs its effect from frame 0 over 50 frames.
constexpr int32_t kStartFrame = 0;
constexpr int32_t kFrameCount = 50;

}  // namespace

const std::array<EffectEntry, 8> kEffects = {{
    {"Explode",
     [](const EffectContext& c, ActionSink& l) {
       EffectExplode(c, kStartFrame, kFrameCount, l, true);
     },
     true, false},
    {"Assemble",
     [](const EffectContext& c, ActionSink& l) {
       EffectAssemble(c, kStartFrame, kFrameCount, l, true);
     },
     false, true},
    {"Roller",
     [](const EffectContext& c, ActionSink& l) { EffectRoller(c, kStartFrame, kFrameCount, l); }},
    {"Typewriter", [](const EffectContext& c,
                      ActionSink& l) { EffectTypewriter(c, kStartFrame, kFrameCount, l, false); }},
    {"Randomizer", [](const EffectContext& c,
                      ActionSink& l) { EffectRandomizer(c, kStartFrame, kFrameCount, l, false); }},
    {"Wave",
     [](const EffectContext& c, ActionSink& l) { EffectWave(c, kStartFrame, kFrameCount, l); }},
    {"Wave Two",
     [](const EffectContext& c, ActionSink& l) { EffectWaveTwo(c, kStartFrame, kFrameCount, l); }},
    {"Wave Three", [](const EffectContext& c,
                      ActionSink& l) { EffectWaveThree(c, kStartFrame, kFrameCount, l); }},
}};

std::optional<int> FindEffect(std::string_view nameOrIndex) {
  if (nameOrIndex.size() == 1 && nameOrIndex[0] >= '0' && nameOrIndex[0] <= '7') {
    return nameOrIndex[0] - '0';
  }
  const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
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
