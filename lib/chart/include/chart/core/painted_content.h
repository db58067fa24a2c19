#pragma once

#include <QRectF>
#include <functional>

class QPainter;

namespace chart {

// Client content the chart places: its size, and how it paints into the box the chart gives it.
struct PaintedContent {
  QSizeF size;
  std::function<void(QPainter&, const QRectF&)> paint;
};

}  // namespace chart
