/*
 * Draws the program's pictures with QPainter at run time: a banner, three 16-pixel button symbols
 * and the icon at any size. The banner, the film-strip symbol and the icon share DrawFilmStrip and
 * the three colours below. The symbols start from transparent pixmaps, so only what is drawn
 * shows. WindowIcon gathers IconPicture at three sizes into one QIcon.
 */
#include "app/window/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vq::window {
namespace {

const QColor kFilm(40, 40, 48);
const QColor kFrameSky(120, 180, 240);
const QColor kAccent(230, 120, 30);

QPixmap Transparent(int width, int height) {
  // A new QPixmap's pixels are undefined, so it is filled before anything is drawn.
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);
  return picture;
}

QFont PictureFont(int pixelSize, bool bold, bool serif = false) {
  QFont font(serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// A vertical strip of film: dark band, sprocket holes down both edges, two picture frames.
void DrawFilmStrip(QPainter& painter, const QRectF& band) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFilm);
  painter.drawRect(band);
  // Holes are a sixth of the band's width, sit half a hole in from each edge and repeat every two
  // holes. For the 12-wide band at x 2: hole 2, columns at x 3 and 11, rows at y 1, 5, 9 and 13.
  const qreal hole = band.width() / 6;
  painter.setBrush(Qt::white);
  for (qreal y = band.top() + hole / 2; y + hole <= band.bottom(); y += 2 * hole) {
    painter.drawRect(QRectF(band.left() + hole / 2, y, hole, hole));
    painter.drawRect(QRectF(band.right() - 1.5 * hole, y, hole, hole));
  }
  // The frames fill the space between the hole columns, with a half-hole margin top and bottom.
  // For that band: inner x 6, width 4, height 15, two frames of 7 with a 1-pixel gap.
  const QRectF inner(band.left() + 2 * hole, band.top() + hole / 2, band.width() - 4 * hole,
                     band.height() - hole);
  const qreal frameHeight = (inner.height() - hole / 2) / 2;
  painter.setBrush(kFrameSky);
  painter.drawRect(QRectF(inner.left(), inner.top(), inner.width(), frameHeight));
  painter.setBrush(kAccent);
  painter.drawRect(
      QRectF(inner.left(), inner.top() + frameHeight + hole / 2, inner.width(), frameHeight));
}

}  // namespace

QPixmap BannerPicture() {
  QPixmap picture(247, 98);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The gradient runs corner to corner and covers every pixel, so this pixmap needs no clearing.
  QLinearGradient sky(0, 0, 247, 98);
  sky.setColorAt(0, QColor(24, 52, 120));
  sky.setColorAt(1, QColor(96, 40, 130));
  painter.fillRect(picture.rect(), sky);

  // A strip of film running down the left, with letters flying out of it.
  DrawFilmStrip(painter, QRectF(10, -4, 30, 106));
  painter.setFont(PictureFont(22, true, true));
  const char* flying = "Aa";
  for (int i = 0; i < 2; ++i) {
    // The second letter is more opaque (alpha 180 against 110) and sits 14 right and 22 lower.
    painter.setPen(QColor(255, 255, 255, 110 + 70 * i));
    painter.drawText(QPointF(46 + 14 * i, 34 + 22 * i), QString(QChar(flying[i])));
  }

  painter.setPen(Qt::white);
  painter.setFont(PictureFont(20, true));
  painter.drawText(QRect(78, 12, 165, 28), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Velloran Quernel"));
  painter.setPen(QColor(210, 220, 255));
  painter.setFont(PictureFont(11, false));
  painter.drawText(QRect(78, 40, 165, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Moving text for your web pages"));

  const QRectF link(78, 64, 150, 22);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  // A radius of 11, half the 22-pixel height, makes both ends round.
  painter.drawRoundedRect(link, 11, 11);
  painter.setPen(Qt::white);
  painter.setFont(PictureFont(11, true));
  painter.drawText(link, Qt::AlignCenter, QStringLiteral("Visit our web site \u203A"));
  return picture;
}

QPixmap FontPicture() {
  QPixmap picture = Transparent(16, 16);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QColor(20, 20, 20));
  painter.setFont(PictureFont(15, true, true));
  // Starting at x -1 moves the big "A" left, so the small red "a" at x 9 barely overlaps it.
  painter.drawText(QRect(-1, 0, 12, 16), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("A"));
  painter.setPen(QColor(200, 30, 30));
  painter.setFont(PictureFont(11, true, true));
  painter.drawText(QRect(9, 4, 7, 12), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("a"));
  return picture;
}

QPixmap FilmStripPicture() {
  QPixmap picture = Transparent(16, 16);
  QPainter painter(&picture);
  DrawFilmStrip(painter, QRectF(2, 0, 12, 16));
  return picture;
}

QPixmap PlayPicture() {
  QPixmap picture = Transparent(16, 16);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(kAccent.darker(130));
  painter.setBrush(kAccent);
  painter.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(14, 8), QPointF(3.5, 14.5)}));
  return picture;
}

QPixmap IconPicture(int size) {
  QPixmap picture = Transparent(size, size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // At size 32 the strip starts at x 3.2 and is 17.6 wide; the 24-pixel "Q" sits at the bottom
  // right of the right two thirds, over the strip.
  DrawFilmStrip(painter, QRectF(size * 0.1, 0, size * 0.55, size));
  painter.setPen(kAccent.darker(130));
  painter.setFont(PictureFont(size * 3 / 4, true, true));
  painter.drawText(QRect(size / 3, 0, size * 2 / 3, size), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Q"));
  return picture;
}

QIcon WindowIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(IconPicture(size));
  return icon;
}

}  // namespace vq::window
