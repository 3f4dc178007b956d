#include "app/window/wizard_window.h"

#include "app/effect_table.h"
#include "app/window/line_break_edit.h"
#include "app/window/pictures.h"
#include "app/window/spin_field.h"
#include "app/window/window_colors.h"
#include "app/window/wizard_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <exception>
#include <functional>
#include <limits>  // the edit field's unlimited length

namespace vq::window {
namespace {

// The interface font: a small sans at 11 pixels, 8 points at 96 dots per inch.
constexpr int kInterfaceFontPixels = 11;
constexpr int kListItemHeight = 16;

QFont InterfaceFont() {
  // The desktop's classic small sans where the machine has it, else a metric twin of Arial,
  // else the default sans; one family, so that styled children resolve the same font.
  QFont font;
  for (const char* family : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
    if (QFontDatabase::hasFamily(QLatin1String(family))) {
      font.setFamily(QLatin1String(family));
      break;
    }
  }
  font.setPixelSize(kInterfaceFontPixels);
  return font;
}

// A label that runs a handler when clicked: the colour swatch and the banner.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const char* name, QWidget* parent, std::function<void()> onClick)
      : QLabel(parent), onClick_(std::move(onClick)) {
    setObjectName(QLatin1String(name));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      onClick_();
    }
  }

 private:
  std::function<void()> onClick_;
};

// The effect list's items as a plain owner-drawn list draws them: fixed height, the text 2
// pixels in from the left at the top, the selected item in the highlight colours.
class ListItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kListItemHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect,
                      option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
  }
};

// A framed group whose caption sits in its top edge, the etched frame line running through
// the middle of the text.
class CaptionGroup : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
  }
};

QGroupBox* MakeGroup(const QString& caption, const char* name, QWidget* parent, const QRect& at) {
  auto* group = new CaptionGroup(caption, parent);
  group->setObjectName(QLatin1String(name));
  group->setGeometry(at);
  return group;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();  // a label is as wide as its text
  return label;
}

SpinField* MakeSpinField(const char* name, int32_t minimum, int32_t maximum, int32_t value,
                         QWidget* parent, int top) {
  auto* field = new SpinField(minimum, maximum, value, parent);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(113, top, 47, 22);
  QPalette palette = field->edit()->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::HighlightedText));
  field->edit()->setPalette(palette);
  return field;
}

// Shows the wait cursor while a build runs; the window answers nothing until it returns.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

WizardWindow::WizardWindow(WizardDialogs& dialogs, page::DesktopOpener& opener,
                           movielib::MovieLibrary& library, engine::Random& random, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), opener_(opener), library_(library), random_(random) {
  setFont(InterfaceFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);

  MakeSettingsGroup();
  MakeTextGroup();
  banner_ = new ClickLabel("Image1", this, [this] { OpenMakerSite(); });
  banner_->setPixmap(BannerPicture());
  banner_->setCursor(Qt::PointingHandCursor);
  banner_->move(15, 292);
  banner_->adjustSize();  // the picture control takes its picture's size

  ReportSettingChanges();
  auto* previewKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(previewKey, &QShortcut::activated, this, &WizardWindow::previewRequested);

  setWindowTitle(QStringLiteral("Velloran Quernel"));
  setWindowIcon(WindowIcon());
  setFixedSize(278, 403);
  SetInitialState();
}

void WizardWindow::MakeSettingsGroup() {
  auto* group = MakeGroup(tr("Settings"), "GroupBox1", this, QRect(4, 2, 269, 137));

  MakeLabel(tr("Movie Width:"), group, 14, 26);
  width_ = MakeSpinField("width", 0, 3000, 300, group, 22);
  MakeLabel(tr("Movie Height:"), group, 14, 52);
  height_ = MakeSpinField("height", 0, 2000, 150, group, 48);
  // Not a tab stop, but a click still reaches it.
  height_->edit()->setFocusPolicy(Qt::ClickFocus);
  MakeLabel(tr("Frame Rate:"), group, 14, 78);
  frameRate_ = MakeSpinField("frameRate", 0, 30, 25, group, 74);

  MakeLabel(tr("Background Color:"), group, 14, 104);
  swatch_ = new ClickLabel("bkcolor", group, [this] { ChooseBackgroundColor(); });
  swatch_->setGeometry(112, 101, 31, 20);
  swatch_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  swatch_->setAutoFillBackground(true);
  ShowBackgroundColor();

  loopBox_ = new QCheckBox(tr("Loop"), group);
  loopBox_->setObjectName(QStringLiteral("CheckBox1"));
  loopBox_->setGeometry(188, 104, 65, 17);
  loopBox_->setChecked(true);

  MakePreviewButton(group);
}

void WizardWindow::MakePreviewButton(QWidget* group) {
  // In the free corner beside the width and height fields, right-aligned with the controls
  // below it.
  previewButton_ = new QToolButton(group);
  previewButton_->setObjectName(QStringLiteral("previewButton"));
  previewButton_->setGeometry(176, 22, 77, 48);
  previewButton_->setText(tr("Preview"));
  previewButton_->setIcon(QIcon(PlayPicture()));
  previewButton_->setIconSize(QSize(16, 16));
  previewButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  previewButton_->setToolTip(tr("Preview the movie (F5)"));
  // Taking no focus keeps a typed spin-field text as it is, as the build button does.
  previewButton_->setFocusPolicy(Qt::NoFocus);
  connect(previewButton_, &QToolButton::clicked, this, &WizardWindow::previewRequested);
}

void WizardWindow::ReportSettingChanges() {
  for (SpinField* field : {width_, height_, frameRate_}) {
    connect(field->edit(), &QLineEdit::textChanged, this, &WizardWindow::settingsChanged);
  }
  connect(loopBox_, &QCheckBox::toggled, this, &WizardWindow::settingsChanged);
  connect(textBox_, &QLineEdit::textChanged, this, &WizardWindow::settingsChanged);
  connect(effectList_, &QComboBox::currentIndexChanged, this, &WizardWindow::settingsChanged);
}

