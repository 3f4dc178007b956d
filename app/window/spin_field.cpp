/*
 * Wraps a QLineEdit with two auto-repeating arrow buttons inside its right edge, and forwards
 * focus to the edit. Events on the edit pass through eventFilter. The Up and Down keys and the
 * arrows call Step, which clamps to the range and rewrites the text. A refused key calls the
 * replaceable beep, and losing focus to another control runs BringIntoRange. Otherwise the typed
 * text stays unclamped, and Value reads it through app::ReadSpinField.
 */
#include "app/window/spin_field.h"

#include "app/build_settings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace vq::window {
namespace {

constexpr int kArrowWidth = 13;

// The arrows never take focus from the edit, and auto-repeat keeps stepping while one is held
// down.
QToolButton* MakeArrow(Qt::ArrowType direction, QWidget* parent) {
  auto* arrow = new QToolButton(parent);
  arrow->setArrowType(direction);
  arrow->setFocusPolicy(Qt::NoFocus);
  arrow->setAutoRepeat(true);
  arrow->setCursor(Qt::ArrowCursor);
  return arrow;
}

}  // namespace

SpinField::SpinField(int32_t minimum, int32_t maximum, int32_t value, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      beep_(&QApplication::beep),
      edit_(new QLineEdit(QString::number(value), this)),
      up_(MakeArrow(Qt::UpArrow, edit_)),
      down_(MakeArrow(Qt::DownArrow, edit_)) {
  // The right margin stops typed text from running under the arrows, which are children of the
  // edit.
  edit_->setTextMargins(0, 0, kArrowWidth, 0);
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

QString SpinField::text() const { return edit_->text(); }

void SpinField::setText(const QString& text) { edit_->setText(text); }

int32_t SpinField::Value() const { return app::ReadSpinField(edit_->text().toStdString()); }

void SpinField::SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

bool SpinField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
      Step(key.key() == Qt::Key_Up ? 1 : -1);
      // Consuming the key stops the edit from also moving its cursor.
      return true;
    }
    if (RefusesKey(key)) {
      beep_();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // Only a move to another control of the window corrects the text; a dialog or another
    // application taking the focus leaves it as typed.
    const auto reason = static_cast<const QFocusEvent&>(*event).reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      BringIntoRange();
    }
  }
  // Keys that are not refused, and all other events, reach the edit as usual.
  return false;
}

bool SpinField::RefusesKey(const QKeyEvent& key) const {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return true;
  const QString typed = key.text();
  // Editing keys and control characters carry no printable text and pass.
  if (typed.isEmpty() || !typed.front().isPrint()) return false;
  // Only a single ASCII digit passes here; digits of other scripts, or longer text such as a
  // paste, fall through to the check below.
  if (typed.size() == 1 && (typed.front().isDigit() && typed.front().unicode() < 0x80)) {
    return false;
  }
  // Signs and the locale's decimal point are let through; any other printable text is refused.
  return typed != QStringLiteral("+") && typed != QStringLiteral("-") &&
         typed != locale().decimalPoint();
}

void SpinField::Step(int delta) {
  // Focusing the edit means that a later move of focus to another control runs BringIntoRange on
  // it.
  if (edit_->focusPolicy() != Qt::NoFocus && !edit_->hasFocus()) {
    edit_->setFocus(Qt::MouseFocusReason);
  }
  // The sum is done in 64 bits so that a value at the int32 limit plus one cannot overflow. For
  // example, with range 0..30 and text "45", Step(1) gives 46, which is clamped to 30.
  const int64_t stepped = std::clamp<int64_t>(int64_t{Value()} + delta, minimum_, maximum_);
  edit_->setText(QString::number(stepped));
}

void SpinField::BringIntoRange() {
  const int32_t value = Value();
  // With minimum not above maximum, at most one of these two rewrites applies, and in-range text
  // is left exactly as typed.
  if (value < minimum_) edit_->setText(QString::number(minimum_));
  if (value > maximum_) edit_->setText(QString::number(maximum_));
}

QSize SpinField::sizeHint() const { return edit_->sizeHint(); }

void SpinField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  edit_->setGeometry(rect());
  // The arrows sit inside the field's frame, at its right end, one above the other.
  const int frame = 2;
  const int inner = height() - 2 * frame;
  // For a 47×22 field, inner is 18 and left is 32, so the up arrow spans y 2..10 and the down
  // arrow y 11..19; an odd inner height gives its extra pixel to the down arrow.
  const int left = width() - frame - kArrowWidth;
  up_->setGeometry(left, frame, kArrowWidth, inner / 2);
  down_->setGeometry(left, frame + inner / 2, kArrowWidth, inner - inner / 2);
}

}  // namespace vq::window
