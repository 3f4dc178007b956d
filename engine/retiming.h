#pragma once
// Retiming: the choreography's frames stretched or compressed to another count, on a time
// curve, with every character's motion interpolated between the frames it lies between.

#include "engine/actions.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vq::engine {

/// The time curve over the whole choreography: cubic, slow at the start, the end or both.
enum class Ease { kLinear, kIn, kOut, kInOut };

/// The ease named "linear", "in", "out" or "in-out", or nothing for any other name.
std::optional<Ease> EaseNamed(std::string_view name);

/// The share of the choreography shown once share u (0 to 1) of the time has passed: 0 at 0, 1
/// at 1, never falling in between.
double Eased(Ease ease, double u);

/// A choreography of originalFrames frames shown in `frames` frames on a time curve.
struct Retiming {
  int32_t originalFrames = 1;
  int32_t frames = 1;
  Ease ease = Ease::kLinear;
};

/// The moment of the original choreography, in its frames from 0, that retimed frame `frame`
/// (from 0) shows: the first frame shows the original's first and the last its last (a single
/// frame shows the last). A linear retiming that meets an original frame meets it exactly.
double OriginalTime(const Retiming& retiming, int32_t frame);

/// The transform share (0 to 1) of the way from `from` to `to`, each term rounded to the
/// nearest whole value: it never leaves the range between the two. Colour terms a transform
/// leaves out count as unchanged (add 0, multiply 255); share 0 gives `from` itself.
TxfmRec Between(const TxfmRec& from, const TxfmRec& to, double share);

}  // namespace vq::engine
