#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QWidget>

// The pixels of a widget as they show in a grab of its window, and where they differ from its
// most common colour (the background) by more than `threshold` (summed over the channels).
struct Ink {
  int pixels = 0;
  QRect bounds;  // in the widget's own pixels
  qint64 xSum = 0;
  // Where the ink's weight lies: a thin cursor barely moves it.
  int meanX() const { return pixels ? int(xSum / pixels) : 0; }
};

// The commonest colour of `image`, with how many pixels have each colour.
inline QRgb commonestPixel(const QImage& image, QHash<QRgb, int>& counts) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb commonest = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most || (it.value() == most && it.key() < commonest)) {  // ties: the same each run
      most = it.value();
      commonest = it.key();
    }
  return commonest;
}

// `inset` leaves out a frame of that many pixels around the widget's edge.
inline Ink inkOf(const QImage& window, const QWidget& widget, int inset = 0, int threshold = 120) {
  const QRect area(widget.mapTo(widget.window(), QPoint(0, 0)) * window.devicePixelRatio(),
                   widget.size() * window.devicePixelRatio());
  const int margin = qRound(inset * window.devicePixelRatio());
  const QImage image = window.copy(area.adjusted(margin, margin, -margin, -margin));
  QHash<QRgb, int> counts;
  const QRgb background = commonestPixel(image, counts);
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) + qAbs(qBlue(c) - qBlue(background)) >
          threshold) {
        ++ink.pixels;
        ink.xSum += x;
        ink.bounds |= QRect(x + margin, y + margin, 1, 1);
      }
    }
  return ink;
}
