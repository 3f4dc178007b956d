#include "app/window/qt_wizard_dialogs.h"

#include "app/window/font_dialog.h"

#include <QColorDialog>
#include <QFileDialog>

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const std::string& text) {
  return std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Velloran Quernel"),
                                       QString::fromStdString(text), QMessageBox::Ok, parent);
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

std::optional<QColor> QtWizardDialogs::ChooseColor(const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent_);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<TextFont> QtWizardDialogs::ChooseFont(const TextFont& initial) {
  FontDialog dialog(parent_);
  dialog.SetTextFont(initial);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenFont();
}

void QtWizardDialogs::ShowError(const std::string& text) { MakeErrorBox(parent_, text)->exec(); }
