#pragma once
// The export dialog: the file to write, whose extension picks the format, and how to draw
// the movie into it.

#include "app/window/export_dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace vq::window {

class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(const ExportChoice& initial, QWidget* parent);

  /// The file and options as the dialog shows them now.
  ExportChoice Choice() const;

 private:
  void Browse();
  void CheckPath();
  void ChooseTarget();
  const presets::Preset* Target() const;

  QComboBox* target_ = nullptr;  // None, then the presets
  QLineEdit* path_ = nullptr;
  QDoubleSpinBox* scale_ = nullptr;
  QCheckBox* transparent_ = nullptr;
  QCheckBox* lossy_ = nullptr;
  QLabel* problem_ = nullptr;  // why the file cannot be written, when it cannot
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace vq::window
