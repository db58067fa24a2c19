#pragma once

#include <QSizeF>
#include <chart/core/types.h>

namespace chart {

struct ChartTitle {
  QString text;
  TextStyle textStyle;  // default size 15
  Qt::Alignment alignment = Qt::AlignHCenter;
};

// Passed to a data-label render callback, which may rewrite the text.
// Passed to a marker render callback before the marker is drawn.
struct MarkerRenderArgs {
  int seriesIndex = -1;
  int pointIndex = -1;
  Shape shape = Shape::Circle;
  QSizeF size;
  QColor color;
  QColor borderColor;
  double borderWidth = 2;
};

struct DataLabelArgs {
  QString text;
  int seriesIndex = -1;
  int pointIndex = -1;
};

}  // namespace chart
