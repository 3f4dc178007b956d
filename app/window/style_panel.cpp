#include "app/window/style_panel.h"

#include "app/window/color_button.h"
#include "app/window/window_colors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace vq::window {
namespace {

// The colours each style starts from: a light outline and box and a soft dark shadow, which
// read over the default dark text, and a warm gradient.
const QColor kOutlineColor(255, 255, 255);
const QColor kShadowColor(0, 0, 0, 128);
const QColor kBoxColor(255, 255, 255, 192);
const QColor kGradientTop(255, 208, 0);
const QColor kGradientBottom(255, 64, 0);

// The grid's columns: the switch, the colour, then two labelled sizes, so that the preview
// stays narrow enough to stand beside the wizard (the shadow's blur takes a row of its own).
constexpr int kSwitchColumn = 0;
constexpr int kColorColumn = 1;
constexpr int kFirstSizeColumn = 2;

}  // namespace

StylePanel::StylePanel(ColorPicker& colors, QWidget* parent)
    : QWidget(parent), colors_(colors), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  // Made row by row, so that Tab runs through them in reading order. Every control has a
  // mnemonic letter of its own within the preview.
  const engine::OutlineStyle outline;
  outline_ = AddSwitch(tr("&Outline"), "outline", 0);
  outlineColor_ = AddColor(tr("Co&lor..."), "outlineColor", kOutlineColor, 0, kColorColumn);
  outlineWidth_ = AddPixels(tr("&Width:"), "outlineWidth", outline.width, 0, kFirstSizeColumn);

  const engine::ShadowStyle shadow;
  shadow_ = AddSwitch(tr("&Shadow"), "shadow", 1);
  shadowColor_ = AddColor(tr("&Color..."), "shadowColor", kShadowColor, 1, kColorColumn);
  shadowDx_ = AddPixels(tr("&X:"), "shadowDx", shadow.dx, 1, kFirstSizeColumn);
  shadowDx_->setToolTip(tr("How far right of the letters the shadow falls"));
  shadowDy_ = AddPixels(tr("&Y:"), "shadowDy", shadow.dy, 1, kFirstSizeColumn + 2);
  shadowDy_->setToolTip(tr("How far below the letters the shadow falls"));
  shadowBlur_ = AddPixels(tr("Bl&ur:"), "shadowBlur", shadow.blur, 2, kFirstSizeColumn);

  const engine::BoxStyle box;
  box_ = AddSwitch(tr("&Box"), "box", 3);
  box_->setToolTip(tr("A box behind each line"));
  boxColor_ = AddColor(tr("Colo&r..."), "boxColor", kBoxColor, 3, kColorColumn);
  boxPadding_ = AddPixels(tr("&Padding:"), "boxPadding", box.padding, 3, kFirstSizeColumn);
  boxRadius_ = AddPixels(tr("Ra&dius:"), "boxRadius", box.radius, 3, kFirstSizeColumn + 2);

  gradient_ = AddSwitch(tr("&Gradient"), "gradient", 4);
  gradient_->setToolTip(tr("Letters coloured from top to bottom, in place of the font's colour"));
  gradientTop_ = AddColor(tr("&Top..."), "gradientTop", kGradientTop, 4, kColorColumn);
  gradientBottom_ =
      AddColor(tr("Botto&m..."), "gradientBottom", kGradientBottom, 4, kFirstSizeColumn, 2);

  grid_->setColumnStretch(kFirstSizeColumn + 4, 1);
  EnableRows();
}

QCheckBox* StylePanel::AddSwitch(const QString& text, const char* name, int row) {
  auto* on = new QCheckBox(text, this);
  on->setObjectName(QLatin1String(name));
  connect(on, &QCheckBox::toggled, this, &StylePanel::EnableRows);
  connect(on, &QCheckBox::toggled, this, &StylePanel::styleChanged);
  grid_->addWidget(on, row, kSwitchColumn);
  return on;
}

ColorButton* StylePanel::AddColor(const QString& text, const char* name, const QColor& color,
                                  int row, int column, int columnSpan) {
  auto* button = new ColorButton(text, color, colors_, this);
  button->setObjectName(QLatin1String(name));
  connect(button, &ColorButton::colorChanged, this, &StylePanel::styleChanged);
  grid_->addWidget(button, row, column, 1, columnSpan);
  return button;
}

QSpinBox* StylePanel::AddPixels(const QString& label, const char* name, int32_t value, int row,
                                int column) {
  auto* field = new QSpinBox(this);
  field->setObjectName(QLatin1String(name));
  field->setRange(0, engine::kMaxStylePixels);
  field->setValue(value);
  field->setSuffix(tr(" px"));
  connect(field, &QSpinBox::valueChanged, this, &StylePanel::styleChanged);
  auto* caption = new QLabel(label, this);
  caption->setBuddy(field);
  grid_->addWidget(caption, row, column);
  grid_->addWidget(field, row, column + 1);
  return field;
}

void StylePanel::EnableRows() {
  // A style's values are set while it is on; off, they keep what they were set to.
  const auto enable = [](bool on, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setEnabled(on);
  };
  enable(outline_->isChecked(), {outlineColor_, outlineWidth_});
  enable(shadow_->isChecked(), {shadowColor_, shadowDx_, shadowDy_, shadowBlur_});
  enable(box_->isChecked(), {boxColor_, boxPadding_, boxRadius_});
  enable(gradient_->isChecked(), {gradientTop_, gradientBottom_});
}

engine::TextStyle StylePanel::Style() const {
  engine::TextStyle style;
  if (outline_->isChecked()) {
    style.outline = engine::OutlineStyle{RgbaOf(outlineColor_->color()), outlineWidth_->value()};
  }
  if (shadow_->isChecked()) {
    style.shadow = engine::ShadowStyle{RgbaOf(shadowColor_->color()), shadowDx_->value(),
                                       shadowDy_->value(), shadowBlur_->value()};
  }
  if (box_->isChecked()) {
    style.box =
        engine::BoxStyle{RgbaOf(boxColor_->color()), boxPadding_->value(), boxRadius_->value()};
  }
  if (gradient_->isChecked()) {
    style.gradient =
        engine::GradientStyle{RgbaOf(gradientTop_->color()), RgbaOf(gradientBottom_->color())};
  }
  return style;
}

}  // namespace vq::window
