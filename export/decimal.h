#pragma once
// Numbers and colours as the vector formats write them: short, with no more digits than the
// value needs.

#include "model/units.h"

#include <string>

namespace vq::exports {

/// value rounded to at most `decimals` places, without trailing zeros or a leading zero
/// before the point (".5", "-.25", "120", "0").
std::string Decimal(double value, int decimals);

/// A colour as "#rrggbb".
std::string HexColor(model::Rgb color);

}  // namespace vq::exports
