#pragma once

#include <QRectF>
#include <chart/core/types.h>
#include <functional>

class QPainter;

namespace chart {

// What a legend item builder is given: the item's text and colour and the point (circular charts)
// or series it stands for.
struct LegendItemDetails {
  QString text;
  QColor color;
  int seriesIndex = -1;
  int pointIndex = -1;
  bool hidden = false;
};

// Draws legend items in place of the icon and text: each item takes the size the builder gives
// and is painted into that box.
struct LegendItemBuilder {
  std::function<QSizeF(const LegendItemDetails&)> size;
  std::function<void(QPainter&, const QRectF&, const LegendItemDetails&)> paint;
};

}  // namespace chart
