/*
 * Turns the actions of one laid-out text into transform blocks and plays them into the movie
 * library. ForEachLine splits the character indices into per-line ranges. The constructor uses
 * those ranges to record each character's line height, and OffsetBefore uses them to build running
 * sums of rounded widths, once per horizontal scale. ActionBlock adds these to the action's own
 * position and copies its scales and colour terms, and ApplyAction sends the block for the
 * character's shape id. The player keeps references to the library and the layout, so both must
 * outlive it.
 */
#include "engine/actions.h"

#include "engine/rounding.h"

#include <algorithm>

namespace vq::engine {
namespace {

// The scale at which a library shape (drawn at 48 points) shows at the font's size.
int32_t BaseScale(const TextLayout& layout) {
  // The product is rounded half to even, so a shapeScale of 0.125 gives 12, not 13.
  return static_cast<int32_t>(RoundHalfEven(static_cast<long double>(layout.shapeScale) * 100));
}

}  // namespace

void ForEachLine(const TextLayout& layout,
                 const std::function<void(const TextLine&, size_t, size_t)>& visit) {
  // A negative character count is treated as 0.
  const auto count = static_cast<size_t>(std::max(layout.charCount, 0));
  if (layout.lines.empty()) {
    // Without lines, the whole text is one default-constructed line.
    visit(TextLine{}, 0, count);
    return;
  }
  for (size_t k = 0; k < layout.lines.size(); ++k) {
    const auto begin = static_cast<size_t>(layout.lines[k].firstChar);
    // Each line ends where the next begins and the last ends at count; lines starting at 0 and 4
    // in a 7-character text give [0, 4) and [4, 7).
    const size_t end =
        k + 1 < layout.lines.size() ? static_cast<size_t>(layout.lines[k + 1].firstChar) : count;
    visit(layout.lines[k], begin, end);
  }
}

ActionPlayer::ActionPlayer(movielib::MovieLibrary& library, const TextLayout& layout)
    : library_(library), layout_(layout) {
  // A single line leaves rowOffsets_ empty, which RowOffset reads as 0.
  if (layout.lines.empty()) return;
  rowOffsets_.resize(layout.charWidths.size());
  ForEachLine(layout, [&](const TextLine& line, size_t begin, size_t end) {
    std::fill(rowOffsets_.begin() + static_cast<std::ptrdiff_t>(begin),
              rowOffsets_.begin() + static_cast<std::ptrdiff_t>(end), line.y);
  });
}

int32_t ActionPlayer::OffsetBefore(int32_t charIndex, int32_t scaleX) {
  // The first lookup of a scale inserts an empty table, which is then filled below.
  std::vector<int32_t>& offsets = offsetsByScale_[scaleX];
  if (offsets.empty()) {
    const double factor = scaleX / 100.0;
    offsets.resize(layout_.charWidths.size() + 1);
    // Each term is rounded on its own; the sums wrap as 32-bit integers do. Each line's sum
    // starts at the line's own left end.
    uint32_t sum = 0;
    ForEachLine(layout_, [&](const TextLine& line, size_t begin, size_t end) {
      // With line.x 10 and widths 20 and 40 at scale 50, the offsets are 10 and 20, and the sum is
      // 40.
      sum = static_cast<uint32_t>(line.x);
      for (size_t j = begin; j < end; ++j) {
        offsets[j] = static_cast<int32_t>(sum);
        sum += static_cast<uint32_t>(RoundProduct(layout_.charWidths[j], factor));
      }
    });
    // The extra last entry holds the sum after the final character of the last line.
    offsets.back() = static_cast<int32_t>(sum);
  }
  // charIndex is not range-checked.
  return offsets[static_cast<size_t>(charIndex)];
}

int32_t ActionPlayer::RowOffset(int32_t charIndex) const {
  return rowOffsets_.empty() ? 0 : rowOffsets_[static_cast<size_t>(charIndex)];
}

movielib::TxfmBlock ActionPlayer::ActionBlock(int32_t charIndex, const TxfmRec& txfm) {
  const double factorX = txfm.scaleX / 100.0;
  const double factorY = txfm.scaleY / 100.0;
  // A base scale of 50 with scaleX 200 gives a horizontal scale of 100.
  const int32_t base = BaseScale(layout_);

  movielib::TxfmBlock block{};
  block[FLASH_TXFM_HAS_SCALE] = 1;
  block[FLASH_TXFM_SCALE_X] = RoundProduct(base, factorX);
  block[FLASH_TXFM_SCALE_Y] = RoundProduct(base, factorY);
  // Adding as unsigned integers wraps instead of overflowing as signed integers.
  block[FLASH_TXFM_TRANSLATE_X] = static_cast<int32_t>(
      static_cast<uint32_t>(txfm.x) + static_cast<uint32_t>(OffsetBefore(charIndex, txfm.scaleX)));
  block[FLASH_TXFM_TRANSLATE_Y] = static_cast<int32_t>(static_cast<uint32_t>(txfm.y) +
                                                       static_cast<uint32_t>(RowOffset(charIndex)));
  block[FLASH_TXFM_HAS_ADD] = txfm.hasAdd ? 1 : 0;
  block[FLASH_TXFM_ADD_R] = txfm.addR;
  block[FLASH_TXFM_ADD_G] = txfm.addG;
  block[FLASH_TXFM_ADD_B] = txfm.addB;
  block[FLASH_TXFM_ADD_A] = txfm.addA;
  block[FLASH_TXFM_HAS_MULT] = txfm.hasMult ? 1 : 0;
  block[FLASH_TXFM_MULT_R] = txfm.multR;
  block[FLASH_TXFM_MULT_G] = txfm.multG;
  block[FLASH_TXFM_MULT_B] = txfm.multB;
  block[FLASH_TXFM_MULT_A] = txfm.multA;
  return block;
}

void ActionPlayer::ApplyAction(int32_t charIndex, const TxfmRec& txfm) {
  // The character's shape id serves as both the object id and sameId.
  const int32_t id = layout_.shapeIds[static_cast<size_t>(charIndex)];
  library_.transformObject(id, id, ActionBlock(charIndex, txfm));
}

}  // namespace vq::engine
