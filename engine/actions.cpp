#include "engine/actions.h"

#include "engine/rounding.h"

namespace {

// The scale at which a library shape (drawn at 48 points) shows at the font's size.
int32_t BaseScale(const TextLayout& layout) {
  return static_cast<int32_t>(RoundHalfEven(static_cast<long double>(layout.shapeScale) * 100));
}

}  // namespace

int32_t ActionPlayer::OffsetBefore(int32_t charIndex, int32_t scaleX) {
  std::vector<int32_t>& offsets = offsetsByScale_[scaleX];
  if (offsets.empty()) {
    const double sx = scaleX / 100.0;
    offsets.resize(layout_.charWidths.size() + 1);
    // Each term is rounded on its own; the sums wrap as 32-bit integers do.
    uint32_t sum = 0;
    for (size_t j = 0; j < layout_.charWidths.size(); ++j) {
      offsets[j] = static_cast<int32_t>(sum);
      sum += static_cast<uint32_t>(RoundProduct(layout_.charWidths[j], sx));
    }
    offsets.back() = static_cast<int32_t>(sum);
  }
  return offsets[static_cast<size_t>(charIndex)];
}

TxfmBlock ActionPlayer::ActionBlock(int32_t charIndex, const TxfmRec& txfm) {
  const double sx = txfm.scaleX / 100.0;
  const double sy = txfm.scaleY / 100.0;
  const int32_t base = BaseScale(layout_);

  TxfmBlock block;
  block.hasScale = 1;
  block.scaleX = RoundProduct(base, sx);
  block.scaleY = RoundProduct(base, sy);
  block.translateX = static_cast<int32_t>(
      static_cast<uint32_t>(txfm.x) + static_cast<uint32_t>(OffsetBefore(charIndex, txfm.scaleX)));
  block.translateY = txfm.y;
  block.hasAdd = txfm.hasAdd ? 1 : 0;
  block.addR = txfm.addR;
  block.addG = txfm.addG;
  block.addB = txfm.addB;
  block.addA = txfm.addA;
  block.hasMult = txfm.hasMult ? 1 : 0;
  block.multR = txfm.multR;
  block.multG = txfm.multG;
  block.multB = txfm.multB;
  block.multA = txfm.multA;
  return block;
}

void ActionPlayer::ApplyAction(int32_t charIndex, const TxfmRec& txfm) {
  const int32_t id = layout_.shapeIds[static_cast<size_t>(charIndex)];
  library_.transformObject(id, id, ActionBlock(charIndex, txfm));
}

void PlaceAtRest(MovieLibrary& library, const TextLayout& layout) {
  const int32_t base = BaseScale(layout);
  TxfmBlock block;
  block.hasScale = 1;
  block.scaleX = base;
  block.scaleY = base;
  block.translateX = layout.originX;
  block.translateY = layout.originY;
  block.hasAdd = 1;
  block.hasMult = 1;
  block.multR = block.multG = block.multB = block.multA = 255;
  for (int32_t i = 0; i < layout.charCount; ++i) {
    const int32_t id = layout.shapeIds[static_cast<size_t>(i)];
    library.transformObject(id, id, block);
    block.translateX =
        static_cast<int32_t>(static_cast<uint32_t>(block.translateX) +
                             static_cast<uint32_t>(layout.charWidths[static_cast<size_t>(i)]));
  }
}
