#include "app/window/font_dialog.h"

#include "app/window/window_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace vq::window {
namespace {

// The sample shows big fonts at this size; the movie still gets the chosen one.
constexpr int kLargestSample = 36;

struct NamedColor {
  const char* name;
  uint32_t value;  // 0x00BBGGRR
};

// The sixteen colours a font chooser traditionally offers.
constexpr std::array<NamedColor, 16> kFontColors{{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
}};

// The desktop's symbolic text colour shows as the palette's text colour; any other value is
// red, green and blue bytes.
QColor ShownColor(uint32_t color, const QPalette& palette) {
  if (color == engine::kWindowTextColor) return palette.color(QPalette::WindowText);
  return FromBgr(color);
}

// Only outline fonts can be drawn at any size, as the movie's shapes are.
// A family that several foundries make is listed once, by the name the font look-up knows,
// without the "[foundry]" that tells them apart.
QStringList ScalableFamilies() {
  QStringList families;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family) &&
        !QFontDatabase::isPrivateFamily(family)) {
      const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
      families.append(foundry < 0 ? family : family.left(foundry));
    }
  }
  families.sort(Qt::CaseInsensitive);
  families.removeDuplicates();
  return families;
}

}  // namespace

FontDialog::FontDialog(ColorPicker& colors, QWidget* parent)
    : QDialog(parent),
      colors_(colors),
      family_(new QLineEdit(this)),
      families_(new QListWidget(this)),
      size_(new QSpinBox(this)),
      bold_(new QCheckBox(tr("&Bold"), this)),
      italic_(new QCheckBox(tr("&Italic"), this)),
      underline_(new QCheckBox(tr("&Underline"), this)),
      strikeout_(new QCheckBox(tr("Stri&keout"), this)),
      color_(new QComboBox(this)),
      sample_(new QLabel(tr("AaBbYyZz"), this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  families_->addItems(ScalableFamilies());
  size_->setRange(1, 1638);
  for (const NamedColor& named : kFontColors) {
    color_->addItem(ColorChip(ShownColor(named.value, palette())), tr(named.name),
                    QVariant::fromValue(named.value));
  }
  color_->addItem(tr("Custom..."));  // last, and never the font's colour: it opens the picker
  selectedColor_ = color_->currentData().toUInt();
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumSize(220, 60);
  sample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  connect(families_, &QListWidget::currentTextChanged, family_, &QLineEdit::setText);
  connect(family_, &QLineEdit::textEdited, this, &FontDialog::SelectFamily);
  connect(family_, &QLineEdit::textChanged, this, [this](const QString& family) {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!family.trimmed().isEmpty());
    ShowSample();
  });
  connect(size_, &QSpinBox::valueChanged, this, &FontDialog::ShowSample);
  for (QCheckBox* box : {bold_, italic_, underline_, strikeout_}) {
    connect(box, &QCheckBox::toggled, this, &FontDialog::ShowSample);
  }
  connect(color_, &QComboBox::currentIndexChanged, this, &FontDialog::FollowColorList);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* effects = new QGroupBox(tr("Effects"), this);
  auto* effectsLayout = new QGridLayout(effects);
  effectsLayout->addWidget(strikeout_, 0, 0, 1, 2);
  effectsLayout->addWidget(underline_, 1, 0, 1, 2);
  auto* colorLabel = new QLabel(tr("&Color:"), effects);
  colorLabel->setBuddy(color_);
  effectsLayout->addWidget(colorLabel, 2, 0);
  effectsLayout->addWidget(color_, 2, 1);

  auto* layout = new QGridLayout(this);
  auto* familyLabel = new QLabel(tr("&Font:"), this);
  familyLabel->setBuddy(family_);
  auto* sizeLabel = new QLabel(tr("&Size:"), this);
  sizeLabel->setBuddy(size_);
  layout->addWidget(familyLabel, 0, 0);
  layout->addWidget(sizeLabel, 0, 1);
  layout->addWidget(family_, 1, 0);
  layout->addWidget(size_, 1, 1);
  layout->addWidget(families_, 2, 0, 3, 1);
  layout->addWidget(bold_, 2, 1);
  layout->addWidget(italic_, 3, 1);
  layout->addWidget(effects, 5, 0);
  layout->addWidget(sample_, 5, 1);
  layout->addWidget(buttons_, 6, 0, 1, 2);
  setWindowTitle(tr("Font"));
}

