#include "series/series_geometry.h"

namespace chart {

void resetLine(SeriesGeom& g, bool transposed) {
  g.line = LineReduction(!transposed);
  g.runColors.clear();
  g.lastPx.reset();
  g.lastColor.reset();
}

void addLinePoint(SeriesGeom& g, const QPointF& px, const std::optional<QColor>& color, bool transposed) {
  const bool coloured = bool(g.series->data.color) && isLineType(g.series->type);
  if (g.lastPx) {
    // Across at the last value, then up or down: x runs vertically in a transposed chart.
    if (isStepType(g.series->type))
      g.line.add(transposed ? QPointF(g.lastPx->x(), px.y()) : QPointF(px.x(), g.lastPx->y()));
    if (coloured && color.value_or(g.color) != g.lastColor) {
      // The segment into this point keeps the last colour; a new run starts here.
      g.line.add(px);
      g.line.gap();
      g.runColors.push_back(color.value_or(g.color));
    }
  } else if (coloured) {
    g.runColors.push_back(color.value_or(g.color));
  }
  g.line.add(px);
  g.lastPx = px;
  if (coloured) g.lastColor = color.value_or(g.color);
}

void lineGap(SeriesGeom& g) {
  g.line.gap();
  g.lastPx.reset();
}

}  // namespace chart
