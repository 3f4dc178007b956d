#pragma once
// The font chooser: scalable fonts only, with size, style, underline, strikeout and colour,
// any colour through the colour dialog.

#include "app/window/color_picker.h"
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
  /// The dialog; its "Custom..." colour opens colors, which must outlive it.
  explicit FontDialog(ColorPicker& colors, QWidget* parent = nullptr);

  /// Shows font in the controls; a family or colour not on offer is kept as it is.
  void SetTextFont(const engine::TextFont& font);
  /// The font the controls show.
  engine::TextFont ChosenFont() const;

 private:
  void SelectFamily(const QString& family);
  void SelectColor(uint32_t color);
  void FollowColorList(int index);
  void PickCustomColor();
  void ShowSample();

  ColorPicker& colors_;
  uint32_t selectedColor_ = 0;  // the list's colour, kept while "Custom..." is picked from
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
