#pragma once

#include <chart/core/types.h>

namespace chart {

struct ChartTitle {
  QString text;
  TextStyle textStyle;  // default size 15
  Qt::Alignment alignment = Qt::AlignHCenter;
};

// Passed to a data-label render callback, which may rewrite the text.
struct DataLabelArgs {
  QString text;
  int seriesIndex = -1;
  int pointIndex = -1;
};

}  // namespace chart
