#pragma once
// Colours as the window shows them and as the build keeps them, and the swatch that shows one.

#include "model/units.h"

#include <QColor>
#include <QIcon>

#include <cstdint>

namespace vq::window {

/// A framed chip of color; a see-through colour shows a chequered ground through it.
QIcon ColorChip(const QColor& color);

/// A 0x00BBGGRR colour, as the settings and the font keep it, and back.
uint32_t BgrOf(const QColor& color);
QColor FromBgr(uint32_t bgr);

/// A colour with its opacity, as a style keeps it.
model::Rgba RgbaOf(const QColor& color);

}  // namespace vq::window
