#pragma once

#include <QColor>
#include <QList>

namespace pdf {

// A stroke: colour (its alpha is the stroke's opacity), width and an optional dash pattern.
struct Pen {
  QColor color = Qt::black;
  double width = 1;
  QList<double> dashes;
};

}  // namespace pdf