void WizardWindow::MakeTextGroup() {
  auto* group = MakeGroup(tr("Text Settings"), "GroupBox2", this, QRect(4, 140, 269, 138));

  MakeLabel(tr("Text:"), group, 14, 26);
  textBox_ = new LineBreakEdit(tr("Your Text"), group);
  textBox_->setObjectName(QStringLiteral("textBox"));
  textBox_->setGeometry(112, 22, 113, 21);
  textBox_->setMaxLength(std::numeric_limits<int>::max());

  fontButton_ = new QToolButton(group);
  fontButton_->setObjectName(QStringLiteral("SpeedButton1"));
  fontButton_->setGeometry(230, 22, 23, 22);
  fontButton_->setIcon(QIcon(FontPicture()));
  fontButton_->setIconSize(QSize(16, 16));
  fontButton_->setAutoRaise(true);
  fontButton_->setFocusPolicy(Qt::NoFocus);
  fontButton_->setToolTip(tr("Font"));
  connect(fontButton_, &QToolButton::clicked, this, &WizardWindow::ChooseFont);

  MakeLabel(tr("Text Effect:"), group, 14, 52);
  effectList_ = new QComboBox(group);
  effectList_->setObjectName(QStringLiteral("ComboBox1"));
  effectList_->setGeometry(112, 48, 141, 22);
  effectList_->setItemDelegate(new ListItemDelegate(effectList_));
  for (const app::EffectEntry& effect : app::kEffects) {
    effectList_->addItem(QString::fromUtf8(effect.name.data(), effect.name.size()));
  }
  effectList_->setMaxVisibleItems(static_cast<int>(app::kEffects.size()));

  createButton_ = new QToolButton(group);
  createButton_->setObjectName(QStringLiteral("SpeedButton2"));
  createButton_->setGeometry(16, 80, 237, 45);
  createButton_->setText(tr("Create Flash Movie!"));
  createButton_->setIcon(QIcon(FilmStripPicture()));
  createButton_->setIconSize(QSize(16, 16));
  createButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  QFont bold = createButton_->font();
  bold.setBold(true);
  createButton_->setFont(bold);
  // Taking no focus keeps a typed spin-field text as it is for the build.
  createButton_->setFocusPolicy(Qt::NoFocus);
  connect(createButton_, &QToolButton::clicked, this, &WizardWindow::CreateMovie);
}

void WizardWindow::SetInitialState() {
  engine::SeedRandom(random_);
  state_.textFont = engine::TextFont{};
  effectList_->setCurrentIndex(0);
}

app::BuildSettings WizardWindow::ReadSettings() const {
  app::BuildSettings settings;
  settings.frameRate = frameRate_->Value();
  settings.width = width_->Value();
  settings.height = height_->Value();
  settings.bkcolor = bkcolor_;
  settings.loop = loopBox_->isChecked();
  settings.effectIndex = effectList_->currentIndex();
  settings.timing = timing_;
  settings.style = style_;
  return settings;
}

void WizardWindow::SetTiming(const app::MovieTiming& timing) {
  timing_ = timing;
  emit settingsChanged();
}

void WizardWindow::SetStyle(const engine::TextStyle& style) {
  style_ = style;
  emit settingsChanged();
}

BuildInput WizardWindow::NextBuildInput() const {
  return {textBox_->text().toStdString(), ReadSettings(), state_.textFont, random_, JitterSize()};
}

int32_t WizardWindow::JitterSize() const {
  // The jitter of some effects is measured in the interface font's points.
  return qRound(font().pixelSize() * 72.0 / 96.0);
}

void WizardWindow::ChooseBackgroundColor() {
  // The dialog opens on the background as it is, so OK alone changes nothing.
  const auto chosen = dialogs_.ChooseColor(BackgroundColor(), ColorChannels::Opaque);
  if (!chosen) return;
  bkcolor_ = BgrOf(*chosen);
  ShowBackgroundColor();
  emit settingsChanged();
}

QColor WizardWindow::BackgroundColor() const { return FromBgr(bkcolor_); }

void WizardWindow::ShowBackgroundColor() {
  QPalette palette = swatch_->palette();
  palette.setColor(QPalette::Window, BackgroundColor());
  swatch_->setPalette(palette);
}

void WizardWindow::ChooseFont() {
  // The dialog opens on the font the text uses now, so a change starts from what is seen.
  const auto chosen = dialogs_.ChooseFont(state_.textFont);
  if (!chosen) return;
  state_.textFont = *chosen;
  emit settingsChanged();
}

void WizardWindow::CreateMovie() {
  if (saveDialogName_.empty()) saveDialogName_ = "Untitled.swf";
  const auto chosen = dialogs_.ChooseSavePath(saveDialogName_);
  if (!chosen) return;
  saveDialogName_ = *chosen;

  const app::BuildSettings settings = ReadSettings();
  app::BuildServices services{library_, random_, opener_, JitterSize()};
  emit aboutToBuild();
  try {
    const BusyCursor busy;
    app::BuildMovie(*chosen, textBox_->text().toStdString(), settings, state_, services);
  } catch (const std::exception& failure) {
    dialogs_.ShowError(app::ErrorBoxText(failure.what()));
  }
  emit settingsChanged();  // the build has drawn from the random generator
}

void WizardWindow::OpenMakerSite() { opener_.Open(kMakerSite); }

void WizardWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_ || screen() == nullptr) return;
  placed_ = true;
  QRect frame = frameGeometry();
  frame.moveCenter(screen()->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace vq::window