void FontDialog::SetTextFont(const engine::TextFont& font) {
  family_->setText(QString::fromStdString(font.name));
  SelectFamily(family_->text());
  size_->setValue(font.size);
  bold_->setChecked(font.bold);
  italic_->setChecked(font.italic);
  underline_->setChecked(font.underline);
  strikeout_->setChecked(font.strikeout);
  SelectColor(font.color);
}

engine::TextFont FontDialog::ChosenFont() const {
  engine::TextFont font;
  // A family typed in another case takes the name the list spells.
  const auto listed = families_->findItems(family_->text().trimmed(), Qt::MatchFixedString);
  font.name = (listed.isEmpty() ? family_->text().trimmed() : listed.front()->text()).toStdString();
  font.size = size_->value();
  font.bold = bold_->isChecked();
  font.italic = italic_->isChecked();
  font.underline = underline_->isChecked();
  font.strikeout = strikeout_->isChecked();
  font.color = color_->currentData().toUInt();
  return font;
}

void FontDialog::SelectFamily(const QString& family) {
  const auto matches = families_->findItems(family.trimmed(), Qt::MatchFixedString);
  const QSignalBlocker keepTypedText(families_);
  families_->setCurrentItem(matches.isEmpty() ? nullptr : matches.front());
}

void FontDialog::SelectColor(uint32_t color) {
  int index = color_->findData(QVariant::fromValue(color));
  if (index < 0) {
    // A colour the list lacks (the desktop's text colour, or one chosen elsewhere or picked)
    // joins the list so that accepting keeps it exactly. One custom entry at most: a newer
    // custom colour takes the older one's place.
    const QString name = color == engine::kWindowTextColor ? tr("Window Text") : tr("Custom");
    const QIcon chip = ColorChip(ShownColor(color, palette()));
    index = color_->findText(name);
    if (index < 0) {
      index = 0;
      // The selection moves down with its entry, which is no choice of the person's: were it
      // "Custom...", it would open the picker again.
      const QSignalBlocker quiet(color_);
      color_->insertItem(index, chip, name, QVariant::fromValue(color));
    } else {
      color_->setItemIcon(index, chip);
      color_->setItemData(index, QVariant::fromValue(color));
    }
  }
  if (index == color_->currentIndex()) {
    FollowColorList(index);  // the selected entry changed in place, which sends no signal
  } else {
    color_->setCurrentIndex(index);
  }
}

void FontDialog::FollowColorList(int index) {
  if (index == color_->count() - 1) {
    PickCustomColor();
    return;
  }
  selectedColor_ = color_->itemData(index).toUInt();
  ShowSample();
}

void FontDialog::PickCustomColor() {
  // The picker opens on the colour selected before; cancelling it goes back to that colour.
  const auto picked =
      colors_.ChooseColor(ShownColor(selectedColor_, palette()), ColorChannels::Opaque);
  SelectColor(picked ? BgrOf(*picked) : selectedColor_);
}

void FontDialog::ShowSample() {
  const engine::TextFont chosen = ChosenFont();
  QFont font(QString::fromStdString(chosen.name));
  font.setPointSize(std::min(chosen.size, kLargestSample));
  font.setBold(chosen.bold);
  font.setItalic(chosen.italic);
  font.setUnderline(chosen.underline);
  font.setStrikeOut(chosen.strikeout);
  sample_->setFont(font);
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::WindowText, ShownColor(chosen.color, this->palette()));
  sample_->setPalette(palette);
}

}  // namespace vq::window
