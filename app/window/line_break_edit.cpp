#include "app/window/line_break_edit.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace vq::window {

namespace {

// The breaks a text of several lines takes (those make's --text takes); the field shows each
// as a blank, over which the mark is drawn.
bool IsLineBreak(QChar c) {
  switch (c.unicode()) {
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

}  // namespace

LineBreakEdit::LineBreakEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void LineBreakEdit::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers().testFlag(Qt::ShiftModifier) && !isReadOnly()) {
    insert(QStringLiteral("\n"));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LineBreakEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  const QString content = text();
  if (std::none_of(content.begin(), content.end(), IsLineBreak)) return;
  // The field lays the text out itself; where the cursor would stand changes from before a
  // break to after it is the middle of the blank that shows the break.
  QPainter painter(this);
  // In the selection's colour, apart from the letters around it.
  painter.setPen(palette().color(QPalette::Highlight));
  const QRect inside = contentsRect();
  const int middle = inside.center().y();
  int before = cursorPositionAt(QPoint(inside.left(), middle));
  for (int x = inside.left() + 1; x <= inside.right(); ++x) {
    const int at = cursorPositionAt(QPoint(x, middle));
    const int low = std::min(at, before);
    if (std::abs(at - before) == 1 && IsLineBreak(content[low])) {
      const QRect box(x - inside.height() / 2, inside.top(), inside.height(), inside.height());
      painter.drawText(box, Qt::AlignCenter, QString(kBreakMark));
    }
    before = at;
  }
}

}  // namespace vq::window
