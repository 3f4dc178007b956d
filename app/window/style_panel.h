#pragma once
// The preview's style controls: an outline, a shadow, a box behind each line and a gradient
// across the letters, each turned on or off, with its colours and sizes in movie pixels.

#include "app/window/color_picker.h"
#include "engine/text_style.h"

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QSpinBox;

namespace vq::window {

class ColorButton;

class StylePanel : public QWidget {
  Q_OBJECT

 public:
  /// The controls with every style off; colors picks their colours and must outlive them.
  StylePanel(ColorPicker& colors, QWidget* parent);

  /// The style the controls set: a style that is off is left unset.
  engine::TextStyle Style() const;

 signals:
  /// A control changed what Style returns, or may have.
  void styleChanged();

 private:
  QCheckBox* AddSwitch(const QString& text, const char* name, int row);
  ColorButton* AddColor(const QString& text, const char* name, const QColor& color, int row,
                        int column, int columnSpan = 1);
  QSpinBox* AddPixels(const QString& label, const char* name, int32_t value, int row, int column);
  void EnableRows();

  ColorPicker& colors_;
  QGridLayout* grid_ = nullptr;

  QCheckBox* outline_ = nullptr;
  ColorButton* outlineColor_ = nullptr;
  QSpinBox* outlineWidth_ = nullptr;
  QCheckBox* shadow_ = nullptr;
  ColorButton* shadowColor_ = nullptr;
  QSpinBox* shadowDx_ = nullptr;
  QSpinBox* shadowDy_ = nullptr;
  QSpinBox* shadowBlur_ = nullptr;
  QCheckBox* box_ = nullptr;
  ColorButton* boxColor_ = nullptr;
  QSpinBox* boxPadding_ = nullptr;
  QSpinBox* boxRadius_ = nullptr;
  QCheckBox* gradient_ = nullptr;
  ColorButton* gradientTop_ = nullptr;
  ColorButton* gradientBottom_ = nullptr;
};

}  // namespace vq::window
