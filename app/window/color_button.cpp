#include "app/window/color_button.h"

#include "app/window/window_colors.h"

namespace vq::window {

ColorButton::ColorButton(const QString& text, const QColor& color, ColorPicker& colors,
                         QWidget* parent)
    : QPushButton(ColorChip(color), text, parent), colors_(colors), color_(color) {
  connect(this, &QPushButton::clicked, this, &ColorButton::Pick);
}

void ColorButton::Pick() {
  // The dialog opens on the colour shown, so OK alone changes nothing.
  const auto picked = colors_.ChooseColor(color_, ColorChannels::WithAlpha);
  if (!picked || *picked == color_) return;
  color_ = *picked;
  setIcon(ColorChip(color_));
  emit colorChanged();
}

}  // namespace vq::window
