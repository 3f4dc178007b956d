#pragma once
// A button that shows a colour, opacity included, and opens the colour dialog on it.

#include "app/window/color_picker.h"

#include <QColor>
#include <QPushButton>

namespace vq::window {

class ColorButton : public QPushButton {
  Q_OBJECT

 public:
  /// A button labelled text showing color; colors picks a new one and must outlive it.
  ColorButton(const QString& text, const QColor& color, ColorPicker& colors, QWidget* parent);

  QColor color() const { return color_; }

 signals:
  /// The person picked a colour other than the one shown.
  void colorChanged();

 private:
  void Pick();

  ColorPicker& colors_;
  QColor color_;
};

}  // namespace vq::window
