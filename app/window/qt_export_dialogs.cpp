/*
 * Shows the export, colour and error dialogs over the window given to SetParent, reusing the
 * wizard's colour dialog and error box.
 */
#include "app/window/qt_export_dialogs.h"

#include "app/window/export_dialog.h"
#include "app/window/qt_wizard_dialogs.h"  // MakeErrorBox, ShowColorDialog

namespace vq::window {

std::optional<ExportChoice> QtExportDialogs::ChooseExport(const ExportChoice& initial) {
  ExportDialog dialog(initial, parent_);
  // A cancelled or closed dialog gives no choice.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<QColor> QtExportDialogs::ChooseColor(const QColor& initial, ColorChannels channels) {
  return ShowColorDialog(parent_, initial, channels);
}

void QtExportDialogs::ShowError(const std::string& text) { MakeErrorBox(parent_, text)->exec(); }

}  // namespace vq::window
