#include "app/window/qt_wizard_dialogs.h"

#include "app/window/font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>

namespace vq::window {

int ErrorBoxMinimumWidth(const QString& caption) {
  // The desktop draws the caption in a bold face beside the box's icon and title-bar buttons.
  QFont captionFont = QApplication::font();
  captionFont.setBold(true);
  constexpr int kTitleBarControls = 140;
  return QFontMetrics(captionFont).horizontalAdvance(caption) + kTitleBarControls;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const std::string& text) {
  const QString caption = QStringLiteral("Velloran Quernel");
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption,
                                           QString::fromStdString(text), QMessageBox::Ok, parent);
  // A short message makes a narrow box, whose title bar would cut the caption short; a spacer
  // below the message keeps the box wide enough for the whole caption.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(
        new QSpacerItem(ErrorBoxMinimumWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

std::optional<std::string> QtWizardDialogs::ChooseSavePath(const std::string& currentName) {
  // No default suffix and no question before replacing a file: the build itself gives the
  // movie its ".swf".
  const QString path = QFileDialog::getSaveFileName(
      parent_, QObject::tr("Save As"), QString::fromStdString(currentName),
      QObject::tr("Flash SWF (*.swf)"), nullptr, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<QColor> ShowColorDialog(QWidget* parent, const QColor& initial,
                                      ColorChannels channels) {
  const QColorDialog::ColorDialogOptions options = channels == ColorChannels::WithAlpha
                                                       ? QColorDialog::ShowAlphaChannel
                                                       : QColorDialog::ColorDialogOptions();
  const QColor chosen = QColorDialog::getColor(initial, parent, QString(), options);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QColor> QtWizardDialogs::ChooseColor(const QColor& initial, ColorChannels channels) {
  return ShowColorDialog(parent_, initial, channels);
}

std::optional<engine::TextFont> QtWizardDialogs::ChooseFont(const engine::TextFont& initial) {
  FontDialog dialog(*this, parent_);
  dialog.SetTextFont(initial);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenFont();
}

void QtWizardDialogs::ShowError(const std::string& text) { MakeErrorBox(parent_, text)->exec(); }

}  // namespace vq::window
