#pragma once

#include <QColor>
#include <QPainter>
#include <QPolygonF>

namespace chart {

// Draws a line whose columns run one way (x sorted) as one covered span per device pixel
// column, with the pen's width and anti-aliased ends: for a line of several points per
// column this looks as the stroked line does and costs a fraction. `alongX` false: columns
// run along y (a transposed chart). Returns false, drawing nothing, where it cannot: a
// device other than a raster image, or a rotated or sheared painter.
bool paintColumnSpans(QPainter& p, const QPolygonF& line, const QColor& color, double width, bool alongX);

}  // namespace chart
