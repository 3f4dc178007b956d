#pragma once
// An integer field with up and down arrows that keeps the text as typed: a build reads the
// text itself, and only stepping or leaving the field brings it into range.

#include <QWidget>

#include <cstdint>
#include <functional>

class QLineEdit;
class QToolButton;

namespace vq::window {

class SpinField : public QWidget {
  Q_OBJECT

 public:
  SpinField(int32_t minimum, int32_t maximum, int32_t value, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  /// The text read as the build reads it: unconverted text is 0, no range applied.
  int32_t Value() const;
  /// What a refused key does; the desktop's beep unless a test listens.
  void SetBeep(std::function<void()> beep);
  QLineEdit* edit() const { return edit_; }
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool RefusesKey(const QKeyEvent& key) const;
  void Step(int delta);
  void BringIntoRange();

  int32_t minimum_;
  int32_t maximum_;
  std::function<void()> beep_;
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace vq::window
