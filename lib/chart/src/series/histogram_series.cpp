#include "series/series_geometry.h"

namespace chart {

// The normal curve over the bins, from the first bin's start to the last bin's end.
void buildHistogramCurve(SeriesGeom& g, const PixelMap& map) {
  g.path = QPainterPath();
  if (!g.series->showNormalDistributionCurve || g.points.empty() || !(g.binInterval > 0)) return;
  const double from = g.points.front().x - g.binInterval / 2, to = g.points.back().x + g.binInterval / 2;
  constexpr int kSteps = 100;
  for (int k = 0; k <= kSteps; ++k) {
    const double x = from + (to - from) * k / kSteps;
    const QPointF at = map(x, stats::normalCurve(x, g.curveMean, g.curveDeviation, g.valueCount, g.binInterval));
    if (k == 0) g.path.moveTo(at);
    else g.path.lineTo(at);
  }
}

}  // namespace chart
