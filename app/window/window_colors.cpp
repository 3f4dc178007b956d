/*
 * Converts a QColor to the build's packed 0x00BBGGRR form and to Rgba, and draws a 24×12 framed
 * swatch icon for a colour.
 */
#include "app/window/window_colors.h"

#include "app/build_settings.h"

#include <QPainter>
#include <QPixmap>

namespace vq::window {

QIcon ColorChip(const QColor& color) {
  constexpr int kSquare = 4;  // the chequered ground's squares, in pixels
  QPixmap chip(24, 12);
  chip.fill(Qt::white);
  QPainter painter(&chip);
  if (color.alpha() < 255) {
    for (int y = 0; y < chip.height(); y += kSquare) {
      // Each band of rows starts one square further right than the band before, which makes a
      // checkerboard.
      for (int x = (y / kSquare % 2) * kSquare; x < chip.width(); x += 2 * kSquare) {
        painter.fillRect(x, y, kSquare, kSquare, Qt::lightGray);
      }
    }
  }
  // A translucent colour blends over the checkerboard; an opaque one covers it fully.
  painter.fillRect(chip.rect(), color);
  painter.setPen(Qt::gray);
  painter.drawRect(chip.rect().adjusted(0, 0, -1, -1));
  return QIcon(chip);
}

// Red goes in the low byte, so pure red gives 0x000000FF; alpha is dropped.
uint32_t BgrOf(const QColor& color) {
  return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
         static_cast<uint32_t>(color.blue()) << 16;
}

QColor FromBgr(uint32_t bgr) {
  return QColor(app::RedOf(bgr), app::GreenOf(bgr), app::BlueOf(bgr));
}

model::Rgba RgbaOf(const QColor& color) {
  return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
          static_cast<uint8_t>(color.blue()), static_cast<uint8_t>(color.alpha())};
}

}  // namespace vq::window
