#pragma once

#include <QPainter>
#include <QPainterPath>
#include <chart/core/chart_title.h>
#include <chart/series/series.h>
#include <vector>

#include "axis/axis_scale.h"

namespace chart {

inline bool isRectType(SeriesType t) {
  return t == SeriesType::Column || t == SeriesType::Bar || t == SeriesType::StackedColumn || t == SeriesType::StackedBar;
}
inline bool isStackedType(SeriesType t) { return t == SeriesType::StackedColumn || t == SeriesType::StackedBar; }
inline bool isAreaType(SeriesType t) { return t == SeriesType::Area || t == SeriesType::SplineArea; }

// Data to pixels for one cartesian chart; a transposed chart runs x vertically.
struct PixelMap {
  const AxisScale* xs = nullptr;
  const AxisScale* ys = nullptr;
  bool transposed = false;
  QPointF operator()(double x, double y) const {
    return transposed ? QPointF(ys->toPx(y), xs->toPx(x)) : QPointF(xs->toPx(x), ys->toPx(y));
  }
};

struct PointGeom {
  double x = 0;  // on the x axis: number, category index or milliseconds
  std::optional<double> y;
  double base = 0;  // where the segment starts (stacking), and ends:
  double top = 0;
  QPointF pos;  // pixel of (x, top)
  bool dropped = false;  // an empty point the line passes over
};

// One series in pixel space, computed once per description or size.
struct SeriesGeom {
  int index = 0;
  const CartesianSeries* series = nullptr;
  QColor color;
  bool visible = true;
  QString id;
  std::vector<PointGeom> points;
  std::vector<QRectF> rects;     // rect series, by point
  std::vector<QString> labels;   // data labels, by point, when shown
  std::vector<QPolygonF> runs;  // line runs between gaps, reduced per pixel column
  QPainterPath path;            // spline line or area fill
  QPainterPath edge;            // area top edge, for its border
  double basePx = 0;            // pixel of the value baseline along the value axis
  qint64 start = 0;             // first shown
  bool animate = false;
};

// Side-by-side placement of a rect series inside its x slot, in x-axis units.
struct RectSlot {
  double slot = 1;
  int position = 0;
  int count = 1;
};

void buildRectGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot);
void buildLineGeometry(SeriesGeom& g, const PixelMap& map, const QRectF& plot);
// Keeps first, lowest, highest and last point per pixel column when there are many more points than columns.
QPolygonF reduceRun(const QPolygonF& run, bool alongX, double columns);
// Natural cubic spline through data points, as a pixel path (moveTo the first point when `move`).
void appendSpline(QPainterPath& path, const std::vector<QPointF>& data, const PixelMap& map, bool move);

void paintSeries(QPainter& p, const SeriesGeom& g, const QColor& background, double progress, bool transposed);
void paintMarkers(QPainter& p, const SeriesGeom& g, const QColor& background);
void paintDataLabels(QPainter& p, const std::vector<const SeriesGeom*>& series, bool transposed, const QColor& textColor,
                     const std::function<void(DataLabelArgs&)>& render);

}  // namespace chart
