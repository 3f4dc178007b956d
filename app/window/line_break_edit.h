#pragma once
// The wizard's one-line text field for a text of several lines: Shift+Enter starts a new
// line, pasted text keeps its line breaks, and each break shows as a return mark in its place.

#include <QLineEdit>

namespace vq::window {

class LineBreakEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit LineBreakEdit(const QString& text, QWidget* parent = nullptr);

  /// The mark drawn where the text holds a line break.
  static constexpr QChar kBreakMark = QChar(0x21B5);  // ↵

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vq::window
