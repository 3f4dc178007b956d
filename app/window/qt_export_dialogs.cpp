#include "app/window/qt_export_dialogs.h"

#include "app/window/export_dialog.h"
#include "app/window/qt_wizard_dialogs.h"  // MakeErrorBox

namespace vq::window {

std::optional<ExportChoice> QtExportDialogs::ChooseExport(const ExportChoice& initial) {
  ExportDialog dialog(initial, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

void QtExportDialogs::ShowError(const std::string& text) { MakeErrorBox(parent_, text)->exec(); }

}  // namespace vq::window
