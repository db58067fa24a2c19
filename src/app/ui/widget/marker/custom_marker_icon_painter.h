#pragma once

#include <QColor>

class QPainter;
class QSizeF;

// A marker: a ring of radius 28 (2 px wide) and a disc of radius 14, centred on a 60 × 60 canvas.
class CustomMarkerIconPainter {
 public:
  explicit CustomMarkerIconPainter(QColor color) : color(color) {}
  void paint(QPainter& painter, const QSizeF& size) const;

  QColor color;
};
