/*
 * Maps retimed frames to moments of the original and blends transforms between the original
 * frames. OriginalTime places a frame on the ease curve from Eased, and Between blends each
 * transform term through Lerp, rounding half to even.
 */
#include "engine/retiming.h"

#include "engine/rounding.h"

#include <algorithm>

namespace vq::engine {

namespace {

int32_t Lerp(int32_t from, int32_t to, double share) {
  // The difference is taken in 64 bits so opposite int32 extremes cannot overflow. For example,
  // from 10 to 13 at share 0.5 gives a step of 1.5, which rounds to 2, so the result is 12.
  const auto step = static_cast<long double>(int64_t{to} - from) * share;
  return static_cast<int32_t>(from + RoundHalfEven(step));
}

}  // namespace

std::optional<Ease> EaseNamed(std::string_view name) {
  if (name == "linear") return Ease::kLinear;
  if (name == "in") return Ease::kIn;
  if (name == "out") return Ease::kOut;
  if (name == "in-out") return Ease::kInOut;
  return std::nullopt;
}

double Eased(Ease ease, double u) {
  u = std::clamp(u, 0.0, 1.0);
  const double rest = 1 - u;
  switch (ease) {
    case Ease::kLinear:
      return u;
    case Ease::kIn:
      return u * u * u;
    case Ease::kOut:
      return 1 - rest * rest * rest;
    case Ease::kInOut:
      // At u = 0.5 both halves give 0.5 (4 × 0.125), so the curve has no jump.
      return u < 0.5 ? 4 * u * u * u : 1 - 4 * rest * rest * rest;
  }
  return u;
}

double OriginalTime(const Retiming& retiming, int32_t frame) {
  // span is the last original frame's index; a count below 1 gives 0.
  const int64_t span = std::max(retiming.originalFrames - 1, 0);
  if (retiming.frames <= 1) return static_cast<double>(span);
  const int64_t last = retiming.frames - 1;
  // Linear time as one division of whole numbers, so that a whole frame comes out whole.
  if (retiming.ease == Ease::kLinear) return static_cast<double>(frame * span) / last;
  return Eased(retiming.ease, static_cast<double>(frame) / last) * static_cast<double>(span);
}

TxfmRec Between(const TxfmRec& from, const TxfmRec& to, double share) {
  if (share <= 0) return from;
  // Colour terms left out stand for a colour left as it is.
  const auto withColour = [](TxfmRec txfm) {
    if (!txfm.hasAdd) txfm.addR = txfm.addG = txfm.addB = txfm.addA = 0;
    if (!txfm.hasMult) txfm.multR = txfm.multG = txfm.multB = txfm.multA = 255;
    return txfm;
  };
  const TxfmRec a = withColour(from);
  const TxfmRec b = withColour(to);
  TxfmRec mid;
  mid.scaleX = Lerp(a.scaleX, b.scaleX, share);
  mid.scaleY = Lerp(a.scaleY, b.scaleY, share);
  mid.x = Lerp(a.x, b.x, share);
  mid.y = Lerp(a.y, b.y, share);
  mid.addR = Lerp(a.addR, b.addR, share);
  mid.addG = Lerp(a.addG, b.addG, share);
  mid.addB = Lerp(a.addB, b.addB, share);
  mid.addA = Lerp(a.addA, b.addA, share);
  mid.multR = Lerp(a.multR, b.multR, share);
  mid.multG = Lerp(a.multG, b.multG, share);
  mid.multB = Lerp(a.multB, b.multB, share);
  mid.multA = Lerp(a.multA, b.multA, share);
  // The blend keeps a colour term whenever either end has one, so a fade from a plain transform
  // still carries colour.
  mid.hasAdd = a.hasAdd || b.hasAdd;
  mid.hasMult = a.hasMult || b.hasMult;
  return mid;
}

}  // namespace vq::engine
