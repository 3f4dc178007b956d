// "Wave", "Wave Two" and "Wave Three": a short window slides over the text one character per
// frame; each window position displaces its character by an offset of its own, so every
// character runs through the same little path one frame behind its left neighbour. The wave is
// a motion across the line, so it sweeps the characters as they stand, from left to right,
// even where they are read right to left: in reading order it would jump back and forth
// across a line that mixes directions. In a text of several lines a window runs along every
// line at once, each from its own left end.

#include "engine/effects.h"
#include "engine/effects/effect_support.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace vq::engine {

using namespace detail;

namespace {

/// What sets one wave apart: its path (offsets by window position, 0 = the window's left end,
/// where the path ends), where the window starts, and whether characters fade in.
struct WaveShape {
  std::span<const int32_t> xOffsets;  // empty: the characters move up and down only
  std::span<const int32_t> yOffsets;  // one per window position
  int32_t windowStart;                // index of the character under position 0 at step 1
  int32_t firstFrameDelay;            // frames before the first step
  bool fadeIn;
};

constexpr std::array<int32_t, 9> kWaveX{0, -4, -8, -8, -4, 4, 4, 2, 0};
constexpr std::array<int32_t, 9> kWaveY{0, 6, 9, 14, 16, 14, 9, 6, 0};
constexpr std::array<int32_t, 9> kWaveThreeX{0, -4, -8, -16, 0, 16, 24, 8, 0};
constexpr std::array<int32_t, 9> kWaveThreeY{0, -10, -20, -8, 0, 14, 19, 8, 0};
constexpr std::array<int32_t, 5> kWaveTwoY{0, 4, 8, 4, 0};

/// Each action of a fading character adds this to its alpha: 28, 56, ..., 252 over nine.
constexpr int32_t kFadeStep = 28;

/// The characters of one line: [first, first + count).
struct Row {
  int32_t first;
  int32_t count;
};

std::vector<Row> RowsOf(const EffectContext& context) {
  if (context.lines.empty()) return {{0, context.charCount}};
  std::vector<Row> rows;
  for (size_t k = 0; k < context.lines.size(); ++k) {
    const int32_t first = context.lines[k].firstChar;
    const int32_t end =
        k + 1 < context.lines.size() ? context.lines[k + 1].firstChar : context.charCount;
    rows.push_back({first, end - first});
  }
  return rows;
}

void MakeWave(const EffectContext& context, int32_t startFrame, int32_t frameCount,
              ActionSink& actions, const WaveShape& shape) {
  const int32_t charCount = context.charCount;
  if (charCount < 1) return;
  const std::vector<Row> rows = RowsOf(context);
  int32_t longest = 0;
  for (const Row& row : rows) longest = std::max(longest, row.count);
  const auto windowLength = static_cast<int32_t>(shape.yOffsets.size());
  std::vector<int32_t> fadeLevels(shape.fadeIn ? static_cast<size_t>(charCount) : 0, kFadeStep);

  TxfmRec record;
  record.scaleX = 100;
  record.scaleY = 100;
  record.x = context.originX;
  record.y = context.originY;
  if (shape.fadeIn) {
    record.hasAdd = true;
    record.hasMult = true;
    record.multR = 255;
    record.multG = 255;
    record.multB = 255;
  }

  // The window's left end reaches the last character of the longest line in step longest -
  // windowStart. Run at least the steps the frame count gives, and on until that step, so
  // that the end of a long line runs its whole path too.
  int64_t stepLimit = frameCount - 1;
  if (frameCount >= 3) {
    stepLimit = std::max<int64_t>(stepLimit, int64_t{longest} - shape.windowStart + 1);
    ReserveActions(actions, charCount, windowLength);
  }
  int64_t windowStart = shape.windowStart;
  int32_t frame = startFrame + shape.firstFrameDelay;
  for (int64_t step = 1; step < stepLimit; ++step, ++windowStart, ++frame) {
    for (int32_t position = 0; position < windowLength; ++position) {
      record.y = context.originY + shape.yOffsets[static_cast<size_t>(position)];
      if (!shape.xOffsets.empty()) {
        record.x = context.originX + shape.xOffsets[static_cast<size_t>(position)];
      }
      const int64_t column = windowStart + position;
      if (column < 0 || column >= longest) continue;
      for (const Row& row : rows) {
        if (column >= row.count) continue;
        const auto i = static_cast<int32_t>(row.first + column);
        if (shape.fadeIn) record.multA = fadeLevels[static_cast<size_t>(i)];
        actions.Add({i, frame, record});
        if (shape.fadeIn) fadeLevels[static_cast<size_t>(i)] += kFadeStep;
      }
    }
  }
}

}  // namespace

void EffectWave(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                ActionSink& actions) {
  MakeWave(context, startFrame, frameCount, actions,
           {.xOffsets = kWaveX,
            .yOffsets = kWaveY,
            .windowStart = -8,
            .firstFrameDelay = 0,
            .fadeIn = true});
}

void EffectWaveTwo(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                   ActionSink& actions) {
  MakeWave(context, startFrame, frameCount, actions,
           {.xOffsets = {},
            .yOffsets = kWaveTwoY,
            .windowStart = -5,
            .firstFrameDelay = 1,
            .fadeIn = false});
}

void EffectWaveThree(const EffectContext& context, int32_t startFrame, int32_t frameCount,
                     ActionSink& actions) {
  MakeWave(context, startFrame, frameCount, actions,
           {.xOffsets = kWaveThreeX,
            .yOffsets = kWaveThreeY,
            .windowStart = -8,
            .firstFrameDelay = 0,
            .fadeIn = true});
}

}  // namespace vq::engine
