#pragma once
// The font chooser: scalable fonts only, with size, style, underline, strikeout and colour.

#include "engine/text_font.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace vq::window {

class FontDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FontDialog(QWidget* parent = nullptr);

  /// Shows font in the controls; a family or colour not on offer is kept as it is.
  void SetTextFont(const engine::TextFont& font);
  /// The font the controls show.
  engine::TextFont ChosenFont() const;

 private:
  void SelectFamily(const QString& family);
  void SelectColor(uint32_t color);
  void ShowSample();

  QLineEdit* family_;
  QListWidget* families_;
  QSpinBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QCheckBox* underline_;
  QCheckBox* strikeout_;
  QComboBox* color_;
  QLabel* sample_;
  QDialogButtonBox* buttons_;
};

}  // namespace vq::window
