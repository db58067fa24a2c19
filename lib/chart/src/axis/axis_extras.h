#pragma once

#include <QPainter>
#include <chart/core/types.h>

namespace chart {

class AxisScale;

// Plot bands, multi-level labels and the axis border: what an axis draws besides its line, ticks
// and labels.
namespace axis_extras {

// Bands of `s` (along `horizontal` or not) inside the plot, the ones above or below the series.
void paintPlotBands(QPainter& p, const AxisScale& s, const AxisScale& other, bool horizontal, const QRectF& plot,
                    bool aboveSeries);
// The room the multi-level labels take past the ordinary labels.
double multiLevelExtent(const AxisScale& s);
// Multi-level labels from `labelsEnd` outwards, and the axis border round the label slots from
// `edge`. `outward` is +1 below or right of the plot, -1 above or left.
void paintLabelFrames(QPainter& p, const AxisScale& s, bool horizontal, double edge, double labelsEnd, double outward,
                      const Theme& theme);

}  // namespace axis_extras
}  // namespace chart
